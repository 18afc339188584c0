#pragma once
// The operating system's own trust decisions for a macOS release, made by its tools run as child
// processes behind a replaceable runner: code signature, execution assessment, notarization ticket,
// and the same bundle identifier and signing team as the running app. No Linux path reaches these;
// they stay so that a macOS client behaves as the release format expects.

#include "base/failures.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>

namespace varnel::desktop_updater {

struct ProcessRunResult {
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// Runs a program with arguments (never through a shell) and gives its status and output.
using ProcessRunner = std::function<QCoro::Task<ProcessRunResult>(QString executable, QStringList arguments)>;
QCoro::Task<ProcessRunResult> defaultProcessRunner(QString executable, QStringList arguments);

// A tool that ended with a non-zero status. Text: the message.
class UpdateProcessError : public varnel::VarnelError {
public:
    UpdateProcessError(QString executable, QStringList arguments, QString message);
    const QString& executable() const { return executable_; }
    const QStringList& arguments() const { return arguments_; }
    const QString& message() const { return message_; }
    QString text() const override { return message_; }

private:
    QString executable_;
    QStringList arguments_;
    QString message_;
};

struct MacOSAppIdentity {
    QString bundleIdentifier;
    QString teamIdentifier;
    bool operator==(const MacOSAppIdentity&) const = default;
};

// The directory two levels above the running executable's (for an app, the ".app" folder).
QString currentInstallDirectory();

namespace macos_update {

// The result when the status is 0; else "Command failed with exit <status>: <stderr><stdout>".
QCoro::Task<ProcessRunResult> runChecked(ProcessRunner runner, QString executable, QStringList arguments);

} // namespace macos_update

QCoro::Task<QString> readBundleIdentifier(ProcessRunner runner, QString app);
QCoro::Task<QString> readCodeSignTeamIdentifier(ProcessRunner runner, QString app);
QCoro::Task<MacOSAppIdentity> readMacOSAppIdentity(ProcessRunner runner, QString app);
QCoro::Task<void> verifyMacOSNativeGates(ProcessRunner runner, QString app, QString bundleIdentifier, QString teamIdentifier);

// The update client's gate for an app unpacked from a ZIP: nothing when the running program is not
// inside an ".app"; else the running app's identity must be the expected package, and the staged app
// must pass the native gates with that identifier and the running app's team.
QCoro::Task<void> verifyMacOSZipAppTrust(ProcessRunner runner, QString expectedPackageId, QString stagedApp,
                                         QString installDirectory = currentInstallDirectory());

// FormatError unless the path itself is a directory (a link to one does not count).
void rejectTopLevelMacOSAppSymlink(const QString& path);

// /usr/bin/ditto -x -k zip destination.
QCoro::Task<void> runDittoExtractZip(ProcessRunner runner, QString zipPath, QString destinationDirectory);

} // namespace varnel::desktop_updater
