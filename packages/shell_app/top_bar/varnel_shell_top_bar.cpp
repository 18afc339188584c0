/*
 * Turns the workbench's inputs and a width into an ordered list of children, appended from left to
 * right. Optional callbacks are only tested for presence here and decide which buttons exist; none
 * is called while planning. Selecting a view is a separate step that does call back.
 */
#include "shell_app/top_bar/varnel_shell_top_bar.h"

namespace varnel::shell_app {

// Returns the first match, so for spaces, which occur twice, it finds the one before the view
// switch. The pointer refers into this plan's list and is valid only while that list lives
// unchanged.
const VarnelTopBarChild* VarnelShellTopBarPlan::child(VarnelTopBarChildKind kind) const
{
    for (const VarnelTopBarChild& c : children) {
        if (c.kind == kind)
            return &c;
    }
    return nullptr;
}

namespace {

// The label is kept even when narrow, where only the icon shows, so the tooltip and accessible
// name still carry the text.
VarnelTopBarChild action(VarnelTopBarChildKind kind, const QString& key, const QString& label, bool narrow,
    bool primary = false)
{
    VarnelTopBarChild c;
    c.kind = kind;
    c.key = key;
    c.label = label;
    c.tooltip = label;
    c.accessibleName = label;
    c.iconOnly = narrow;
    c.squareSize = narrow ? 32 : 0;
    c.primary = primary;
    return c;
}

} // namespace

VarnelShellTopBarPlan planVarnelShellTopBar(const VarnelShellTopBarInputs& inputs, double width)
{
    VarnelShellTopBarPlan plan;
    // The bound itself counts as wide: 899 gives a narrow bar with gap 4, 900 a wide one with gap
    // 8.
    plan.narrow = width < kVarnelTopBarNarrowBelow;
    plan.gap = plan.narrow ? 4 : 8;
    const bool wide = !plan.narrow;
    const bool hasBranch = inputs.branch.has_value();
    auto add = [&plan](VarnelTopBarChild c) { plan.children.append(std::move(c)); };

    if (inputs.showIdentity) {
        VarnelTopBarChild c;
        c.kind = VarnelTopBarChildKind::identity;
        c.key = QStringLiteral("varnel.top_bar.project");
        c.maxWidth = plan.narrow ? 60 : 250;
        add(c);
    }
    // Divides identity from branch, so it needs both; a narrow bar drops it together with the
    // branch.
    if (inputs.showIdentity && hasBranch && wide)
        add({VarnelTopBarChildKind::separator, {}, QStringLiteral("/")});
    if (hasBranch && wide) {
        VarnelTopBarChild c;
        c.kind = VarnelTopBarChildKind::branch;
        c.key = QStringLiteral("varnel.top_bar.branch");
        c.label = *inputs.branch;
        c.tooltip = QStringLiteral("소스 제어 · ") + *inputs.branch;
        c.accessibleName = c.tooltip;
        c.maxWidth = 230;
        add(c);
    }
    if (inputs.status && wide) {
        VarnelTopBarChild c;
        c.kind = VarnelTopBarChildKind::saveBadge;
        c.label = *inputs.status;
        c.on = inputs.statusGood;
        add(c);
    }
    // This space and the one after the split button are added whatever the inputs are, which keeps
    // the view switch between them.
    add({VarnelTopBarChildKind::space});
    {
        VarnelTopBarChild c;
        c.kind = VarnelTopBarChildKind::viewSwitch;
        c.key = QStringLiteral("varnel.top_bar.mode");
        c.label = varnelWorkspaceViewLabel(inputs.currentView);
        add(c);
    }
    if (inputs.onSplit) {
        VarnelTopBarChild c;
        c.kind = VarnelTopBarChildKind::split;
        c.key = QStringLiteral("varnel.top_bar.split");
        c.tooltip = inputs.currentView == VarnelWorkspaceView::code ? QStringLiteral("편집기 오른쪽으로 분할")
                                                                     : QStringLiteral("미리보기와 나눠 보기");
        c.accessibleName = c.tooltip;
        c.iconOnly = true;
        c.squareSize = 32;
        add(c);
    }
    add({VarnelTopBarChildKind::space});
    if (inputs.onToggleRightPanel) {
        VarnelTopBarChild c = action(VarnelTopBarChildKind::rightPanel, QStringLiteral("varnel.top_bar.right_panel"),
            QStringLiteral("작업 현황"), plan.narrow);
        c.on = inputs.rightPanelShown;
        // Replaces the name set by the helper, so that it tells what a press will do; the label
        // and tooltip stay the same in both states.
        c.accessibleName = inputs.rightPanelShown ? QStringLiteral("작업 현황 닫기") : QStringLiteral("작업 현황 열기");
        add(c);
    }
    if (inputs.onRun)
        add(action(VarnelTopBarChildKind::run, QStringLiteral("varnel.top_bar.run"), QStringLiteral("실행"), plan.narrow));
    if (inputs.onDeploy)
        add(action(VarnelTopBarChildKind::deploy, QStringLiteral("varnel.top_bar.deploy"), QStringLiteral("배포"),
            plan.narrow, true));
    return plan;
}

void selectVarnelTopBarView(const VarnelShellTopBarInputs& inputs, VarnelWorkspaceView view)
{
    if (view != inputs.currentView && inputs.onSelectView)
        inputs.onSelectView(view);
}

} // namespace varnel::shell_app
