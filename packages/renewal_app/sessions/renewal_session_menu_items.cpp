/*
 * Builds a session's context menu as a list of records: the fixed entries, then the branch and
 * agent entries when the session has them, then the owner's own. The path is worked out once and
 * copied into the callbacks, so each entry acts on the values of the moment the menu was built.
 */
#include "renewal_app/sessions/renewal_session_menu_items.h"

namespace varnel::renewal_app {

using vexa_core::CoreMenuItemKind;
using vexa_kit::MenuItemRecord;

std::optional<QString> sessionMenuPath(const RenewalSession& session)
{
    // Only an absent worktree falls through; a present but empty one is still returned.
    if (session.worktreePath)
        return session.worktreePath;
    if (!session.teamTask)
        return session.projectPath;
    return std::nullopt;
}

QList<MenuItemRecord> sessionMenuItems(const RenewalSession& session, QQuickItem* context, const RenewalSessionMenuActions& actions)
{
    // A missing icon callback and a null view both end as no icon, never as an optional holding
    // null.
    const auto icon = [&](const QString& name) -> std::optional<QQmlComponent*> {
        if (QQmlComponent* view = actions.icon ? actions.icon(name) : nullptr)
            return view;
        return std::nullopt;
    };
    const std::optional<QString> path = sessionMenuPath(session);
    QList<MenuItemRecord> items;
    items.append({.label = QStringLiteral("작업 · 워크트리"), .kind = CoreMenuItemKind::label});
    items.append({.label = session.teamTask ? QStringLiteral("TUI · 실행 기록 열기") : QStringLiteral("작업 열기"),
                  .icon = icon(QStringLiteral("terminal")),
                  .onSelected = actions.open ? actions.open : session.onOpen});
    // The path alone decides whether the entry is disabled; the opener may be absent too, so the
    // callback checks both.
    items.append({.label = QStringLiteral("워크트리 열기"),
                  .icon = icon(QStringLiteral("folder-open")),
                  .onSelected = [openWorktree = actions.openWorktree, path] {
                      if (openWorktree && path)
                          openWorktree(*path);
                  },
                  .disabled = !path});
    items.append({.label = QStringLiteral("경로 복사"),
                  .icon = icon(QStringLiteral("copy")),
                  .onSelected = [copy = actions.copy, path] {
                      if (copy && path)
                          copy(*path);
                  },
                  .disabled = !path});
    // The branch text is copied into the callback, which therefore does not need the session to
    // outlive the menu.
    if (session.branch)
        items.append({.label = QStringLiteral("브랜치 이름 복사"),
                      .icon = icon(QStringLiteral("git-branch")),
                      .onSelected = [copy = actions.copy, branch = *session.branch] {
                          if (copy)
                              copy(branch);
                      }});
    // The label is a QPointer, so this section also disappears once the component has been
    // destroyed.
    if (session.agentLabel) {
        items.append({.kind = CoreMenuItemKind::divider});
        items.append({.label = QStringLiteral("에이전트 설정"), .icon = icon(QStringLiteral("settings")), .onSelected = actions.agentSettings});
    }
    if (session.actions)
        items.append(session.actions(context));
    return items;
}

} // namespace varnel::renewal_app
