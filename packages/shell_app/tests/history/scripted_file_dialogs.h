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

    QCoro::Task<std::optional<QString>> pickFolder(std::optional<QString> initialDirectory, QString acceptLabel) override
    {
        folderRequests.append({std::move(initialDirectory), std::move(acceptLabel)});
        co_return folderAnswer;
    }

    // None: the person cancels.
    std::optional<QString> folderAnswer;
    QList<FolderRequest> folderRequests;
};

} // namespace varnel::shell_app::testing
