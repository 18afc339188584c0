/*
 * Runs external tools as awaitable processes and builds the macOS app checks on them. The helpers
 * take the process runner as a parameter, so defaultProcessRunner can be swapped for another.
 * verifyMacOSZipAppTrust ties them together: it reads the identity of the installed app, then
 * requires the staged app to pass the system's checks and carry the same bundle and team
 * identifiers. Failures leave as exceptions, so a normal return is the only sign of success.
 */
#include "desktop_updater/macos/macos_update.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <sys/stat.h>

namespace varnel::desktop_updater {

UpdateProcessError::UpdateProcessError(QString executable, QStringList arguments, QString message)
    : executable_(std::move(executable)), arguments_(std::move(arguments)), message_(std::move(message))
{
}

QCoro::Task<ProcessRunResult> defaultProcessRunner(QString executable, QStringList arguments)
{
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    auto running = qCoro(process);
    const bool started = co_await running.start();
    // Only a program that cannot be started throws here. A non-zero exit is returned as a result,
    // and runChecked turns it into an error.
    if (!started)
        throw UpdateProcessError(executable, arguments, process.errorString());
    // Minus one means no time limit, so a tool that hangs keeps the caller waiting.
    co_await running.waitForFinished(std::chrono::milliseconds(-1));
    ProcessRunResult result;
    // After a crash the exit code has no meaning, so -1 stands in and runChecked treats the run as
    // failed.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    co_return result;
}

QString currentInstallDirectory()
{
    // In an app bundle the program lies in Contents/MacOS, so
    // /Applications/Demo.app/Contents/MacOS leads two levels up to /Applications/Demo.app.
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    dir.cdUp();
    return dir.absolutePath();
}

namespace macos_update {

QCoro::Task<ProcessRunResult> runChecked(ProcessRunner runner, QString executable, QStringList arguments)
{
    ProcessRunResult result;
    result = co_await runner(executable, arguments);
    // The two outputs are filled in by one arg call, so a "%2" or "%3" inside a tool's output is
    // not taken for a placeholder.
    if (result.exitCode != 0)
        throw UpdateProcessError(executable, arguments,
                                 QStringLiteral("Command failed with exit %1: %2%3").arg(result.exitCode).arg(result.standardError, result.standardOutput));
    co_return result;
}

} // namespace macos_update

QCoro::Task<QString> readBundleIdentifier(ProcessRunner runner, QString app)
{
    const QString executable = QStringLiteral("/usr/bin/plutil");
    // "-o -" sends the value to standard output, where it is read; the trim below drops the line
    // break after it.
    const QStringList arguments{QStringLiteral("-extract"), QStringLiteral("CFBundleIdentifier"), QStringLiteral("raw"),
                                QStringLiteral("-o"), QStringLiteral("-"), app + QStringLiteral("/Contents/Info.plist")};
    ProcessRunResult result;
    result = co_await macos_update::runChecked(runner, executable, arguments);
    co_return result.standardOutput.trimmed();
}

QCoro::Task<QString> readCodeSignTeamIdentifier(ProcessRunner runner, QString app)
{
    const QString executable = QStringLiteral("/usr/bin/codesign");
    const QStringList arguments{QStringLiteral("-dv"), QStringLiteral("--verbose=4"), app};
    ProcessRunResult result;
    result = co_await macos_update::runChecked(runner, executable, arguments);
    static const QRegularExpression team(QStringLiteral("^TeamIdentifier=(.+)$"));
    // codesign writes its details to standard error, so both streams are searched. The line break
    // between them keeps the last line of one from joining the first of the other. A blank value
    // ends the search and is reported like a missing one.
    for (const QString& line : (result.standardOutput + u'\n' + result.standardError).split(u'\n')) {
        const auto match = team.match(line);
        if (match.hasMatch()) {
            const QString value = match.captured(1).trimmed();
            if (value.isEmpty())
                break;
            co_return value;
        }
    }
    throw varnel::StateError(QStringLiteral("codesign output did not contain TeamIdentifier."));
}

QCoro::Task<MacOSAppIdentity> readMacOSAppIdentity(ProcessRunner runner, QString app)
{
    MacOSAppIdentity identity;
    identity.bundleIdentifier = co_await readBundleIdentifier(runner, app);
    identity.teamIdentifier = co_await readCodeSignTeamIdentifier(runner, app);
    co_return identity;
}

QCoro::Task<void> verifyMacOSNativeGates(ProcessRunner runner, QString app, QString bundleIdentifier, QString teamIdentifier)
{
    // The signature, assessment and ticket checks come first, so the identifiers are compared only
    // for an app that passed all three.
    const QList<std::pair<QString, QStringList>> gates{
        {QStringLiteral("/usr/bin/codesign"), {QStringLiteral("--verify"), QStringLiteral("--deep"), QStringLiteral("--strict"), QStringLiteral("--verbose=2"), app}},
        {QStringLiteral("/usr/sbin/spctl"), {QStringLiteral("--assess"), QStringLiteral("--type"), QStringLiteral("execute"), QStringLiteral("--verbose=2"), app}},
        {QStringLiteral("/usr/bin/xcrun"), {QStringLiteral("stapler"), QStringLiteral("validate"), app}},
    };
    for (const auto& [executable, arguments] : gates)
        co_await macos_update::runChecked(runner, executable, arguments);
    QString found;
    found = co_await readBundleIdentifier(runner, app);
    if (found != bundleIdentifier)
        throw varnel::StateError(QStringLiteral("CFBundleIdentifier mismatch: expected %1, got %2").arg(bundleIdentifier, found));
    found = co_await readCodeSignTeamIdentifier(runner, app);
    if (found != teamIdentifier)
        throw varnel::StateError(QStringLiteral("TeamIdentifier mismatch: expected %1, got %2").arg(teamIdentifier, found));
}

QCoro::Task<void> verifyMacOSZipAppTrust(ProcessRunner runner, QString expectedPackageId, QString stagedApp, QString installDirectory)
{
    // An install directory that is not an app bundle has no identity to compare with, so the
    // function returns and none of the checks below run.
    if (!installDirectory.endsWith(QStringLiteral(".app")))
        co_return;
    MacOSAppIdentity identity;
    identity = co_await readMacOSAppIdentity(runner, installDirectory);
    if (identity.bundleIdentifier != expectedPackageId)
        throw varnel::StateError(QStringLiteral("Current macOS app bundle identity does not match the updater client."));
    // The team identifier comes from the installed app, not from the request: if that app is
    // signed by team A, a staged app of team B is refused even when its bundle identifier matches.
    co_await verifyMacOSNativeGates(runner, stagedApp, expectedPackageId, identity.teamIdentifier);
}

void rejectTopLevelMacOSAppSymlink(const QString& path)
{
    struct stat info {};
    // lstat looks at the path itself, where stat would follow a link and report its target as a
    // directory. Only the top-level entry is examined; links inside the app are not.
    const bool exists = ::lstat(QFile::encodeName(path).constData(), &info) == 0;
    if (exists && S_ISLNK(info.st_mode))
        throw varnel::FormatError(QStringLiteral("Staged macOS app must be a real directory, not a symlink: ") + path);
    if (!exists || !S_ISDIR(info.st_mode))
        throw varnel::FormatError(QStringLiteral("Staged macOS app must be a directory: ") + path);
}

QCoro::Task<void> runDittoExtractZip(ProcessRunner runner, QString zipPath, QString destinationDirectory)
{
    const QString executable = QStringLiteral("/usr/bin/ditto");
    // "-x -k" extracts a PKZip archive, which ditto would otherwise not expect.
    const QStringList arguments{QStringLiteral("-x"), QStringLiteral("-k"), zipPath, destinationDirectory};
    co_await macos_update::runChecked(runner, executable, arguments);
}

} // namespace varnel::desktop_updater
