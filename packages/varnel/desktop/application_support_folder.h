#pragma once
// Where the application keeps its per-user data: "varnel" in the user's XDG data folder
// ($XDG_DATA_HOME, else ~/.local/share). The name is fixed rather than the application's display
// name, which has a space. Only the path is answered; callers create what they need under it.

#include <QString>

namespace varnel::app {

QString applicationSupportFolder();

} // namespace varnel::app
