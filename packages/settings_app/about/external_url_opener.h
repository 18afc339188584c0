#pragma once
// The program's way to open a web address in the person's browser: `xdg-open` started through the
// process launcher. Only http and https addresses are handed on, so nothing a setting holds can make
// the desktop run a file or another scheme's handler.

#include "settings_app/about/about_section.h"

#include "core/contract/process_launcher.h"

#include <memory>

namespace varnel::settings_app {

// True once `xdg-open` exited with status 0; false for another address, another status or a launch
// that failed.
UrlOpener externalUrlOpener(std::shared_ptr<core::ProcessLauncher> launcher);

} // namespace varnel::settings_app
