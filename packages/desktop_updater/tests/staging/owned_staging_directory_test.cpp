/*
 * Follows a staging directory through its life: it is created under a parent with a random nonce
 * in its name, filled, sealed with a marker that lists its contents, read back, verified and
 * deleted. The marker ties together the folder name, the recorded entries and a digest of its own
 * bytes, and the tests break one of these ties at a time. Content has to be in place before
 * sealing, because what is added later counts as a change. Failures are compared as text, where an
 * empty string means success.
 */
#include "desktop_updater/staging/owned_staging_directory.h"
#include "desktop_updater/work/file_tree.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "desktop_updater/testing/failure_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using varnel::desktop_updater::testing::failureOf;
using varnel::testing::runTask;

namespace {

// The SHA-256 of "hello", the content that seal() gives a/b.txt.
const QString hello = QStringLiteral("2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824");
// These two only need the shape of a SHA-256, 64 hex characters; no content in these tests hashes
// to them.
const QString descriptorDigest(64, u'd');
const QString artifactDigest(64, u'a');

// Creates missing parent folders and replaces an existing file, so the tests can also use it to
// overwrite a marker. A failed assertion leaves only this helper, not the test that called it.
void write(const QString& file, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The target is stored as plain text and not resolved, so it may dangle, and a relative one is
// read from the folder that holds the link.
void link(const QString& target, const QString& at)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
}

class OwnedStaging : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage = runTask(createOwnedStagingDirectory(parent.path()));
        // The nonce is whatever follows the prefix in the folder name; sealing and deletion both
        // need it.
        nonce = QFileInfo(stage).fileName().mid(ownedStagePrefix.size());
    }
    // a/ with a/b.txt ("hello") and l -> a/b.txt, sealed.
    StagedUpdateProvenanceState seal()
    {
        write(stage + "/a/b.txt", "hello");
        link(QStringLiteral("a/b.txt"), stage + "/l");
        // Comes last, since the marker records what is in the stage at this moment.
        return runTask(writeStagedUpdateProvenance(artifactDigest, descriptorDigest, nonce, QStringLiteral("com.varnel.varnel"), stage));
    }
    // Returns the failure text, or an empty string if the stage verifies. With allowMissing set,
    // recorded entries may be absent, but nothing may be new or changed.
    QString verify(bool allowMissing, const QString& digest)
    {
        return failureOf([&] { runTask(verifyStagedUpdateProvenance(allowMissing, digest, stage)); });
    }

    QTemporaryDir parent;
    QString stage;
    QString nonce;
};

} // namespace

TEST_F(OwnedStaging, CreatesAPrivateStageNamedByAVersionFourNonce)
{
    // A UUID is 36 characters long: 32 hex digits and 4 hyphens. Counting from 0, the version
    // digit is at index 14 and the variant digit at 19, where 8, 9, a or b is valid.
    EXPECT_EQ(QFileInfo(stage).fileName().size(), ownedStagePrefix.size() + 36);
    EXPECT_EQ(nonce[14], u'4');
    EXPECT_TRUE(QStringLiteral("89ab").contains(nonce[19]));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(stage).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(QDir(stage).isEmpty());

    EXPECT_EQ(failureOf([] { runTask(createOwnedStagingDirectory(QStringLiteral("/"))); }),
              QStringLiteral("FileSystemException: Filesystem roots cannot be staging parents., path = '/'"));
    // The link leads to a usable directory, so it is refused only for being a link.
    const QString linked = parent.filePath(QStringLiteral("linked"));
    link(parent.path(), linked);
    EXPECT_TRUE(failureOf([&] { runTask(createOwnedStagingDirectory(linked)); }).contains(QStringLiteral("staging parent must be a real directory.")));
}

TEST_F(OwnedStaging, TheMarkerIsTheCanonicalInventory)
{
    const StagedUpdateProvenanceState state = seal();
    // Keys are sorted and there is no white space. Directories and links have length 0; only files
    // carry a hash and only links a target. The marker does not list itself.
    const QByteArray expected = QStringLiteral(
        R"({"artifactSha256":"%1","descriptorSha256":"%2","entries":[{"kind":"directory","length":0,"path":"a"},)"
        R"({"kind":"file","length":5,"path":"a/b.txt","sha256":"%3"},{"kind":"symlink","length":0,"path":"l","target":"a/b.txt"}],)"
        R"("nonce":"%4","packageId":"com.varnel.varnel","schemaVersion":1})").arg(artifactDigest, descriptorDigest, hello, nonce).toUtf8();
    QFile marker(stage + u'/' + stageProvenanceMarkerName);
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), expected);
    // The digest is taken over the marker's exact bytes, so it covers each recorded entry as well
    // as the identity fields.
    EXPECT_EQ(state.digest, QString::fromLatin1(QCryptographicHash::hash(expected, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(runTask(readStagedUpdateProvenance(stage)).digest, state.digest);
    EXPECT_EQ(verify(false, state.digest), QString());

    const QString again = failureOf([&] {
        runTask(writeStagedUpdateProvenance(artifactDigest, descriptorDigest, nonce, QStringLiteral("com.varnel.varnel"), stage));
    });
    EXPECT_TRUE(again.startsWith(QStringLiteral("FileSystemException: Stage provenance marker already exists."))) << again.toStdString();
}

TEST_F(OwnedStaging, ASecondMarkerIsRefusedEvenOverADanglingLink)
{
    // A check that follows links would see nothing here, as the target does not exist. The link
    // itself must count as a marker already in place.
    link(QStringLiteral("nowhere"), stage + u'/' + stageProvenanceMarkerName);
    EXPECT_TRUE(failureOf([&] {
                    runTask(writeStagedUpdateProvenance(artifactDigest, descriptorDigest, nonce, QStringLiteral("p"), stage));
                }).contains(QStringLiteral("Stage provenance marker already exists.")));
}

TEST_F(OwnedStaging, RefusesUnsafeLinksAndEntries)
{
    // The third target would still resolve inside the stage, yet it is refused: a ".." part is not
    // accepted even where it does not lead out.
    const struct {
        const char* target;
        const char* message;
    } cases[] = {{"../outside", "Invalid symlink target: ../outside"},
                 {"/abs", "Invalid symlink target: /abs"},
                 {"a/../b", "Invalid symlink target: a/../b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Clears the link of the previous round, because symlink fails if the path exists. On the
        // first round there is nothing to remove.
        QFile::remove(stage + "/l");
        link(QString::fromUtf8(c.target), stage + "/l");
        EXPECT_EQ(failureOf([&] { runTask(stageInventory(stage)); }), QStringLiteral("FormatException: ") + c.message);
    }
    // The bad link has to go first, or its error could hide the one expected for the FIFO.
    QFile::remove(stage + "/l");
    ASSERT_EQ(::mkfifo(QFile::encodeName(stage + "/pipe").constData(), 0600), 0);
    EXPECT_TRUE(failureOf([&] { runTask(stageInventory(stage)); }).contains(QStringLiteral("Unsupported staged filesystem entry.")));
}

TEST_F(OwnedStaging, SortsPathsByUtf8Bytes)
{
    // By bytes, B (42) comes before a (61), and after a shared "a" the order is 0 (30), b (62),
    // then C3 for the accented letter. A locale-aware sort could give another order.
    for (const char* name : {"a", "B", "ab", "a\xc3\xa9", "a0"})
        write(stage + u'/' + QString::fromUtf8(name), "x");
    QStringList paths;
    for (const auto& entry : runTask(stageInventory(stage)))
        paths.append(entry.path);
    EXPECT_EQ(paths, (QStringList{"B", "a", "a0", "ab", QString::fromUtf8("a\xc3\xa9")}));
}

TEST_F(OwnedStaging, ReadingRefusesAnyMarkerButTheCanonicalOne)
{
    const StagedUpdateProvenanceState state = seal();
    const QString markerPath = stage + u'/' + stageProvenanceMarkerName;
    const QByteArray canonical = state.provenance.canonicalJson();
    // Overwrites the whole marker each time, so no case inherits the damage of the one before.
    auto readWith = [&](const QByteArray& bytes) {
        write(markerPath, bytes);
        return failureOf([&] { runTask(readStagedUpdateProvenance(stage)); });
    };
    const QString otherNonce = QStringLiteral("00000000-0000-4000-8000-000000000000");
    // Moves the entry for "a" behind "l", leaving the entries complete but out of order.
    QByteArray descending = canonical;
    descending.replace(R"({"kind":"directory","length":0,"path":"a"},)", "").replace(R"(}],"nonce")", R"(},{"kind":"directory","length":0,"path":"a"}],"nonce")");
    // The repeated entry stands right beside the first, so the failure is about equal paths and
    // not about sorting.
    QByteArray twice = canonical;
    twice.replace(R"({"kind":"directory","length":0,"path":"a"},)", R"({"kind":"directory","length":0,"path":"a"},{"kind":"directory","length":0,"path":"a"},)");
    // Each replace works on its own copy of the canonical bytes, because it edits in place. The
    // malformed nonce fails on its form; the other one is well formed and fails only when compared
    // with the folder name. The trailing newline leaves the JSON's meaning alone, so its refusal
    // shows that the bytes themselves are compared.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"trailing newline", canonical + '\n', "Stage provenance marker is not canonical."},
        {"malformed nonce", QByteArray(canonical).replace(nonce.toUtf8(), "not-a-nonce"), "Stage provenance identity is invalid."},
        {"another nonce", QByteArray(canonical).replace(nonce.toUtf8(), otherNonce.toUtf8()), "Stage root is not bound to its marker nonce."},
        {"descending", descending, "Stage provenance entries are not sorted."},
        {"twice", twice, "Duplicate provenance path: a"},
        {"schema", QByteArray(canonical).replace(R"("schemaVersion":1)", R"("schemaVersion":2)"), "Unsupported stage provenance schema."},
        {"array", "[]", "stage provenance must be an object."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readWith(c.bytes), QStringLiteral("FormatException: ") + c.message);
    }
    QFile::remove(markerPath);
    // The link leads to a real file in the stage, but the marker path must itself be a regular
    // file.
    link(QStringLiteral("a/b.txt"), markerPath);
    EXPECT_EQ(failureOf([&] { runTask(readStagedUpdateProvenance(stage)); }),
              QStringLiteral("FormatException: Stage provenance marker is missing or not a file."));

    const QString linkedRoot = parent.filePath(QStringLiteral("root-link"));
    link(stage, linkedRoot);
    EXPECT_TRUE(failureOf([&] { runTask(readStagedUpdateProvenance(linkedRoot)); }).contains(QStringLiteral("stage root must be a real directory.")));
}

TEST_F(OwnedStaging, VerificationFollowsTheInventory)
{
    const QString digest = seal().digest;
    // "x" fails on its form. The 64 zeros pass that test and fail only against the marker's actual
    // digest.
    EXPECT_EQ(verify(false, QStringLiteral("x")), QStringLiteral("FormatException: Expected provenance SHA-256 is invalid."));
    EXPECT_EQ(verify(false, QString(64, u'0')), QStringLiteral("FormatException: Stage provenance marker digest changed."));

    QFile::remove(stage + "/l");
    EXPECT_EQ(verify(false, digest), QStringLiteral("FormatException: Staged update inventory changed."));
    EXPECT_EQ(verify(true, digest), QString()) << "a recorded entry may be gone after an install";
    // A link made anew with the same target verifies again, so the inventory depends on what an
    // entry holds, not on when it was made.
    link(QStringLiteral("a/b.txt"), stage + "/l");
    EXPECT_EQ(verify(false, digest), QString());

    write(stage + "/added", "x");
    EXPECT_NE(verify(false, digest), QString());
    EXPECT_NE(verify(true, digest), QString());
    // Removed so that the changed file below is the only difference left.
    QFile::remove(stage + "/added");
    // The length stays 5, so only the hash can reveal the change.
    write(stage + "/a/b.txt", "hellO");
    EXPECT_NE(verify(false, digest), QString());
    EXPECT_NE(verify(true, digest), QString());
}

TEST_F(OwnedStaging, DeletesOnlyAStageItCanProveItMade)
{
    seal();
    const QString other = QStringLiteral("00000000-0000-4000-8000-000000000000");
    // The refusals come one by one: a malformed nonce, a well-formed nonce that is not this
    // folder's, a parent that does not hold the stage, and then content the marker does not
    // record.
    EXPECT_EQ(failureOf([&] { runTask(deleteOwnedStagingDirectory(QStringLiteral("bad"), parent.path(), stage)); }),
              QStringLiteral("FormatException: Owned staging cleanup nonce is invalid."));
    EXPECT_EQ(failureOf([&] { runTask(deleteOwnedStagingDirectory(other, parent.path(), stage)); }),
              QStringLiteral("FormatException: Stage root is not bound to its marker nonce."));
    QTemporaryDir elsewhere;
    EXPECT_EQ(failureOf([&] { runTask(deleteOwnedStagingDirectory(nonce, elsewhere.path(), stage)); }),
              QStringLiteral("FormatException: Owned staging cleanup path escapes parent."));
    write(stage + "/added", "x");
    EXPECT_NE(failureOf([&] { runTask(deleteOwnedStagingDirectory(nonce, parent.path(), stage)); }), QString());
    EXPECT_TRUE(QFileInfo::exists(stage + "/a/b.txt")) << "a refused deletion deletes nothing";

    // With the extra file gone the stage matches its marker again, and the same call that was
    // refused now deletes it.
    QFile::remove(stage + "/added");
    EXPECT_EQ(failureOf([&] { runTask(deleteOwnedStagingDirectory(nonce, parent.path(), stage)); }), QString());
    EXPECT_FALSE(QFileInfo::exists(stage));
}

TEST(StagingRemoval, RemovesLinksWithoutFollowingThem)
{
    QTemporaryDir outside, tree;
    write(outside.filePath(QStringLiteral("keep.txt")), "keep");
    write(tree.filePath(QStringLiteral("x/y.txt")), "y");
    // Removal must unlink this entry and not descend into it, or keep.txt outside the tree would
    // be deleted too.
    link(outside.path(), tree.filePath(QStringLiteral("x/out")));
    files::removeTree(tree.path());
    EXPECT_FALSE(QFileInfo::exists(tree.path()));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("keep.txt"))));
}
