/*
 * Checks how a release descriptor is read from JSON, which documents are refused and with what
 * text, and what is written back. The cases lay a small patch over a valid descriptor, so a
 * refusal can be traced to the patched keys. Broken rules arrive as FormatError with a fixed
 * message, while certain values of the wrong JSON type arrive as JsonTypeError. The later tests
 * cover the generation time, the check of an artifact URL by itself, and the agreement between a
 * descriptor and an index item.
 */
#include "desktop_updater/feed/release_descriptor.h"

#include "base/failures.h"
#include "desktop_updater/feed/release_index.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/testing/release_feed_signing.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using desktop_updater::testing::validDescriptorJson;

namespace {

// merge_patch follows JSON Merge Patch: objects merge key by key, a null deletes its key, and an
// array or scalar replaces what was there. So a patch of buildNumber with null gives a document
// without a build number, not one that holds a null. The base is copied and stays unchanged.
Json patched(const Json& base, const Json& patch)
{
    Json out = base;
    out.merge_patch(patch);
    return out;
}

const std::string hexA(64, 'a');
const std::string hexB(64, 'b');

// A valid pkg descriptor: kind and strategy must agree, and the package ids must not be empty. It
// gives no launchMode and no relaunchAfterInstall, which the test of the defaults relies on.
Json pkgDescriptor()
{
    return patched(validDescriptorJson(), Json{{"platform", "macos"},
                                               {"artifact", {{"kind", "pkgInstaller"}}},
                                               {"install", {{"strategy", "pkgInstaller"},
                                                            {"macosPkg", {{"expectedPackageIds", {"com.varnel.pkg"}}}}}}});
}

// A valid Windows setup descriptor that already sits on some edges: the path has a backslash and
// an upper-case extension, and the thumbprint is upper-case, which the artifact's own sha256 may
// not be. It sets no logFileName, inheritInstallDirectory or relaunchAfterInstall, so their
// defaults show when it is written.
Json innoDescriptor()
{
    return patched(validDescriptorJson(),
                   Json{{"platform", "windows"},
                        {"artifact", {{"kind", "innoInstaller"}}},
                        {"install",
                         {{"strategy", "innoInstaller"},
                          {"inno",
                           {{"silentArgs", {"/VERYSILENT", "/NORESTART"}},
                            {"installedExecutableRelativePath", "bin\\app.EXE"},
                            {"installedExecutableSha256", hexB},
                            {"requiresElevation", "always"},
                            {"authenticode", {{"required", true}, {"sha256Thumbprints", {std::string(64, 'A')}}}}}}}}});
}

// A dmg needs three things together: the macos platform, the wholeBundleReplace strategy and a
// simple .app name. The table breaks them one at a time.
Json dmgDescriptor()
{
    return patched(validDescriptorJson(), Json{{"platform", "macos"},
                                               {"artifact", {{"kind", "dmg"}}},
                                               {"install", {{"strategy", "wholeBundleReplace"},
                                                            {"macosDmg", {{"appBundleName", "Varnel.app"}}}}}});
}

// The refusal's message, or "" when the descriptor reads.
QString refusalOf(const Json& json)
{
    // An exception that is no FormatError is not caught here and fails the calling test, so a
    // wrong exception type cannot pass as a refusal.
    try {
        ReleaseDescriptor::fromJson(json);
        return {};
    } catch (const FormatError& error) {
        return error.message();
    }
}

} // namespace

// Each row holds a whole document and the exact text of its refusal, so changing a message means
// changing its row. One row breaks two rules on purpose: a pkg without a build number and with
// sha256 "BAD" must report the build number, which pins the order of the checks.
TEST(ReleaseDescriptor, ValidatesEveryRuleWithItsMessage)
{
    // Some rows mark where a rule ends. Build 0 passes for a pkg, but a missing build does not.
    // Thumbprints of 64 'A' and 64 'a' count as duplicates, so case is ignored there, yet
    // requiresElevation must be exactly "always" and "Always" fails. The bundle name ".app" alone
    // passes, though "b" and "a/b.app" do not.
    const struct {
        const char* name;
        // The complete patched document. In the row without a schema version the null patch
        // deletes the key, the reader takes the missing version as 0, and the message ends in 0.
        Json json;
        const char* message;
    } cases[] = {
        {"zip with a plain strategy and no records", validDescriptorJson(), ""},
        {"no schema version", patched(validDescriptorJson(), {{"schemaVersion", nullptr}}),
         "Unsupported release descriptor schema version: 0"},
        {"blank package id", patched(validDescriptorJson(), {{"packageId", "  "}}), "release.json packageId is required."},
        {"blank app name", patched(validDescriptorJson(), {{"appName", " "}}), "release.json appName is required."},
        {"negative build", patched(validDescriptorJson(), {{"buildNumber", -1}}),
         "release.json buildNumber must be zero or greater when provided."},
        {"pkg with build 0", patched(pkgDescriptor(), {{"buildNumber", 0}}), ""},
        {"pkg without build, before the artifact's checks",
         patched(pkgDescriptor(), {{"buildNumber", nullptr}, {"artifact", {{"sha256", "BAD"}}}}),
         "release.json buildNumber is required for pkgInstaller artifacts."},
        {"pkg kept launch mode", patched(pkgDescriptor(), {{"install", {{"macosPkg", {{"launchMode", "privilegedInstallerTool"}}}}}}), ""},
        {"pkg other launch mode", patched(pkgDescriptor(), {{"install", {{"macosPkg", {{"launchMode", "installer"}}}}}}),
         "release.json install.macosPkg.launchMode must be privilegedInstallerTool."},
        {"pkg without ids", patched(pkgDescriptor(), {{"install", {{"macosPkg", {{"expectedPackageIds", Json::array()}}}}}}),
         "release.json install.macosPkg.expectedPackageIds must not be empty."},
        {"pkg strategy on a zip", patched(validDescriptorJson(), {{"install", {{"strategy", "pkgInstaller"}}}}),
         "release.json pkgInstaller strategy is only supported for pkgInstaller artifacts."},
        {"unknown kind", patched(validDescriptorJson(), {{"artifact", {{"kind", "tar"}}}}), "Unsupported release artifact kind: tar"},
        {"relative url", patched(validDescriptorJson(), {{"artifact", {{"url", "varnel.zip"}}}}),
         "release.json artifact.url must be absolute."},
        {"url with a fragment", patched(validDescriptorJson(), {{"artifact", {{"url", "https://a.example/x.zip#f"}}}}),
         "release.json artifact.url must be absolute."},
        {"upper-case sha256", patched(validDescriptorJson(), {{"artifact", {{"sha256", std::string(64, 'A')}}}}),
         "release.json artifact.sha256 must be 64 lowercase hex characters."},
        {"no length", patched(validDescriptorJson(), {{"artifact", {{"length", nullptr}}}}), "release.json artifact.length is required."},
        {"delta of another kind",
         patched(validDescriptorJson(),
                 {{"deltaArtifacts", {{{"fromVersion", "1.0.0"}, {"kind", "zstd"}, {"url", "https://a.example/d"}, {"sha256", hexA}, {"length", 1}}}}}),
         "Unsupported release delta artifact kind: zstd"},
        {"delta list not a list", patched(validDescriptorJson(), {{"deltaArtifacts", "x"}}), "release.json deltaArtifacts must be a list."},
        {"no strategy", patched(validDescriptorJson(), {{"install", {{"strategy", " "}}}}), "release.json install.strategy is required."},
        {"dmg on windows", patched(dmgDescriptor(), {{"platform", "windows"}}),
         "release.json dmg artifacts are only supported for macos wholeBundleReplace."},
        {"dmg with the pkg strategy", patched(dmgDescriptor(), {{"install", {{"strategy", "pkgInstaller"}}}}),
         "release.json dmg artifacts are only supported for macos wholeBundleReplace."},
        {"dmg bare .app", patched(dmgDescriptor(), {{"install", {{"macosDmg", {{"appBundleName", ".app"}}}}}}), ""},
        {"dmg name with a slash", patched(dmgDescriptor(), {{"install", {{"macosDmg", {{"appBundleName", "a/b.app"}}}}}}),
         "release.json install.macosDmg.appBundleName must be a simple .app name."},
        {"dmg name without .app", patched(dmgDescriptor(), {{"install", {{"macosDmg", {{"appBundleName", "b"}}}}}}),
         "release.json install.macosDmg.appBundleName must be a simple .app name."},
        {"minimumOS not an object", patched(validDescriptorJson(), {{"minimumOS", Json::array()}}), "release.json minimumOS must be an object."},
        {"minimumOS blank value", patched(validDescriptorJson(), {{"minimumOS", {{"linux", " "}}}}),
         "release.json minimumOS entries must use non-empty strings."},
        {"string list of another type", patched(pkgDescriptor(), {{"install", {{"macosPkg", {{"expectedPackageIds", {1}}}}}}}),
         "release.json install.macosPkg.expectedPackageIds must contain only strings."},
        {"inno valid", innoDescriptor(), ""},
        {"inno two silent modes", patched(innoDescriptor(), {{"install", {{"inno", {{"silentArgs", {"/VERYSILENT", "/SILENT", "/NORESTART"}}}}}}}),
         "release.json install.inno.silentArgs must include exactly one silent mode and /NORESTART."},
        {"inno repeated argument", patched(innoDescriptor(), {{"install", {{"inno", {{"silentArgs", {"/VERYSILENT", "/NORESTART", "/NORESTART"}}}}}}}),
         "release.json install.inno.silentArgs must contain only unique, fixed safe arguments."},
        {"inno on linux", patched(innoDescriptor(), {{"platform", "linux"}}),
         "release.json innoInstaller is only supported for windows installer artifacts."},
        {"inno upper-case duplicate thumbprints",
         patched(innoDescriptor(), {{"install", {{"inno", {{"authenticode", {{"sha256Thumbprints", {std::string(64, 'A'), std::string(64, 'a')}}}}}}}}}),
         "release.json Authenticode SHA-256 thumbprints must be unique."},
        {"inno Authenticode not required", patched(innoDescriptor(), {{"install", {{"inno", {{"authenticode", {{"required", false}}}}}}}}),
         "release.json install.inno requires Authenticode verification."},
        {"inno elevation", patched(innoDescriptor(), {{"install", {{"inno", {{"requiresElevation", "Always"}}}}}}),
         "release.json install.inno requires protected elevation with requiresElevation=always."},
        {"inno log name", patched(innoDescriptor(), {{"install", {{"inno", {{"logFileName", "log."}}}}}}),
         "release.json install.inno.logFileName must be a simple file name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // refusalOf returns a null QString on success and fromUtf8 of "" gives an empty one; Qt
        // compares the two as equal, so the accepting rows need no branch of their own.
        EXPECT_EQ(refusalOf(c.json), QString::fromUtf8(c.message));
    }
}

// The path must be relative and end in .exe, in either case. "C:app.exe" depends on a drive's
// current folder, "/app.exe" is rooted and ".." climbs out. Windows drops a trailing space or dot
// from a name, so "a " and "b." could mean another folder than the one written. An empty part, a
// '?' and an empty path are refused too.
TEST(ReleaseDescriptor, ChecksTheInstalledExecutablePathOfAWindowsSetup)
{
    const struct {
        const char* path;
        bool safe;
    } cases[] = {{"bin\\app.EXE", true}, {"app.exe", true},        {"C:app.exe", false}, {"/app.exe", false},
                 {"a/../app.exe", false}, {"a /app.exe", false},   {"a/b./app.exe", false}, {"a//app.exe", false},
                 {"a/b?/app.exe", false}, {"app.com", false},      {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The patch replaces this one nested key of a descriptor that is otherwise valid, so a
        // refusal comes from the path.
        const QString refusal = refusalOf(patched(innoDescriptor(), {{"install", {{"inno", {{"installedExecutableRelativePath", c.path}}}}}}));
        // The message is not compared, since different paths may break different rules; it is
        // printed to explain a failure.
        EXPECT_EQ(refusal.isEmpty(), c.safe) << refusal.toStdString();
    }
}

TEST(ReleaseDescriptor, ReadsTextFormsAndWritesEveryDefault)
{
    // A padded platform key and a number are tolerated: " macos " with 13 becomes "macos" with the
    // text "13".
    const ReleaseDescriptor pkg = ReleaseDescriptor::fromJson(patched(pkgDescriptor(), {{"minimumOS", {{" macos ", 13}}}}));
    EXPECT_EQ(pkg.minimumOSForPlatform(QStringLiteral("macos")), QStringLiteral("13"));
    EXPECT_EQ(pkg.minimumOSForPlatform(QStringLiteral("linux")), std::nullopt);
    const Json written = pkg.toJson();
    EXPECT_EQ(written["install"]["macosPkg"]["launchMode"], "installerApp");
    EXPECT_EQ(written["install"]["macosPkg"]["relaunchAfterInstall"], false);
    EXPECT_EQ(written["minimumOS"]["macos"], "13");

    const ReleaseDescriptor inno = ReleaseDescriptor::fromJson(innoDescriptor());
    const Json innoJson = inno.toJson()["install"]["inno"];
    EXPECT_EQ(innoJson["logFileName"], "desktop_updater_inno_install.log");
    EXPECT_EQ(innoJson["inheritInstallDirectory"], true);
    EXPECT_EQ(innoJson["relaunchAfterInstall"], true);

    // Written keys, in order; nothing the reader did not know survives.
    Json withUnknown = validDescriptorJson();
    withUnknown["extra"] = 1;
    const Json plain = ReleaseDescriptor::fromJson(withUnknown).toJson();
    // The expected order is not alphabetical, so this also shows that Json keeps its keys in the
    // order of insertion.
    std::vector<std::string> keys;
    for (auto it = plain.begin(); it != plain.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"schemaVersion", "packageId", "appName", "version", "buildNumber", "platform",
                                              "channel", "artifact", "install", "minimumUpdaterVersion", "generatedAt"}));
    // Writing loses nothing that the reader knows: the second reading equals the first, although
    // the unknown key is gone.
    EXPECT_EQ(ReleaseDescriptor::fromJson(plain), ReleaseDescriptor::fromJson(withUnknown));
}

// A value of the wrong JSON type is a different failure from a broken rule. The table above holds
// exceptions to keep in mind: a deltaArtifacts that is no list and a minimumOS that is no object
// are FormatErrors with their own text.
TEST(ReleaseDescriptor, WrongJsonTypesAreTypeErrors)
{
    // The third patch gives the zip descriptor a macosDmg block, so that block's types are checked
    // even when the artifact is no dmg.
    for (const Json& patch : {Json{{"buildNumber", "20"}}, Json{{"artifact", Json::array()}},
                              Json{{"install", {{"macosDmg", {{"verifyPrimarySignature", "yes"}}}}}}, Json{{"version", 2}}}) {
        SCOPED_TRACE(patch.dump());
        EXPECT_THROW(ReleaseDescriptor::fromJson(patched(validDescriptorJson(), patch)), JsonTypeError);
    }
}

TEST(ReleaseDescriptor, ReadsAZoneLessGenerationTimeAsUtc)
{
    const ReleaseDescriptor zoneless = ReleaseDescriptor::fromJson(patched(validDescriptorJson(), {{"generatedAt", "2026-01-02T03:04:05"}}));
    // A time without a zone is taken as UTC and not as the machine's local time, so the result is
    // the same on every machine. It is written with three decimals and a Z.
    EXPECT_EQ(zoneless.toJson()["generatedAt"], "2026-01-02T03:04:05.000Z");
    // 12:04:05 at +09:00 is 03:04:05 UTC, the same instant as above: the offset is applied and not
    // merely dropped.
    const ReleaseDescriptor offset = ReleaseDescriptor::fromJson(patched(validDescriptorJson(), {{"generatedAt", "2026-01-02T12:04:05+09:00"}}));
    EXPECT_EQ(offset.generatedAt, zoneless.generatedAt);
    // Without generatedAt the epoch takes its place, so the written document still has the key.
    // Text that is no time gets no such default and is refused.
    const ReleaseDescriptor absent = ReleaseDescriptor::fromJson(patched(validDescriptorJson(), {{"generatedAt", nullptr}}));
    EXPECT_EQ(absent.toJson()["generatedAt"], "1970-01-01T00:00:00.000Z");
    EXPECT_THROW(ReleaseDescriptor::fromJson(patched(validDescriptorJson(), {{"generatedAt", "yesterday"}})), FormatError);
}

// Two failures are kept apart by type: a URL of the wrong form is a FormatError, a well-formed one
// with a foreign scheme an UnsupportedOperationError.
TEST(ReleaseDescriptor, ArtifactUrlCheck)
{
    EXPECT_NO_THROW(verifyArtifactUrl(QUrl(QStringLiteral("https://updates.example.com/a.zip"))));
    // A file URL has no host and passes; an https URL without a host, as in the next case, does
    // not.
    EXPECT_NO_THROW(verifyArtifactUrl(QUrl(QStringLiteral("file:///tmp/a.zip"))));
    try {
        verifyArtifactUrl(QUrl(QStringLiteral("https:///a.zip")));
        // Reached when nothing was thrown; without it a check that accepts the URL would pass the
        // test.
        FAIL();
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Artifact URL must be exact and absolute: https:///a.zip"));
    }
    try {
        verifyArtifactUrl(QUrl(QStringLiteral("ftp://updates.example.com/a.zip")));
        FAIL();
    } catch (const UnsupportedOperationError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unsupported update URL scheme: ftp"));
    }
}

// The descriptor must name the same release as its index item. The message gives the field, then
// the index's value as expected and the descriptor's as found.
TEST(ReleaseDescriptor, MustRepeatTheIndexItemsIdentity)
{
    const ReleaseDescriptor descriptor = ReleaseDescriptor::fromJson(patched(validDescriptorJson(), {{"buildNumber", nullptr}}));
    // Copied out of a temporary index, so it can be altered below. It asks for build 12 while the
    // descriptor has none, which the message shows as null.
    ReleaseIndexItem item = ReleaseIndex::fromJson(desktop_updater::testing::validIndexJson(QStringLiteral("2.0.0"), 12)).items[0];
    try {
        verifyDescriptorMatchesIndexItem(descriptor, item);
        FAIL();
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("release.json buildNumber does not match app-archive.json: expected 12, got null."));
    }
    // With no build number on either side there is nothing left to disagree about.
    item.buildNumber.reset();
    EXPECT_NO_THROW(verifyDescriptorMatchesIndexItem(descriptor, item));
    item.channel = QStringLiteral("beta");
    try {
        verifyDescriptorMatchesIndexItem(descriptor, item);
        FAIL();
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("release.json channel does not match app-archive.json: expected beta, got stable."));
    }
}
