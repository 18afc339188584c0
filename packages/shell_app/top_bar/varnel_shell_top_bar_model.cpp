/*
 * Keeps the workbench's inputs, replans the bar as they change and converts the plan to maps and
 * lists for QML. Button flags are stored as callbacks that emit the matching signal, so the
 * planner's test for a callback doubles as the flag. Presses travel back by kind name through
 * those callbacks. Identity and segments are not part of the stored plan; they are computed from
 * the inputs on each read.
 */
#include "shell_app/top_bar/varnel_shell_top_bar_model.h"

namespace varnel::shell_app {

namespace {

// These names are the contract with QML: they appear in the children maps, and the press handler
// compares against the same spellings.
QString kindName(VarnelTopBarChildKind kind)
{
    switch (kind) {
    case VarnelTopBarChildKind::identity: return QStringLiteral("identity");
    case VarnelTopBarChildKind::separator: return QStringLiteral("separator");
    case VarnelTopBarChildKind::branch: return QStringLiteral("branch");
    case VarnelTopBarChildKind::saveBadge: return QStringLiteral("saveBadge");
    case VarnelTopBarChildKind::space: return QStringLiteral("space");
    case VarnelTopBarChildKind::viewSwitch: return QStringLiteral("viewSwitch");
    case VarnelTopBarChildKind::split: return QStringLiteral("split");
    case VarnelTopBarChildKind::rightPanel: return QStringLiteral("rightPanel");
    case VarnelTopBarChildKind::run: return QStringLiteral("run");
    case VarnelTopBarChildKind::deploy: return QStringLiteral("deploy");
    }
    return {};
}

} // namespace

// The width starts at 0, so the first plan is a narrow one with gap 4 until a width is set.
VarnelShellTopBarModel::VarnelShellTopBarModel(QObject* parent) : QObject(parent)
{
    inputs_.onSelectView = [this](VarnelWorkspaceView view) { emit viewSelected(int(view)); };
    replan();
}

// Shared path of most setters. The field is stored before either signal goes out, but handlers of
// the inputs signal still see the old plan, because replanning comes after it.
template <class T>
void VarnelShellTopBarModel::change(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    emit inputsChanged();
    replan();
}

// Callbacks can't be compared with each other, so only presence is checked; setting the same flag
// twice emits nothing.
void VarnelShellTopBarModel::setCallback(std::function<void()>& slot, bool has, void (VarnelShellTopBarModel::*signal)())
{
    if (bool(slot) == has)
        return;
    slot = has ? std::function<void()>([this, signal] { emit(this->*signal)(); }) : std::function<void()>();
    emit inputsChanged();
    replan();
}

void VarnelShellTopBarModel::setWidth(double width) { change(width_, width); }
// The bar's plan doesn't read the name, but the replan it triggers is what makes QML read the
// identity map again.
void VarnelShellTopBarModel::setWorkspaceName(const QString& name) { change(inputs_.identity.name, name); }
void VarnelShellTopBarModel::setCurrentPath(const QString& path) { change(inputs_.identity.currentPath, path); }
void VarnelShellTopBarModel::setProjects(const QVariantList& projects)
{
    if (projects == projects_)
        return;
    projects_ = projects;
    // No replan here, since nothing in the bar's plan depends on the projects.
    emit inputsChanged();
}
void VarnelShellTopBarModel::setShowIdentity(bool show) { change(inputs_.showIdentity, show); }
void VarnelShellTopBarModel::setCurrentView(int view)
{
    const auto& views = varnelWorkspaceViews();
    // An index outside the view list is ignored and the current view stays. The getter returns the
    // enum's number, so the list's order has to match the enum's values.
    if (view >= 0 && view < views.size())
        change(inputs_.currentView, views[view]);
}
void VarnelShellTopBarModel::setRightPanelShown(bool shown) { change(inputs_.rightPanelShown, shown); }
void VarnelShellTopBarModel::setHasRightPanel(bool has)
{
    setCallback(inputs_.onToggleRightPanel, has, &VarnelShellTopBarModel::rightPanelToggled);
}
void VarnelShellTopBarModel::setHasSplit(bool has) { setCallback(inputs_.onSplit, has, &VarnelShellTopBarModel::splitRequested); }
void VarnelShellTopBarModel::setHasRun(bool has) { setCallback(inputs_.onRun, has, &VarnelShellTopBarModel::runRequested); }
void VarnelShellTopBarModel::setHasDeploy(bool has) { setCallback(inputs_.onDeploy, has, &VarnelShellTopBarModel::deployRequested); }
void VarnelShellTopBarModel::setBranch(const QString& branch)
{
    // An empty name becomes no value, because the planner tests for presence, and an empty string
    // would still produce a branch child.
    change(inputs_.branch, branch.isEmpty() ? std::nullopt : std::optional<QString>(branch));
}
void VarnelShellTopBarModel::setStatus(const QString& status)
{
    change(inputs_.status, status.isEmpty() ? std::nullopt : std::optional<QString>(status));
}
void VarnelShellTopBarModel::setStatusGood(bool good) { change(inputs_.statusGood, good); }

void VarnelShellTopBarModel::replan()
{
    // The plan is replaced before the signal, so bindings that re-read on it get the new one.
    plan_ = planVarnelShellTopBar(inputs_, width_);
    emit planChanged();
}

QVariantList VarnelShellTopBarModel::children() const
{
    QVariantList list;
    for (const VarnelTopBarChild& c : plan_.children)
        list.append(QVariantMap{{QStringLiteral("kind"), kindName(c.kind)},
                                {QStringLiteral("key"), c.key},
                                {QStringLiteral("label"), c.label},
                                {QStringLiteral("tooltip"), c.tooltip},
                                {QStringLiteral("maxWidth"), c.maxWidth},
                                {QStringLiteral("iconOnly"), c.iconOnly},
                                {QStringLiteral("squareSize"), c.squareSize},
                                {QStringLiteral("primary"), c.primary},
                                {QStringLiteral("on"), c.on},
                                {QStringLiteral("accessibleName"), c.accessibleName}});
    return list;
}

QVariantMap VarnelShellTopBarModel::identity() const
{
    const VarnelWorkspaceIdentityPlan p = planVarnelWorkspaceIdentity(inputs_.identity);
    return {{QStringLiteral("key"), p.key},           {QStringLiteral("avatarText"), p.avatarText},
            {QStringLiteral("avatarSize"), p.avatarSize}, {QStringLiteral("height"), p.height},
            {QStringLiteral("chevron"), p.chevron},   {QStringLiteral("tooltip"), p.tooltip}};
}

QVariantList VarnelShellTopBarModel::segments() const
{
    QVariantList list;
    const auto& views = varnelWorkspaceViews();
    // The index stored as the view is what QML hands back when a segment is pressed.
    for (int i = 0; i < views.size(); ++i)
        list.append(QVariantMap{{QStringLiteral("label"), varnelWorkspaceViewLabel(views[i])},
                                {QStringLiteral("view"), i},
                                {QStringLiteral("current"), views[i] == inputs_.currentView}});
    return list;
}

// Only reports the choice through the callback set in the constructor. The current view doesn't
// move until the owner sets it, so the highlighted segment stays as it was until then.
void VarnelShellTopBarModel::selectView(int view)
{
    const auto& views = varnelWorkspaceViews();
    if (view >= 0 && view < views.size())
        selectVarnelTopBarView(inputs_, views[view]);
}

// The first four go through the stored callbacks, so a press on a button whose flag is off does
// nothing. The branch has no callback in this model and emits its signal directly. Other kinds,
// such as identity, are ignored.
void VarnelShellTopBarModel::press(const QString& kind)
{
    const auto run = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    if (kind == u"rightPanel")
        run(inputs_.onToggleRightPanel);
    else if (kind == u"split")
        run(inputs_.onSplit);
    else if (kind == u"run")
        run(inputs_.onRun);
    else if (kind == u"deploy")
        run(inputs_.onDeploy);
    else if (kind == u"branch")
        emit branchRequested();
}

} // namespace varnel::shell_app
