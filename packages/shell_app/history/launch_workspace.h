#pragma once
// The folder named on the command line. The caller has already dropped URL arguments (web addresses
// and links of the app's own scheme).

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace varnel::shell_app {

// The first argument that does not begin with "-". An argument of the form "-Name" (a dash and an
// upper-case ASCII letter, how the operating system passes a default setting) takes the next
// argument as its value, and both are passed over; any other option is passed over alone.
std::optional<QString> launchPathArgumentOf(const QStringList& arguments);

using LaunchFallback = std::function<QCoro::Task<std::optional<QString>>()>;
using NotAFolderNotice = std::function<void(const QString& normalisedPath)>;

// The command-line folder, made absolute against the current working folder and normalised by its
// text alone ("." and ".." segments, doubled separators; symbolic links are kept). A path that is no
// existing folder is reported once through `notAFolder`; then, as without an argument, the answer is
// what `fallback` yields.
QCoro::Task<std::optional<QString>> resolveLaunchWorkspace(QStringList arguments, LaunchFallback fallback,
                                                           NotAFolderNotice notAFolder);

} // namespace varnel::shell_app
