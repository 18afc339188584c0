#pragma once
// Shows a project's folder in the desktop's file manager. The desktop is reached through one
// opener function so that tests answer in its place; the program's opener hands the folder's file
// URL to QDesktopServices, which runs the file manager through xdg-open.

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>

namespace varnel::projects_app {

// Whether the desktop took the address. May throw the desktop's own failure.
using FolderOpener = std::function<bool(const QUrl& folder)>;

FolderOpener desktopFolderOpener();

// Completes once the opener took the folder. Fails with a state error when the normalised path is
// no existing folder or the opener refused; a failure of the opener itself passes through unchanged.
QCoro::Task<void> revealProjectFolder(QString path, FolderOpener opener = desktopFolderOpener());

} // namespace varnel::projects_app
