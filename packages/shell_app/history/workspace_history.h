#pragma once
// The folder last open in each workspace scope, kept in the preferences under
// "varnel.workspace.last_root." + scope, and the folder picker that chooses another one. Preference
// failures never reach the caller: a lost write loses the memory, a failed read remembers nothing.

#include "core/contract/preferences_store.h"
#include "shell_app/history/file_dialogs.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace varnel::shell_app {

QString lastWorkspaceKey(const QString& scope);

// Stores `folder` as the scope's last folder, or forgets the scope's folder when there is none.
QCoro::Task<void> rememberWorkspace(core::PreferencesStore& preferences, std::optional<QString> folder, QString scope);

// The scope's last folder while a folder is still there; a stored folder that is gone is forgotten.
QCoro::Task<std::optional<QString>> loadLastWorkspace(core::PreferencesStore& preferences, QString scope);

// The platform's folder picker, starting in `initialDirectory`, confirmed with "열기".
QCoro::Task<std::optional<QString>> pickWorkspaceFolder(FileDialogs& dialogs, std::optional<QString> initialDirectory);

} // namespace varnel::shell_app
