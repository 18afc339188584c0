#pragma once
// What the git write notice asks of the desktop: putting a command on the clipboard and opening a web
// address in the default browser. Injected, so tests never touch the person's desktop.

#include <QString>
#include <QUrl>
#include <functional>

namespace varnel::source_control_app {

struct GitNoticePlatform {
    // False when the text did not reach the clipboard.
    std::function<bool(QString)> copyText;
    // False when the browser could not be launched.
    std::function<bool(QUrl)> openUrl;
};

// The application's clipboard, and the desktop's default browser (xdg-open on Linux).
GitNoticePlatform desktopGitNoticePlatform();

} // namespace varnel::source_control_app
