#pragma once
// File dialogs that answer from a script and keep what each was asked.

#include "shell_app/history/file_dialogs.h"

#include <QList>

namespace varnel::shell_app::testing {

class ScriptedFileDialogs final : public FileDialogs {
public:
    struct FolderRequest {
        std::optional<QString> initialDirectory;
        QString acceptLabel;
    };
    struct SaveRequest {
        QString suggestedName;
        FileTypeGroup typeGroup;
    };

    QCoro::Task<std::optional<QString>> pickFolder(std::optional<QString> initialDirectory, QString acceptLabel) override;
    QCoro::Task<std::optional<QString>> saveFile(QString suggestedName, FileTypeGroup typeGroup) override;
    QCoro::Task<std::optional<QString>> openFile(std::optional<QString> initialDirectory, QString acceptLabel) override;
    QCoro::Task<std::optional<QString>> openFileOfType(FileTypeGroup typeGroup) override;

    // None: the person cancels.
    std::optional<QString> folderAnswer;
    QList<FolderRequest> folderRequests;
    std::optional<QString> saveAnswer;
    QList<SaveRequest> saveRequests;
    std::optional<QString> openAnswer;
    QList<FolderRequest> openRequests;
    // Answered by `openAnswer` too.
    QList<FileTypeGroup> openTypeRequests;
};

} // namespace varnel::shell_app::testing
