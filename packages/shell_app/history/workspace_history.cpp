/*
 * Reads and changes one preference entry per scope. Loading can also write, because it removes an
 * entry whose folder is gone. The store is taken by reference and must stay alive until the
 * returned task has finished, while folder and scope are taken by value and so survive a
 * suspension.
 */
#include "shell_app/history/workspace_history.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <exception>

namespace varnel::shell_app {

Q_LOGGING_CATEGORY(lcWorkspaceHistory, "varnel.shell.workspace_history")

QString lastWorkspaceKey(const QString& scope) { return QStringLiteral("varnel.workspace.last_root.") + scope; }

QCoro::Task<void> rememberWorkspace(core::PreferencesStore& preferences, std::optional<QString> folder, QString scope)
{
    QString key = lastWorkspaceKey(scope);
    bool confirmed = false;
    try {
        // Both the call and the await stand inside the try, so a failure is caught whether it
        // comes at once or later.
        QCoro::Task<bool> writing = folder ? preferences.setString(std::move(key), *folder) : preferences.remove(std::move(key));
        confirmed = co_await std::move(writing);
    } catch (const std::exception& error) {
        qCInfo(lcWorkspaceHistory) << "the last workspace was not remembered:" << error.what();
        co_return;
    }
    // A refusal arrives as false, not as an exception, and so needs its own message. The return in
    // the handler above keeps a failed write from being logged twice.
    if (!confirmed)
        qCInfo(lcWorkspaceHistory) << "the preferences refused to remember the last workspace";
}

QCoro::Task<std::optional<QString>> loadLastWorkspace(core::PreferencesStore& preferences, QString scope)
{
    QString key = lastWorkspaceKey(scope);
    std::optional<QString> stored;
    try {
        // The key is not moved here, because the removal below still needs it.
        stored = preferences.getString(key);
    } catch (const std::exception& error) {
        qCInfo(lcWorkspaceHistory) << "the last workspace could not be read:" << error.what();
        co_return std::nullopt;
    }
    if (!stored)
        co_return std::nullopt;
    // A plain file now standing at the stored path counts as gone too.
    if (QFileInfo(*stored).isDir())
        co_return stored;
    // Removal is a best effort: its result is ignored and an exception only logged, and the answer
    // is none either way.
    try {
        QCoro::Task<bool> forgetting = preferences.remove(std::move(key));
        co_await std::move(forgetting);
    } catch (const std::exception& error) {
        qCInfo(lcWorkspaceHistory) << "a vanished last workspace could not be forgotten:" << error.what();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> pickWorkspaceFolder(FileDialogs& dialogs, std::optional<QString> initialDirectory)
{
    QCoro::Task<std::optional<QString>> picking = dialogs.pickFolder(std::move(initialDirectory), QStringLiteral("열기"));
    const std::optional<QString> picked = co_await std::move(picking);
    co_return picked;
}

} // namespace varnel::shell_app
