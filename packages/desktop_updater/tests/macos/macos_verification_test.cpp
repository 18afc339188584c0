/*
 * Checks the macOS trust gates for a staged app, a disk image and an installer package without
 * running Apple's tools. The verifiers receive a runner that records each command and returns a
 * prepared result, so the tests can compare the exact commands, their order and the error that
 * comes out. The symlink and package cases also touch real temporary files, and the last test
 * starts a real program through the default runner.
 */
#include "desktop_updater/macos/macos_distribution_verifier.h"

#include "base/testing/run_task.h"
#include "desktop_updater/testing/failure_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using varnel::desktop_updater::testing::failureOf;
using varnel::testing::runTask;

namespace {

// Records every call and answers from a table keyed by program and first argument.
struct RecordingRunner {
    // One entry per call, the executable first and its arguments after it.
    QList<QStringList> calls;
    // Keys look like "/usr/bin/hdiutil attach". Calls that share a program and first argument get
    // the same answer, whatever follows.
    QHash<QString, ProcessRunResult> answers;

    // The returned function points back at this object, so the recorder must outlive every use of
    // it.
    ProcessRunner runner()
    {
        return [this](QString executable, QStringList arguments) -> QCoro::Task<ProcessRunResult> {
            calls.append(QStringList{executable} + arguments);
            // A command missing from the table gets a default result, which the gates accept as
            // success; tests list just the answers that matter. value(0) also copes with an empty
            // argument list.
            co_return answers.value(executable + u' ' + arguments.value(0), ProcessRunResult{});
        };
    }
    QStringList programs() const
    {
        QStringList out;
        // Keeps the program and first argument, the same form as the keys of the answers; mid()
        // accepts a call that has no arguments.
        for (const QStringList& call : calls)
            out.append(call.mid(0, 2).join(u' '));
        return out;
    }
};

} // namespace

TEST(MacOSUpdate, NoGateRunsOutsideAnAppBundle)
{
    // The last argument is the running app's path. With no .app bundle there, there is no identity
    // to compare with, and the staged app is not examined either.
    RecordingRunner record;
    runTask(verifyMacOSZipAppTrust(record.runner(), QStringLiteral("com.varnel.varnel"), QStringLiteral("/stage/Varnel.app"),
                                   QStringLiteral("/opt/varnel")));
    EXPECT_TRUE(record.calls.isEmpty());
}

TEST(MacOSUpdate, TheStagedAppMustShareTheRunningAppsIdentity)
{
    RecordingRunner record;
    // Both plutil calls get this one answer, so the bundle identifiers agree and the check gets as
    // far as the team.
    record.answers.insert(QStringLiteral("/usr/bin/plutil -extract"), {0, QStringLiteral("com.varnel.varnel\n"), {}});
    int teamCalls = 0;
    // The answer table cannot tell the two "codesign -dv" calls apart, so this wrapper counts them
    // and hands the rest to the recorder.
    auto runner = [&](QString executable, QStringList arguments) -> QCoro::Task<ProcessRunResult> {
        if (executable == u"/usr/bin/codesign" && arguments.first() == u"-dv") {
            // The running app's team first, then the staged app's.
            ++teamCalls;
            // This branch bypasses the recorder, so it has to log the call itself or the expected
            // list below would lack it.
            record.calls.append(QStringList{executable} + arguments);
            // The text goes in the third field, standard error, because that is where codesign
            // prints signature details. The Identifier line ahead of the team shows that the team
            // is looked up by its key, not by its position.
            co_return ProcessRunResult{0, {}, teamCalls == 1 ? QStringLiteral("Identifier=x\nTeamIdentifier=AAA111\n")
                                                             : QStringLiteral("TeamIdentifier=not set\n")};
        }
        // A coroutine lambda's captures live in the function object, not in its frame, so the
        // object needs a name that lasts through the co_await.
        auto inner = record.runner();
        ProcessRunResult result;
        result = co_await inner(executable, arguments);
        co_return result;
    };
    // "not set" is compared like any other team name, so an app signed without a team does not
    // pass as a match.
    EXPECT_EQ(failureOf([&] {
                  runTask(verifyMacOSZipAppTrust(runner, QStringLiteral("com.varnel.varnel"), QStringLiteral("/stage/Varnel.app"),
                                                 QStringLiteral("/Applications/Varnel.app")));
              }),
              QStringLiteral("Bad state: TeamIdentifier mismatch: expected AAA111, got not set"));
    // The running app's identity is read first. The staged app then has to pass its signature,
    // Gatekeeper and stapled ticket checks before its own identity is read.
    const QList<QStringList> expected{
        {"/usr/bin/plutil", "-extract", "CFBundleIdentifier", "raw", "-o", "-", "/Applications/Varnel.app/Contents/Info.plist"},
        {"/usr/bin/codesign", "-dv", "--verbose=4", "/Applications/Varnel.app"},
        {"/usr/bin/codesign", "--verify", "--deep", "--strict", "--verbose=2", "/stage/Varnel.app"},
        {"/usr/sbin/spctl", "--assess", "--type", "execute", "--verbose=2", "/stage/Varnel.app"},
        {"/usr/bin/xcrun", "stapler", "validate", "/stage/Varnel.app"},
        {"/usr/bin/plutil", "-extract", "CFBundleIdentifier", "raw", "-o", "-", "/stage/Varnel.app/Contents/Info.plist"},
        {"/usr/bin/codesign", "-dv", "--verbose=4", "/stage/Varnel.app"},
    };
    EXPECT_EQ(record.calls, expected);

    record.calls.clear();
    // Exit code 3 with text on both streams: the message puts standard error before standard
    // output, giving "rejected;out;".
    record.answers.insert(QStringLiteral("/usr/sbin/spctl --assess"), {3, QStringLiteral("out;"), QStringLiteral("rejected;")});
    EXPECT_EQ(failureOf([&] { runTask(verifyMacOSNativeGates(record.runner(), QStringLiteral("/s.app"), QStringLiteral("a"), QStringLiteral("b"))); }),
              QStringLiteral("Command failed with exit 3: rejected;out;"));
}

TEST(MacOSUpdate, AStagedAppMustBeARealDirectory)
{
    QTemporaryDir dir;
    const QString app = dir.filePath(QStringLiteral("Varnel.app"));
    const QString link = dir.filePath(QStringLiteral("Link.app"));
    const QString file = dir.filePath(QStringLiteral("File.app"));
    QDir().mkpath(app);
    // The link points at a real directory, so a check that followed links would wrongly accept it.
    ASSERT_EQ(::symlink(QFile::encodeName(app).constData(), QFile::encodeName(link).constData()), 0);
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_NO_THROW(rejectTopLevelMacOSAppSymlink(app));
    EXPECT_EQ(failureOf([&] { rejectTopLevelMacOSAppSymlink(link); }),
              QStringLiteral("FormatException: Staged macOS app must be a real directory, not a symlink: ") + link);
    // A plain file and a missing path share one message; the symlink above has its own.
    for (const QString& path : {file, dir.filePath(QStringLiteral("Missing.app"))})
        EXPECT_EQ(failureOf([&] { rejectTopLevelMacOSAppSymlink(path); }), QStringLiteral("FormatException: Staged macOS app must be a directory: ") + path);
}

TEST(MacOSDistribution, ReadsTheMountPointFromHdiutilsLastLines)
{
    // The mount point is the last tab-separated field that has text. Its spaces must survive,
    // while the trailing tab and the blank lines are skipped.
    EXPECT_EQ(MacOSDistributionVerifier::parseMountPoint(
                  QStringLiteral("/dev/disk4\tGUID_partition_scheme\t\n/dev/disk4s1\tApple_HFS\t/Volumes/Varnel Installer 2\t\n\n")),
              QStringLiteral("/Volumes/Varnel Installer 2"));
    // Without tabs, the path is still found inside the line.
    EXPECT_EQ(MacOSDistributionVerifier::parseMountPoint(QStringLiteral("mounted at /Volumes/X\n")), QStringLiteral("/Volumes/X"));

    RecordingRunner record;
    // The attach exits with 0 but prints no volume, so a good exit code alone must not let the
    // action run.
    record.answers.insert(QStringLiteral("/usr/bin/hdiutil attach"), {0, QStringLiteral("/dev/disk4\tGUID_partition_scheme\n"), {}});
    const MacOSDistributionVerifier verifier(record.runner());
    bool ran = false;
    const std::function<QCoro::Task<void>(MountedDmg)> action = [&](MountedDmg) -> QCoro::Task<void> {
        ran = true;
        co_return;
    };
    EXPECT_EQ(failureOf([&] { runTask(verifier.withMountedVerifiedDmg(QStringLiteral("/d.dmg"), action, false)); }),
              QStringLiteral("Bad state: hdiutil attach output did not contain a mount point."));
    EXPECT_FALSE(ran);
    EXPECT_EQ(record.programs(), (QStringList{"/usr/bin/hdiutil attach"})) << "no assessment when not asked, and no detach";
}

TEST(MacOSDistribution, AlwaysDetachesAMountedImage)
{
    RecordingRunner record;
    record.answers.insert(QStringLiteral("/usr/bin/hdiutil attach"), {0, QStringLiteral("/dev/disk4s1\tApple_HFS\t/Volumes/Varnel\n"), {}});
    const MacOSDistributionVerifier verifier(record.runner());
    const std::function<QCoro::Task<void>(MountedDmg)> copying = [&](MountedDmg mounted) -> QCoro::Task<void> {
        const QString app = QStringLiteral("Varnel.app"), stage = QStringLiteral("/stage");
        // Copying before the throw puts the ditto call in the log, between attach and detach.
        co_await verifier.copyAppFromMountedDmg(app, stage, mounted);
        throw varnel::StateError(QStringLiteral("action failed"));
    };
    // When the detach succeeds, the action's own error is the one that reaches the caller.
    EXPECT_EQ(failureOf([&] { runTask(verifier.withMountedVerifiedDmg(QStringLiteral("/d.dmg"), copying, true)); }),
              QStringLiteral("Bad state: action failed"));
    // The image is assessed before it is attached, and it is detached by its mount point rather
    // than its device.
    const QList<QStringList> expected{
        {"/usr/sbin/spctl", "--assess", "--type", "open", "--context", "context:primary-signature", "--verbose=2", "/d.dmg"},
        {"/usr/bin/hdiutil", "attach", "-readonly", "-nobrowse", "/d.dmg"},
        {"/usr/bin/ditto", "/Volumes/Varnel/Varnel.app", "/stage/Varnel.app"},
        {"/usr/bin/hdiutil", "detach", "/Volumes/Varnel"},
    };
    EXPECT_EQ(record.calls, expected);

    record.calls.clear();
    // The action still throws "action failed", but the detach error replaces it. Its message is
    // the bare output, "busy", with no exit code in front.
    record.answers.insert(QStringLiteral("/usr/bin/hdiutil detach"), {1, QStringLiteral("busy"), {}});
    EXPECT_EQ(failureOf([&] { runTask(verifier.withMountedVerifiedDmg(QStringLiteral("/d.dmg"), copying, false)); }), QStringLiteral("busy"))
        << "a failed detach is the error that leaves";
}

TEST(MacOSDistribution, APackageMustNameEveryExpectedIdentifier)
{
    QTemporaryDir temp;
    RecordingRunner record;
    // The expansion writes a Distribution file naming two of the three identifiers.
    auto runner = [&](QString executable, QStringList arguments) -> QCoro::Task<ProcessRunResult> {
        record.calls.append(QStringList{executable} + arguments);
        // Argument 2 is the target folder, after the option and the package path. Writing there
        // imitates the expansion that the verifier reads afterwards.
        if (arguments.value(0) == u"--expand-full") {
            QDir().mkpath(arguments.value(2));
            QFile distribution(arguments.value(2) + QStringLiteral("/Distribution"));
            distribution.open(QIODevice::WriteOnly);
            // The second pkg-ref has another attribute before its id, so the search cannot rely on
            // id coming first.
            distribution.write(R"(<installer-gui-script><pkg-ref id="com.varnel.app" version="2"/><pkg-ref auth="root" id="com.varnel.helper"/></installer-gui-script>)");
        }
        co_return ProcessRunResult{};
    };
    // A fixed folder name in place of a generated one lets the test predict the path and look for
    // it afterwards.
    const MacOSDistributionVerifier verifier(runner, [&] { return temp.filePath(QStringLiteral("desktop_updater_pkg_expand_1")); });
    EXPECT_EQ(failureOf([&] {
                  runTask(verifier.verifyPkgInstaller({"com.varnel.app", "com.varnel.extra", "com.varnel.helper"}, QStringLiteral("/v.pkg")));
              }),
              QStringLiteral("Bad state: Expanded PKG metadata did not contain expected package identifier com.varnel.extra."));
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("desktop_updater_pkg_expand_1")))) << "the expansion is always removed";
    // Signature, assessment and ticket are checked before the package is unpacked, into a
    // subfolder of the working folder.
    const QList<QStringList> expected{
        {"/usr/sbin/pkgutil", "--check-signature", "/v.pkg"},
        {"/usr/sbin/spctl", "--assess", "--type", "install", "--verbose=2", "/v.pkg"},
        {"/usr/bin/xcrun", "stapler", "validate", "/v.pkg"},
        {"/usr/sbin/pkgutil", "--expand-full", "/v.pkg", temp.filePath(QStringLiteral("desktop_updater_pkg_expand_1/expanded"))},
    };
    EXPECT_EQ(record.calls, expected);
    // Two elements give one value: the format attribute is ignored and the empty identifier is
    // dropped.
    EXPECT_EQ(MacOSDistributionVerifier::collectTagAttributeValues(QStringLiteral(R"(<pkg-info format="2" identifier="a.b"/><pkg-info identifier=""/>)"),
                                                                   QStringLiteral("pkg-info"), QStringLiteral("identifier")),
              QStringList{"a.b"});
}

TEST(MacOSProcesses, TheDefaultRunnerStartsProgramsWithoutAShell)
{
    // A shell would expand $HOME and end the command at the semicolon. Both arguments must arrive
    // unchanged, joined by echo's single space.
    const ProcessRunResult result = runTask(defaultProcessRunner(QStringLiteral("/bin/echo"), {QStringLiteral("$HOME"), QStringLiteral("a;b")}));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, QStringLiteral("$HOME a;b\n"));
}
