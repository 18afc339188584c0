/*
 * Checks that the normalised path is an existing folder, then passes its file URL to the opener
 * and turns a refusal into a state error.
 */
#include "projects_app/reveal/project_folder_reveal.h"

#include "base/failures.h"
#include "projects_app/registry/project_paths.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace varnel::projects_app {

FolderOpener desktopFolderOpener()
{
    return [](const QUrl& folder) { return QDesktopServices::openUrl(folder); };
}

QCoro::Task<void> revealProjectFolder(QString path, FolderOpener opener)
{
    const QString folder = normalizeProjectPath(path);
    if (!QFileInfo(folder).isDir())
        throw StateError(QStringLiteral("폴더를 찾을 수 없습니다. 위치를 확인해 주세요."));
    // A trailing separator marks the address as a directory for the handlers that care.
    const QUrl address = QUrl::fromLocalFile(folder.endsWith(u'/') ? folder : folder + u'/');
    if (!opener(address))
        throw StateError(QStringLiteral("파일 관리자에서 폴더를 열지 못했습니다. 다시 시도해 주세요."));
    // Nothing is awaited; this statement makes the function a coroutine, so its failures arrive
    // through the task.
    co_return;
}

} // namespace varnel::projects_app
