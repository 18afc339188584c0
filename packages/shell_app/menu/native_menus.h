#pragma once
// The four menus the workbench puts in the host's menu bar, and the shortcuts dialog's groups made
// from the same menus, so the two never disagree about a key.

#include "shell_app/menu/native_shell_menu.h"
#include "runner/targets/run_target.h"
#include "ui/command/varnel_command_registry.h"
#include "ui/command/varnel_shortcut_groups.h"

namespace varnel::shell_app {

// Removes every "«", every "»" and every ": <이름>": "«다시 실행: <이름>»" reads "다시 실행".
QString menuTitleOf(const QString& label);

// File, View, Run and App. Without a workspace folder only "workspace.open" and
// "app.checkForUpdates" can be enabled.
QList<NativeMenu> buildNativeShellMenus(const ui::VarnelCommandRegistry& registry,
                                        const QList<runner::RunTarget>& runTargets, bool hasWorkspace);

// "run.target:" + the target's id: the Run menu's item for one target.
inline const QString kRunTargetIdPrefix = QStringLiteral("run.target:");

// The application-wide shortcuts that are not in the menu bar: command search, settings, the
// account menu.
QList<ui::VarnelShortcutEntry> workbenchExtraShortcutEntries();

// "전체", "코드" and "실행 · 터미널", empty groups left out; keys read as this platform shows them
// ("Ctrl+S"). Throws InvalidArgumentError named "modifier" for an unknown modifier.
QList<ui::VarnelShortcutGroup> nativeShortcutGroups(const QList<ui::VarnelShortcutEntry>& extra, const QList<NativeMenu>& menus);

} // namespace varnel::shell_app
