/*
 * Records what each dialog was asked and then answers at once with the value set beforehand, so a
 * test sets the answers before the call and reads the request lists after it.
 */
#include "shell_app/testing/scripted_file_dialogs.h"

namespace varnel::shell_app::testing {

QCoro::Task<std::optional<QString>> ScriptedFileDialogs::pickFolder(std::optional<QString> initialDirectory, QString acceptLabel)
{
    // The request is recorded before the answer is given, so a cancelled pick is recorded too.
    folderRequests.append({std::move(initialDirectory), std::move(acceptLabel)});
    co_return folderAnswer;
}

QCoro::Task<std::optional<QString>> ScriptedFileDialogs::saveFile(QString suggestedName, FileTypeGroup typeGroup)
{
    saveRequests.append({std::move(suggestedName), std::move(typeGroup)});
    co_return saveAnswer;
}

QCoro::Task<std::optional<QString>> ScriptedFileDialogs::openFile(std::optional<QString> initialDirectory, QString acceptLabel)
{
    openRequests.append({std::move(initialDirectory), std::move(acceptLabel)});
    // A copy: the answer is the same for every dialog, and co_return moves from what it names.
    std::optional<QString> answer = openAnswer;
    co_return answer;
}

QCoro::Task<std::optional<QString>> ScriptedFileDialogs::openFileOfType(FileTypeGroup typeGroup)
{
    openTypeRequests.append(std::move(typeGroup));
    // Again a local copy, so `openAnswer` keeps its value for later calls to either open method.
    std::optional<QString> answer = openAnswer;
    co_return answer;
}

} // namespace varnel::shell_app::testing
