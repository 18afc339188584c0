#pragma once
// The workbench's top bar decided without a window: whether it is narrow, which children show in
// which order with their keys, caps, texts and looks, and the gap between them. The bar holds no
// state; the workbench fills the inputs on every build.

#include "shell_app/top_bar/varnel_workspace_identity.h"
#include "shell_app/top_bar/varnel_workspace_view.h"

#include <functional>
#include <optional>

namespace varnel::shell_app {

struct VarnelShellTopBarInputs {
    VarnelWorkspaceIdentityInputs identity;
    bool showIdentity = false;
    VarnelWorkspaceView currentView = VarnelWorkspaceView::chat;
    std::function<void(VarnelWorkspaceView)> onSelectView;
    bool rightPanelShown = false;
    // Each optional callback leaves its button out when empty.
    std::function<void()> onToggleRightPanel;
    std::function<void()> onSplit;
    std::function<void()> onRun;
    std::function<void()> onDeploy;
    std::optional<QString> branch;
    std::function<void()> onBranch;
    std::optional<QString> status;
    bool statusGood = false;
};

enum class VarnelTopBarChildKind {
    identity,
    separator,
    branch,
    saveBadge,
    space,
    viewSwitch,
    split,
    rightPanel,
    run,
    deploy,
};

// One child of the bar. Fields a kind does not use stay empty.
struct VarnelTopBarChild {
    VarnelTopBarChildKind kind = VarnelTopBarChildKind::space;
    QString key;
    QString label;
    QString tooltip;
    // 0 when uncapped.
    double maxWidth = 0;
    // Narrow actions are 32-point squares with the glyph alone.
    bool iconOnly = false;
    double squareSize = 0;
    bool primary = false;
    // The save badge's success look; the right-panel toggle's on state.
    bool on = false;
    // How assistive technology names the control.
    QString accessibleName;

    bool operator==(const VarnelTopBarChild&) const = default;
};

struct VarnelShellTopBarPlan {
    bool narrow = false;
    double height = 48;
    double sidePadding = 16;
    double bottomLineWidth = 1;
    double gap = 8;
    QList<VarnelTopBarChild> children;

    // The child of a kind, or nullptr when the bar leaves it out.
    const VarnelTopBarChild* child(VarnelTopBarChildKind kind) const;
};

inline constexpr double kVarnelTopBarNarrowBelow = 900;
// An action's tooltip shows above after this delay and hides this long after the pointer leaves.
inline constexpr int kVarnelTopBarTooltipDelayMs = 150;

VarnelShellTopBarPlan planVarnelShellTopBar(const VarnelShellTopBarInputs& inputs, double width);
// Picking a segment: another view calls on select view; the current one calls nothing.
void selectVarnelTopBarView(const VarnelShellTopBarInputs& inputs, VarnelWorkspaceView view);

} // namespace varnel::shell_app
