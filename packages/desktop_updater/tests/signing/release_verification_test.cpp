/*
 * Checks signature verification with a key pair made for each test. A document is signed, a copy
 * is altered, and the outcome is read in two ways: the signature verifiers answer true or false,
 * while the artifact verifier throws an error whose type and text tell which rule failed. Further
 * tests cover how public keys are normalised and how feed URLs survive parsing.
 */
#include "desktop_updater/signing/artifact_verifier.h"
#include "desktop_updater/signing/release_signature_verifiers.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "desktop_updater/feed/feed_json.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/testing/release_feed_signing.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using namespace varnel::desktop_updater::testing;
using varnel::testing::runTask;

namespace {

// Counts the calls that reach the Ed25519 implementation.
class CountingEd25519 final : public Ed25519 {
public:
    bool verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey) const override
    {
        ++calls;
        return sodiumEd25519()->verify(message, signature, publicKey);
    }
    // Mutable because verify is const in the interface.
    mutable int calls = 0;
};

class ReleaseVerification : public ::testing::Test {
protected:
    // Must stay the first member: the keys and the signed descriptor below are initialised from
    // it, in declaration order.
    ThrowAwayKeyPair pair = ThrowAwayKeyPair::generate();
    ReleasePublicKeys keys = normalizeReleasePublicKeys(publicKeysOf(pair));
    ReleaseDescriptor signedDescriptor = signDescriptor(ReleaseDescriptor::fromJson(validDescriptorJson()), pair);

    bool verifies(const ReleaseDescriptor& descriptor)
    {
        return runTask(Ed25519ReleaseSignatureVerifier(keys).verify(descriptor));
    }
    // Returns the error text, or an empty string when the descriptor passes. Only StateError is
    // caught, so a format or URL error escapes and fails the calling test instead of passing for a
    // signature failure.
    QString checkFailure(const ReleaseDescriptor& descriptor)
    {
        ArtifactVerifier verifier(ArtifactVerificationPolicy::requireEd25519Signature(publicKeysOf(pair)));
        try {
            runTask(verifier.verifyDescriptor(descriptor));
            return {};
        } catch (const StateError& error) {
            return error.message();
        }
    }
};

// An empty result means the keys were accepted, which is why the accepted row of the table has an
// empty message.
QString normalizeFailure(const ReleasePublicKeys& keys)
{
    try {
        normalizeReleasePublicKeys(keys);
        return {};
    } catch (const FormatError& error) {
        return error.message();
    }
}

} // namespace

TEST(ReleasePublicKeys, NormalisesOrRefusesWithTheConfigurationsMessages)
{
    const QString key = ThrowAwayKeyPair::generate().publicKeyBase64();
    // 48 bytes encode to 64 characters without padding. The text is thus strict base64 and is
    // refused for its decoded length alone.
    const QString longKey = QString::fromLatin1(QByteArray(48, 'k').toBase64());
    // Ids are compared after trimming, so " id " and "id" collide. A 32-byte key takes 44
    // characters, so cutting it to 43 drops the padding and breaks strict base64. The same key
    // under two different ids is allowed.
    const struct {
        ReleasePublicKeys keys;
        const char* message;
    } cases[] = {
        {{}, "Release public keys must contain at least one key."},
        {{{QStringLiteral(" "), key}}, "Release public key ids must not be blank."},
        {{{QStringLiteral(" id "), key}, {QStringLiteral("id"), key}}, "Duplicate release public key id: id."},
        {{{QStringLiteral("id"), key + u'\n'}}, "Release public key id must be strict base64."},
        {{{QStringLiteral("id"), key.left(43)}}, "Release public key id must be strict base64."},
        {{{QStringLiteral("id"), longKey}}, "Release public key id must decode to 32 bytes."},
        {{{QStringLiteral(" id "), key}, {QStringLiteral("other"), key}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(normalizeFailure(c.keys), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(normalizeReleasePublicKeys({{QStringLiteral(" id "), key}, {QStringLiteral("b"), key}}),
              (ReleasePublicKeys{{QStringLiteral("id"), key}, {QStringLiteral("b"), key}}));
}

TEST_F(ReleaseVerification, ASignedDocumentVerifiesAndAChangedOneDoesNot)
{
    EXPECT_TRUE(verifies(signedDescriptor));
    EXPECT_EQ(checkFailure(signedDescriptor), QString());

    // The copy keeps the old signature, which no longer matches once a signed field differs.
    ReleaseDescriptor changed = signedDescriptor;
    changed.version = QStringLiteral("2.0.1");
    EXPECT_FALSE(verifies(changed));
    EXPECT_EQ(checkFailure(changed), QStringLiteral("release.json signature verification failed."));

    const ReleaseIndex index = signIndex(ReleaseIndex::fromJson(validIndexJson()), pair);
    EXPECT_TRUE(runTask(Ed25519ReleaseIndexSignatureVerifier(keys).verify(index)));
    ReleaseIndex changedIndex = index;
    changedIndex.items[0].mandatory = true;
    EXPECT_FALSE(runTask(Ed25519ReleaseIndexSignatureVerifier(keys).verify(changedIndex)));
    ReleaseIndex unsignedIndex = index;
    // A missing index signature gives false, not an exception.
    unsignedIndex.signature.reset();
    EXPECT_FALSE(runTask(Ed25519ReleaseIndexSignatureVerifier(keys).verify(unsignedIndex)));

    // The bytes of the downloaded text are never what is verified: its own signed form is.
    Json json = signedDescriptor.toJson();
    json["extra"] = "ignored";
    EXPECT_TRUE(verifies(ReleaseDescriptor::fromJson(json)));
}

TEST_F(ReleaseVerification, SignatureFieldsAreReadAsTheFeedWritesThem)
{
    // Alters the signature fields of a copy without signing again, so each case shows what the old
    // signature still covers.
    auto with = [&](auto change) {
        ReleaseDescriptor d = signedDescriptor;
        change(*d.signature);
        return d;
    };
    // The key id is signed as written, and looked up trimmed.
    EXPECT_TRUE(verifies(signDescriptor(ReleaseDescriptor::fromJson(validDescriptorJson()), pair, u' ' + testKeyId + u' ')));
    // The value is left out of the signed bytes, so padding it with spaces changes nothing that
    // was signed; it only has to be trimmed before decoding.
    EXPECT_TRUE(verifies(with([](ReleaseSignature& s) { s.value = QStringLiteral("  ") + s.value + u' '; })));
    EXPECT_FALSE(verifies(with([](ReleaseSignature& s) { s.publicKeyId = QStringLiteral("unknown"); })));

    // The algorithm name is matched with regard to case. The verifier merely answers false, while
    // the full check names the algorithm it refused.
    const ReleaseDescriptor capital = with([](ReleaseSignature& s) { s.algorithm = QStringLiteral("Ed25519"); });
    EXPECT_FALSE(verifies(capital));
    EXPECT_EQ(checkFailure(capital), QStringLiteral("Unsupported release.json signature algorithm: Ed25519"));

    ReleaseDescriptor none = signedDescriptor;
    none.signature.reset();
    // A blank value counts as no signature at all and gives the same message as an absent one.
    for (const ReleaseDescriptor& missing : {none, with([](ReleaseSignature& s) { s.value = QStringLiteral("  "); })})
        EXPECT_EQ(checkFailure(missing), QStringLiteral("release.json signature is required in production mode."));
}

TEST_F(ReleaseVerification, AShortSignatureNeverReachesEd25519)
{
    auto counting = std::make_shared<CountingEd25519>();
    const Ed25519ReleaseSignatureVerifier verifier(keys, counting);
    ReleaseDescriptor shortened = signedDescriptor;
    // An Ed25519 signature has 64 bytes. This one is cut to 63 and encoded again, so it is still
    // proper base64 and only its length is wrong.
    shortened.signature->value =
        QString::fromLatin1(QByteArray::fromBase64(signedDescriptor.signature->value.toLatin1()).left(63).toBase64());
    EXPECT_FALSE(runTask(verifier.verify(shortened)));
    EXPECT_EQ(counting->calls, 0);
    // Shows that the counter works: the full signature raises it from 0 to 1, so the 0 above is
    // not just an unused counter.
    EXPECT_TRUE(runTask(verifier.verify(signedDescriptor)));
    EXPECT_EQ(counting->calls, 1);
}

TEST_F(ReleaseVerification, TheCheckRunsTheDescriptorRulesAndTheUrlCheckFirst)
{
    ReleaseDescriptor bad = signedDescriptor;
    // This edit also breaks the signature, but a signature failure would be a StateError. Getting
    // a FormatError shows that the descriptor rules ran before it.
    bad.artifact.sha256 = QStringLiteral("x");
    ArtifactVerifier verifier(ArtifactVerificationPolicy::requireEd25519Signature(publicKeysOf(pair)));
    EXPECT_THROW(runTask(verifier.verifyDescriptor(bad)), FormatError);
    ReleaseDescriptor ftp = signDescriptor(ReleaseDescriptor::fromJson(validDescriptorJson()), pair);
    // Set after signing, so the signature is stale here too; the error type shows that the URL
    // check came first.
    ftp.artifact.url = QUrl(QStringLiteral("ftp://updates.example.com/a.zip"));
    EXPECT_THROW(runTask(verifier.verifyDescriptor(ftp)), UnsupportedOperationError);
    // An empty key set is refused while the policy is being built, before there is a descriptor to
    // check.
    EXPECT_THROW(ArtifactVerificationPolicy::requireEd25519Signature({}), FormatError);
}

TEST(FeedUrls, NormalisedUrlsComeBackUnchanged)
{
    // Percent escapes must survive the round trip. If %2F in the query or %20 in the path were
    // decoded, the text would differ from what the feed gave.
    for (const char* text : {"https://updates.example.com/a/b%20c.zip", "https://updates.example.com/r.json?x=1&y=%2F",
                             "file:///tmp/a.zip", "http://127.0.0.1:8080/x", "https://updates.example.com/%ED%95%9C.zip"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(feed::urlText(feed::parseUrl(QString::fromUtf8(text))), QString::fromUtf8(text));
    }
    EXPECT_THROW(feed::parseUrl(QStringLiteral("http://a b.example/")), FormatError);
}
