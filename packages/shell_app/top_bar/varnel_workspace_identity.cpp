/*
 * Builds the switcher's button and menu as a plain value, and maps a chosen row back to a
 * callback. Each project row carries its own path, so activating it needs no second search of the
 * project list.
 */
#include "shell_app/top_bar/varnel_workspace_identity.h"

#include <QTextBoundaryFinder>

namespace varnel::shell_app {

QString varnelAvatarLetter(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("?");
    // One visible character can span several UTF-16 units, so taking a fixed count could split it.
    // The finder starts at 0, and its next boundary ends the first grapheme.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : 1);
}

QString varnelCurrentProjectMark()
{
    return QStringLiteral("선택됨");
}

VarnelWorkspaceIdentityPlan planVarnelWorkspaceIdentity(const VarnelWorkspaceIdentityInputs& inputs)
{
    VarnelWorkspaceIdentityPlan plan;
    plan.key = inputs.inSidebar ? QStringLiteral("varnel.sidebar.project") : QStringLiteral("varnel.top_bar.project");
    plan.avatarText = varnelAvatarLetter(inputs.name);
    plan.avatarSize = inputs.inSidebar ? 32 : 24;
    plan.height = inputs.inSidebar ? 44 : 32;
    plan.chevron = !inputs.inSidebar;
    plan.tooltip = QStringLiteral("프로젝트 전환 · ") + inputs.name;
    for (const VarnelProjectRecord& project : inputs.projects) {
        // Without the empty check, a project with an empty path would be marked current in a
        // window that has no folder.
        const bool current = !inputs.currentPath.isEmpty() && project.path == inputs.currentPath;
        plan.menu.append({VarnelIdentityMenuRow::Kind::project, project.name,
            current ? varnelCurrentProjectMark() : QString(), project.path});
    }
    // Two projects give four rows; none gives the add row alone.
    if (!inputs.projects.isEmpty())
        plan.menu.append({VarnelIdentityMenuRow::Kind::divider, {}, {}, {}});
    plan.menu.append({VarnelIdentityMenuRow::Kind::add, QStringLiteral("프로젝트 추가"), {}, {}});
    return plan;
}

void activateVarnelIdentityRow(const VarnelWorkspaceIdentityInputs& inputs, const VarnelIdentityMenuRow& row)
{
    switch (row.kind) {
    case VarnelIdentityMenuRow::Kind::project:
        // Calling an empty std::function throws, so an unset callback makes the row do nothing.
        if (inputs.onPick)
            inputs.onPick(row.path);
        break;
    case VarnelIdentityMenuRow::Kind::add:
        if (inputs.onAdd)
            inputs.onAdd();
        break;
    case VarnelIdentityMenuRow::Kind::divider:
        break;
    }
}

} // namespace varnel::shell_app
