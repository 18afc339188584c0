#pragma once
// The entries of a session's context menu, the same wherever the session appears: open the work,
// open or copy its worktree, copy its branch, reach the agent settings, then the owner's own.

#include "renewal_app/sessions/renewal_session.h"
#include "vexa_kit/menu/menu_entry.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::renewal_app {

struct RenewalSessionMenuActions {
    std::function<void()> open;
    std::function<void(QString path)> openWorktree;
    std::function<void()> agentSettings;
    std::function<void(QString text)> copy;
    // The "lucide" icon of that name as a view, or none.
    std::function<QQmlComponent*(QString name)> icon;
};

// The worktree, else the project folder of a session that is not an agent-team task, else none.
std::optional<QString> sessionMenuPath(const RenewalSession& session);
// `actions.open` runs when given, else the session's own open action.
QList<vexa_kit::MenuItemRecord> sessionMenuItems(const RenewalSession& session, QQuickItem* context,
                                                 const RenewalSessionMenuActions& actions);

} // namespace varnel::renewal_app
