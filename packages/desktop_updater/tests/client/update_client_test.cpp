/*
 * Takes the update client through check, download, staging and claim against a scripted HTTP
 * server, with feed documents signed by a key pair generated for each fixture. A test publishes a
 * variation of a valid release, runs a client on it, and compares the failure text and what
 * remains in the temporary folder. The steps depend on one another: a check result can be used for
 * one staging call, and a stage for one claim. Platform tools are replaced by a recording fake, so
 * the macOS paths need no such system.
 */
#include "desktop_updater/client/update_client.h"

#include "base/testing/run_task.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/testing/failure_text.h"
#include "desktop_updater/testing/release_feed_signing.h"
#include "desktop_updater/testing/scripted_http_server.h"
#include "desktop_updater/testing/zip_builder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using namespace desktop_updater::testing;
using varnel::testing::runTask;

namespace {

// Used for the client, for the claims and as the answer of the fake plutil, so these identities
// agree unless a test changes one.
const QString packageId = QStringLiteral("com.varnel.varnel");

class UpdateClientTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the server, the key pair and the artifact
    // are ready, and a test that publishes nothing itself starts from a valid release.
    UpdateClientTest() { publish(); }

    // Serves a signed index with one item 2.0.0 (build 20) and its signed descriptor of a zip artifact.
    void publish(Json descriptorPatch = Json::object(), Json itemPatch = Json::object(), const ThrowAwayKeyPair* descriptorKey = nullptr,
                 bool signTheIndex = true)
    {
        // The hash and length are computed from the current artifact, so a test that replaces it
        // must publish again for the descriptor to match.
        Json descriptor = validDescriptorJson();
        descriptor["artifact"] = {{"kind", "zip"}, {"url", toStd(server.url("/artifact.zip").toString())},
                                  {"sha256", QCryptographicHash::hash(artifact, QCryptographicHash::Sha256).toHex().toStdString()},
                                  {"length", artifact.size()}};
        // A merge patch joins objects and removes keys given as null: {"artifact": {"kind":
        // "dmg"}} keeps the URL, hash and length, and {"buildNumber": null} deletes the number. It
        // is applied before signing, so a patched descriptor still has a valid signature.
        descriptor.merge_patch(descriptorPatch);
        const ReleaseDescriptor signedDescriptor = signDescriptor(ReleaseDescriptor::fromJson(descriptor), descriptorKey ? *descriptorKey : pair);
        Json index = validIndexJson(QStringLiteral("2.0.0"), 20);
        index["items"][0]["release"] = toStd(server.url("/2.0.0/release.json").toString());
        // Patched before signing as well, so a failing case is about the changed content and not
        // about a broken signature.
        index["items"][0].merge_patch(itemPatch);
        ReleaseIndex readIndex = ReleaseIndex::fromJson(index);
        if (signTheIndex)
            readIndex = signIndex(readIndex, pair);
        serveJson("/app-archive.json", readIndex.toJson());
        serveJson("/2.0.0/release.json", signedDescriptor.toJson());
        server.script("/artifact.zip", {ScriptedResponse{.body = artifact}});
    }
    void serveJson(const QString& path, const Json& json) { server.script(path, {ScriptedResponse{.body = dumpJson(json)}}); }

    UpdateClient client(const QString& current = QStringLiteral("1.0.0"), std::optional<QString> build = QStringLiteral("10"))
    {
        // Retries wait on the given delay, which here finishes at once, so repeated download
        // attempts cost no real time.
        return UpdateClient(server.url("/app-archive.json"), DesktopVersionInfo::fromParts(current, build), packageId, publicKeysOf(pair),
                            UpdateClientOptions{.temporaryFolder = temp.path(), .http = {.delay = [](std::chrono::milliseconds) -> QCoro::Task<void> {
                                                                                             // This statement is what makes the lambda a
                                                                                             // coroutine, as its return type demands.
                                                                                             co_return;
                                                                                         }}});
    }
    // Lists the direct children of the client's temporary folder, hidden ones included, so an
    // abandoned stage or partial download there shows up.
    QStringList leftovers() const
    {
        return QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    int descriptorRequests() const
    {
        // Counts requests for the descriptor alone; each comparison adds 0 or 1.
        int count = 0;
        for (const RecordedRequest& request : server.requests())
            count += request.path == "/2.0.0/release.json";
        return count;
    }

    QTemporaryDir temp;
    ScriptedHttpServer server;
    ThrowAwayKeyPair pair = ThrowAwayKeyPair::generate();
    // Kept as a member so that a test can swap in another archive and publish it with a matching
    // hash and length.
    QByteArray artifact = buildZip({ZipEntrySpec{.name = "bin/varnel", .data = "#!/bin/sh\n", .externalAttributes = 0100755u << 16},
                                    ZipEntrySpec{.name = "README", .data = "hello"}});
};

} // namespace

TEST_F(UpdateClientTest, ChecksOnlySignedNewerReleasesOfThisClient)
{
    UpdateClient updater = client();
    const auto result = runTask(updater.checkForUpdate());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->descriptor.version, QStringLiteral("2.0.0"));
    // Generations are numbered from 1; a later claim has to name the generation of its stage.
    EXPECT_EQ(result->generation, 1);
    EXPECT_EQ(leftovers(), QStringList());

    UpdateClient current = client(QStringLiteral("2.0.0"), QStringLiteral("20"));
    EXPECT_EQ(runTask(current.checkForUpdate()), nullptr);
    // Version 1.0.0 is older than the offered 2.0.0, but build 100 is higher than 20, so there is
    // nothing to offer.
    UpdateClient newerBuild = client(QStringLiteral("1.0.0"), QStringLiteral("100"));
    EXPECT_EQ(runTask(newerBuild.checkForUpdate()), nullptr) << "build numbers decide when both sides have one";
    // Three checks have run by now; the single request belongs to the first one.
    EXPECT_EQ(descriptorRequests(), 1) << "no descriptor is fetched without a newer item";
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(UpdateClientTest, RefusesWhatIsNotSignedOrNotThisClients)
{
    const ThrowAwayKeyPair stranger = ThrowAwayKeyPair::generate();
    // Each row publishes one deviation from a valid release. The missing build number needs both
    // patches: null removes it from the descriptor, while the index item is set to 12 so that
    // there is something to disagree with.
    const struct {
        const char* name;
        std::function<void()> publishing;
        const char* failure;
    } cases[] = {
        {"unsigned index", [&] { publish(Json::object(), Json::object(), nullptr, false); }, "FormatException: app-archive.json signature verification failed."},
        {"index changed after signing",
         [&] {
             // The normal publication supplies the descriptor and the artifact. The index is then
             // replaced by one whose release address was changed after signing, so its signature
             // covers other content.
             publish();
             Json index = signIndex(ReleaseIndex::fromJson(validIndexJson()), pair).toJson();
             index["items"][0]["release"] = toStd(server.url("/2.0.0/release.json").toString());
             serveJson("/app-archive.json", index);
         },
         "FormatException: app-archive.json signature verification failed."},
        {"another package", [&] { publish({{"packageId", "com.other.app"}}); },
         "FormatException: release.json packageId does not match expected package identity: expected com.varnel.varnel, got com.other.app."},
        {"build missing", [&] { publish({{"buildNumber", nullptr}}, {{"buildNumber", 12}}); },
         "FormatException: release.json buildNumber does not match app-archive.json: expected 12, got null."},
        {"version differs", [&] { publish({{"version", "2.0.1"}}); },
         "FormatException: release.json version does not match app-archive.json: expected 2.0.0, got 2.0.1."},
        {"descriptor of an unknown key", [&] { publish(Json::object(), Json::object(), &stranger); }, "Bad state: release.json signature verification failed."},
        {"updater version not a version", [&] { publish({{"minimumUpdaterVersion", "3.2"}}); }, "FormatException: Could not parse \"3.2\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.publishing();
        // A new client for each case, so no state from an earlier check carries over.
        UpdateClient updater = client();
        EXPECT_EQ(failureOf([&] { runTask(updater.checkForUpdate()); }), QString::fromUtf8(c.failure));
        EXPECT_EQ(leftovers(), QStringList());
    }

    // One byte more than 4 MiB: 4194304 + 1. Spaces are enough, because the size is refused before
    // the content matters.
    server.script("/app-archive.json", {ScriptedResponse{.body = QByteArray(4 * 1024 * 1024 + 1, ' ')}});
    UpdateClient updater = client();
    EXPECT_TRUE(failureOf([&] { runTask(updater.checkForUpdate()); }).contains(QStringLiteral("exceeds the 4194304-byte limit")));
    EXPECT_EQ(leftovers(), QStringList());
    // A package id made of blanks is refused at construction, before any request.
    EXPECT_THROW(UpdateClient(server.url("/x"), DesktopVersionInfo::fromParts(QStringLiteral("1.0.0")), QStringLiteral("  "), publicKeysOf(pair)),
                 InvalidArgumentError);
}

TEST_F(UpdateClientTest, GivesNoneForReleasesItMayNotInstall)
{
    // The outcomes place the updater's own version at 3.2.3 or later but before 3.2.4. A build
    // suffix on the requirement doesn't raise it. An unmet requirement gives no result, unlike the
    // unparsable "3.2" of the previous test, which is an error.
    for (const auto& [requirement, allowed] : std::vector<std::pair<const char*, bool>>{
             {"", true}, {"3.2.3", true}, {"3.2.3+9", true}, {"3.2.4", false}, {"3.3.0", false}}) {
        SCOPED_TRACE(requirement);
        publish({{"minimumUpdaterVersion", requirement}});
        UpdateClient updater = client();
        EXPECT_EQ(runTask(updater.checkForUpdate()) != nullptr, allowed);
    }
    // Just the descriptor is patched, so the index item still offers the release and the mismatch
    // comes to light after the descriptor is read. It yields no update, not a failure.
    publish({{"platform", "macos"}, {"artifact", {{"kind", "zip"}}}});
    UpdateClient updater = client();
    EXPECT_EQ(runTask(updater.checkForUpdate()), nullptr) << "a linux item whose descriptor says macos";
}

TEST_F(UpdateClientTest, StagesAVerifiedReleaseOnceAndClaimsItOnce)
{
    UpdateClient updater = client();
    auto checked = runTask(updater.checkForUpdate());
    QList<std::pair<qint64, std::optional<qint64>>> progress;
    // The callback receives the bytes so far and, if known, the total, so the last pair must be
    // the artifact's size twice.
    auto staged = runTask(updater.downloadVerifyAndStage(checked, [&](qint64 received, std::optional<qint64> total) {
        progress.append({received, total});
    }));
    ASSERT_NE(staged, nullptr);
    const QDir stage(staged->path);
    EXPECT_TRUE(stage.dirName().startsWith(ownedStagePrefix));
    // The downloaded archive stays in the stage beside its extracted files, together with the
    // manifest and the provenance marker.
    for (const QString& name : {QStringLiteral(".desktop_updater_artifact.zip"), QStringLiteral("bin/varnel"), QStringLiteral("README"),
                                releaseManifestName, stageProvenanceMarkerName})
        EXPECT_TRUE(QFileInfo::exists(stage.filePath(name))) << name.toStdString();
    QFile manifest(stage.filePath(releaseManifestName));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    // The manifest's bytes on disk must hash to the digest in the provenance, which ties the stage
    // to the descriptor it was made from.
    EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(manifest.readAll(), QCryptographicHash::Sha256).toHex()),
              staged->provenance.descriptorSha256);
    EXPECT_TRUE(verifiedStages().contains(staged->path));
    EXPECT_EQ(progress.last(), (std::pair<qint64, std::optional<qint64>>{artifact.size(), artifact.size()}));

    // A check result is used up by its first staging call, even a successful one; another download
    // needs another check.
    EXPECT_EQ(failureOf([&] { runTask(updater.downloadVerifyAndStage(checked)); }), QStringLiteral("Bad state: Update check result has already been used."));
    EXPECT_EQ(leftovers().size(), 1) << "the second call created no folder";

    // The claim has to match in package, generation, client token and stage. It returns the
    // provenance digest recorded at staging, and the same call made again is refused.
    auto claimed = runTask(claimRetainedVerifiedStageForDispatch(packageId, staged->generation, updater.instanceToken(), staged));
    EXPECT_EQ(claimed.provenanceState.digest, staged->provenanceSha256);
    EXPECT_EQ(failureOf([&] { runTask(claimRetainedVerifiedStageForDispatch(packageId, staged->generation, updater.instanceToken(), staged)); }),
              QStringLiteral("Bad state: Staged update has already been claimed for dispatch."));
}

TEST_F(UpdateClientTest, ClaimsAreRefusedForAnythingButTheirOwnStage)
{
    UpdateClient updater = client();
    auto staged = runTask(updater.downloadVerifyAndStage(runTask(updater.checkForUpdate())));
    // Works on a copy because a claim marks its result as claimed even when refused; sharing one
    // object would let a case spoil the next.
    auto copy = [&](auto change) {
        auto result = std::make_shared<UpdateStageResult>(*staged);
        change(*result);
        return result;
    };
    // A token made here and not taken from a client. The first case pairs it with an unchanged
    // copy, so the token alone causes the refusal.
    const InstanceToken stranger = std::make_shared<const int>(0);
    // Each case departs from a valid claim in one respect, so the message identifies the check
    // that caught it.
    const struct {
        const char* name;
        std::shared_ptr<UpdateStageResult> result;
        InstanceToken token;
        const char* failure;
    } cases[] = {
        {"another client", copy([](UpdateStageResult&) {}), stranger, "Bad state: Staged update belongs to a different update session."},
        {"another package", copy([](UpdateStageResult& r) { r.descriptor.packageId = QStringLiteral("com.other"); }), updater.instanceToken(),
         "Bad state: Staged update package identity does not match the persisted request."},
        {"path gone", copy([&](UpdateStageResult& r) { r.path = temp.filePath(QStringLiteral("gone")); }), updater.instanceToken(),
         "Bad state: Staged update path is not a directory."},
        {"other provenance", copy([](UpdateStageResult& r) { r.provenance.packageId = QStringLiteral("x"); }), updater.instanceToken(),
         "Bad state: Retained verified stage provenance is unavailable."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf([&] { runTask(claimRetainedVerifiedStageForDispatch(packageId, staged->generation, c.token, c.result)); }),
                  QString::fromUtf8(c.failure));
        EXPECT_TRUE(c.result->claimed) << "a refused claim still uses the stage result up";
    }
}

TEST_F(UpdateClientTest, RefusesResultsItDidNotIssueLast)
{
    UpdateClient updater = client();
    auto stale = runTask(updater.checkForUpdate());
    // A second check by the same client makes the result of the first one stale.
    auto fresh = runTask(updater.checkForUpdate());
    EXPECT_EQ(failureOf([&] { runTask(updater.downloadVerifyAndStage(stale)); }), QStringLiteral("Bad state: Update check result is stale."));
    UpdateClient other = client();
    EXPECT_EQ(failureOf([&] { runTask(other.downloadVerifyAndStage(fresh)); }),
              QStringLiteral("Bad state: Update check result was created by a different UpdateClient."));
    // Both results count as consumed although neither staging call succeeded: a refusal uses a
    // result up, whether it was stale or shown to the wrong client.
    EXPECT_TRUE(stale->consumed);
    EXPECT_TRUE(fresh->consumed);
    EXPECT_EQ(leftovers(), QStringList());

    auto requiring = runTask(updater.checkForUpdate());
    requiring->descriptor.minimumUpdaterVersion = QStringLiteral("3.3.0");
    // Signing again after the change keeps the descriptor's signature valid, so the updater
    // requirement is what stops the staging.
    requiring->descriptor = signDescriptor(requiring->descriptor, pair);
    // Taken after the check, so that only requests made by the staging call could change the
    // number.
    const qsizetype requests = server.requests().size();
    EXPECT_EQ(failureOf([&] { runTask(updater.downloadVerifyAndStage(requiring)); }),
              QStringLiteral("Unsupported operation: release.json requires desktop_updater 3.3.0 or newer."));
    EXPECT_EQ(server.requests().size(), requests) << "refused before the artifact is requested";
}

TEST_F(UpdateClientTest, AnArtifactThatIsNotTheSignedOneLeavesNothing)
{
    const QByteArray good = artifact;
    QByteArray flipped = good;
    // Byte 10 lies in the first local header's time field. The length and the archive's structure
    // stay intact, so the hash is what reveals the change. Writing detaches the shared byte array,
    // which leaves the good copy untouched.
    flipped[10] = char(flipped[10] ^ 1);
    // The texts are fragments for a substring match, since the full messages hold varying parts
    // such as digests. The longer body exceeds the signed length by one byte and meets the
    // download limit, not the length comparison.
    const struct {
        const char* name;
        ScriptedResponse response;
        QString failure;
    } cases[] = {
        {"one byte short", ScriptedResponse{.body = good.left(good.size() - 1)},
         QStringLiteral("Artifact length mismatch: expected %1, got %2").arg(good.size()).arg(good.size() - 1)},
        {"one byte flipped", ScriptedResponse{.body = flipped}, QStringLiteral("Artifact SHA-256 mismatch: expected ")},
        {"longer", ScriptedResponse{.body = good + "x"}, QStringLiteral("-byte limit")},
        {"cut three times", ScriptedResponse{.body = good, .closeAfterBodyBytes = 10}, QStringLiteral("UpdateNetworkError")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the artifact's response alone; index and descriptor stay valid, so the check
        // passes and the failure falls in the download.
        server.script("/artifact.zip", {c.response});
        UpdateClient updater = client();
        const QString failure = failureOf([&] { runTask(updater.downloadVerifyAndStage(runTask(updater.checkForUpdate()))); });
        EXPECT_TRUE(failure.contains(c.failure)) << failure.toStdString();
        EXPECT_EQ(leftovers(), QStringList());
    }
    // These archives are signed with their true hash and length, so the download passes and their
    // content is what gets refused: a path out of the stage, a link, and a name that the updater
    // keeps for its own provenance marker.
    for (const QList<ZipEntrySpec>& entries : {QList<ZipEntrySpec>{ZipEntrySpec{.name = "../evil", .data = "x"}},
                                               QList<ZipEntrySpec>{ZipEntrySpec{.name = "l", .data = "t", .externalAttributes = 0120777u << 16}},
                                               QList<ZipEntrySpec>{ZipEntrySpec{.name = ".desktop_updater_stage_provenance.json", .data = "{}"}}}) {
        artifact = buildZip(entries);
        // Publishing again signs a descriptor for the new bytes; without it the old hash would
        // hide the refusal being tested.
        publish();
        UpdateClient updater = client();
        EXPECT_NE(failureOf([&] { runTask(updater.downloadVerifyAndStage(runTask(updater.checkForUpdate()))); }), QString());
        EXPECT_EQ(leftovers(), QStringList());
    }
}

namespace {

// The macOS tools as a recording fake: hdiutil mounts at /Volumes/Varnel, ditto makes the folder it
// is asked to make (the app for a copy, appName inside the stage for an unpacked zip), and codesign
// and plutil answer with one identity.
struct FakeMacTools {
    QList<QStringList> calls;
    bool failCopy = false;
    // The identifiers an expanded package names.
    QByteArray packageIds;
    ProcessRunner runner()
    {
        // The callable keeps a pointer to this object, which therefore has to outlive the clients
        // using it. The flags are read at call time, so a test can change them between runs.
        return [this](QString executable, QStringList arguments) -> QCoro::Task<ProcessRunResult> {
            // Recorded before any answer is chosen, so failing calls are listed too.
            calls.append(QStringList{executable} + arguments);
            // The mount point is the third tab-separated column, the layout in which hdiutil
            // reports an attached volume.
            if (executable == u"/usr/bin/hdiutil" && arguments.first() == u"attach")
                co_return ProcessRunResult{0, QStringLiteral("/dev/disk4s1\tApple_HFS\t/Volumes/Varnel\n"), {}};
            if (executable == u"/usr/bin/ditto") {
                if (failCopy)
                    co_return ProcessRunResult{1, {}, QStringLiteral("copy failed")};
                QDir().mkpath(arguments.first() == u"-x" ? arguments.last() + QStringLiteral("/Varnel.app") : arguments.last());
            }
            // Recognised by its first argument, whichever program is called. While packageIds is
            // empty, the Distribution file written here names no package.
            if (arguments.first() == u"--expand-full") {
                QDir().mkpath(arguments.last());
                QFile distribution(arguments.last() + QStringLiteral("/Distribution"));
                distribution.open(QIODevice::WriteOnly);
                distribution.write("<installer-gui-script>" + packageIds + "</installer-gui-script>");
            }
            if (executable == u"/usr/bin/plutil")
                co_return ProcessRunResult{0, packageId, {}};
            // codesign prints its details to standard error, so the team goes in the third field,
            // not in the output.
            if (executable == u"/usr/bin/codesign" && arguments.first() == u"-dv")
                co_return ProcessRunResult{0, {}, QStringLiteral("TeamIdentifier=TEAM1\n")};
            // A call not handled above gets a default result, which the client takes as success;
            // detaching the image is one such call.
            co_return ProcessRunResult{};
        };
    }
    QStringList programs() const
    {
        QStringList out;
        // Program and first argument are enough to tell the calls apart, for example
        // "/usr/bin/ditto -x"; paths that vary are left out.
        for (const QStringList& call : calls)
            out.append(call.mid(0, 2).join(u' '));
        return out;
    }
};

} // namespace

TEST_F(UpdateClientTest, WalksTheOtherKindsOnTheirPlatforms)
{
    FakeMacTools tools;
    // The platform is set explicitly, so the macOS branch runs on any host, and the tools are
    // captured by reference, so later changes to their flags take effect.
    auto macClient = [&]() {
        return UpdateClient(server.url("/app-archive.json"), DesktopVersionInfo::fromParts(QStringLiteral("1.0.0"), QStringLiteral("10")), packageId,
                            publicKeysOf(pair),
                            UpdateClientOptions{.platform = QStringLiteral("macos"), .temporaryFolder = temp.path(), .processRunner = tools.runner()});
    };
    // The index item needs the same platform as the descriptor, otherwise the check would offer
    // nothing to stage.
    const Json macItem{{"platform", "macos"}};
    // A disk image: the copy fails, the image is still detached and the stage removed.
    publish({{"platform", "macos"}, {"artifact", {{"kind", "dmg"}}},
             {"install", {{"strategy", "wholeBundleReplace"}, {"macosDmg", {{"appBundleName", "Varnel.app"}}}}}},
            macItem);
    tools.failCopy = true;
    {
        UpdateClient updater = macClient();
        EXPECT_EQ(failureOf([&] { runTask(updater.downloadVerifyAndStage(runTask(updater.checkForUpdate()))); }), QStringLiteral("copy failed"));
        // Detaching must follow a failed copy as well, or the image would remain mounted after the
        // error.
        EXPECT_EQ(tools.programs().filter(QStringLiteral("hdiutil detach")).size(), 1);
        EXPECT_EQ(leftovers(), QStringList());
    }
    tools.failCopy = false;
    {
        UpdateClient updater = macClient();
        auto staged = runTask(updater.downloadVerifyAndStage(runTask(updater.checkForUpdate())));
        EXPECT_TRUE(staged->path.endsWith(QStringLiteral("/Varnel.app")));
        // Both the app bundle and the stage folder around it are registered as verified, since the
        // returned path is the app's.
        EXPECT_TRUE(verifiedStages().contains(staged->path));
        EXPECT_TRUE(verifiedStages().contains(QFileInfo(staged->path).absolutePath()));
    }
    // A package: verified, then renamed; the stage is the install path.
    tools.calls.clear();
    publish({{"platform", "macos"}, {"artifact", {{"kind", "pkgInstaller"}}},
             {"install", {{"strategy", "pkgInstaller"}, {"macosPkg", {{"expectedPackageIds", {"com.varnel.pkg"}}}}}}},
            macItem);
    {
        // The stage of the disk image is still in the folder, so the comparison is with this
        // listing and not with an empty one.
        const QStringList before = leftovers();
        UpdateClient updater = macClient();
        const QString failure = failureOf([&] { runTask(updater.downloadVerifyAndStage(runTask(updater.checkForUpdate()))); });
        EXPECT_EQ(failure, QStringLiteral("Bad state: Expanded PKG metadata did not contain expected package identifier com.varnel.pkg."));
        EXPECT_EQ(leftovers(), before);
        // The publication stays as it was; naming the expected package in the expanded metadata is
        // the one change that lets a new client succeed.
        tools.packageIds = R"(<pkg-ref id="com.varnel.pkg"/>)";
        UpdateClient again = macClient();
        auto staged = runTask(again.downloadVerifyAndStage(runTask(again.checkForUpdate())));
        EXPECT_TRUE(QFileInfo(staged->path).fileName().startsWith(ownedStagePrefix));
        EXPECT_TRUE(QFileInfo::exists(staged->path + QStringLiteral("/installer.pkg")));
        // The download has its own name until it is verified, so after the rename that name must
        // be gone.
        EXPECT_FALSE(QFileInfo::exists(staged->path + QStringLiteral("/artifact.pkg")));
    }
    // A macOS zip: preflight with links allowed, ditto, the app test and the trust gate.
    tools.calls.clear();
    // The artifact isn't patched, so it remains the ordinary zip of the fixture, and appName
    // matches the bundle that the fake ditto creates.
    publish({{"platform", "macos"}, {"appName", "Varnel.app"}}, macItem);
    {
        UpdateClient updater = macClient();
        auto staged = runTask(updater.downloadVerifyAndStage(runTask(updater.checkForUpdate())));
        EXPECT_TRUE(staged->path.endsWith(QStringLiteral("/Varnel.app")));
        // Unpacking is the first tool call; the signature tools can't look at the app before it
        // exists.
        EXPECT_EQ(tools.programs().value(0), QStringLiteral("/usr/bin/ditto -x"));
    }
    // A Windows setup: downloaded and verified, then refused.
    publish({{"platform", "windows"}, {"artifact", {{"kind", "innoInstaller"}}},
             {"install",
              {{"strategy", "innoInstaller"},
               {"inno",
                {{"silentArgs", {"/VERYSILENT", "/NORESTART"}}, {"installedExecutableRelativePath", "app.exe"},
                 {"installedExecutableSha256", std::string(64, 'b')}, {"requiresElevation", "always"},
                 {"authenticode", {{"required", true}, {"sha256Thumbprints", {std::string(64, 'a')}}}}}}}}},
            {{"platform", "windows"}});
    // Stages from the macOS sections remain in the folder, so they have to be part of the expected
    // listing.
    const QStringList before = leftovers();
    UpdateClient windows(server.url("/app-archive.json"), DesktopVersionInfo::fromParts(QStringLiteral("1.0.0"), QStringLiteral("10")), packageId,
                         publicKeysOf(pair), UpdateClientOptions{.platform = QStringLiteral("windows"), .temporaryFolder = temp.path()});
    // The platform option lets the check offer the release, and the refusal comes from the staging
    // call. The unchanged listing shows that the folder used for the download was removed again.
    EXPECT_EQ(failureOf([&] { runTask(windows.downloadVerifyAndStage(runTask(windows.checkForUpdate()))); }),
              QStringLiteral("Unsupported operation: Inno installer updates are only supported on Windows."));
    EXPECT_EQ(leftovers(), before);
}
