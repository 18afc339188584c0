#pragma once
// Opens a web page in the person's browser. Only http and https addresses are handed on, so a feed
// that names a file or a custom scheme cannot make the program open it.

#include "core/contract/process_launcher.h"

#include <QCoroTask>
#include <functional>

namespace varnel::desktop_updater {

using ExternalUrlLauncher = std::function<QCoro::Task<void>(QString url)>;

inline const QString defaultUrlOpener = QStringLiteral("xdg-open");

// InvalidArgumentError (url, "Only http(s) URLs can be opened.") for any other scheme, before anything
// runs; runs `executable` with the address as its only argument, and an exit other than 0 is an
// UpdateProcessError whose message is the output, a line feed and the error output.
QCoro::Task<void> defaultExternalUrlLauncher(core::ProcessLauncher& launcher, QString url, QString executable);

// The product's launcher: the one above through the given process launcher.
ExternalUrlLauncher externalUrlLauncherOn(core::ProcessLauncher& launcher, QString executable = defaultUrlOpener);

} // namespace varnel::desktop_updater
