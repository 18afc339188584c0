/*
 * Turns a session, a host and a set of actions into menu entries and keeps the host supplied with
 * them. Each setter that changes an input rebuilds the entries through refresh(), and toggleAt()
 * rebuilds them once more before it opens the menu. Actions come from C++ or QML and are merged
 * only when the entries are built.
 */
#include "renewal_app/sessions/renewal_session_menu_model.h"

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QClipboard>
#include <QGuiApplication>

namespace varnel::renewal_app {

namespace {

// A value that is not a function gives an empty std::function, so callers can test for it; for the
// open action, sessionMenuItems then falls back to the session's own.
std::function<void()> callable(QJSValue function)
{
    if (!function.isCallable())
        return {};
    return [function]() mutable { function.call(); };
}

} // namespace

RenewalSessionMenuModel::RenewalSessionMenuModel(QObject* parent)
    : QObject(parent), writer_([](QString text) {
          if (QClipboard* clipboard = QGuiApplication::clipboard())
              clipboard->setText(text);
      })
{
}

void RenewalSessionMenuModel::setSession(RenewalSessionItem* session)
{
    if (session == session_)
        return;
    session_ = session;
    refresh();
    emit sessionChanged();
}

void RenewalSessionMenuModel::setHost(vexa_kit::ContextMenuHost* host)
{
    if (host == host_)
        return;
    host_ = host;
    refresh();
    emit hostChanged();
}

void RenewalSessionMenuModel::setOpenAction(const QJSValue& action)
{
    openAction_ = action;
    refresh();
    emit actionsChanged();
}

void RenewalSessionMenuModel::setOpenWorktreeAction(const QJSValue& action)
{
    openWorktreeAction_ = action;
    refresh();
    emit actionsChanged();
}

void RenewalSessionMenuModel::setAgentSettingsAction(const QJSValue& action)
{
    agentSettingsAction_ = action;
    refresh();
    emit actionsChanged();
}

void RenewalSessionMenuModel::setIcons(const QVariantMap& icons)
{
    icons_ = icons;
    refresh();
    emit actionsChanged();
}

void RenewalSessionMenuModel::setActions(RenewalSessionMenuActions actions)
{
    given_ = std::move(actions);
    refresh();
}

// Merges field by field: a C++ action that is set wins, and the QML value fills a gap. An owner
// that gives only `copy` still gets the open action from QML.
RenewalSessionMenuActions RenewalSessionMenuModel::effectiveActions() const
{
    RenewalSessionMenuActions actions = given_.value_or(RenewalSessionMenuActions{});
    if (!actions.open)
        actions.open = callable(openAction_);
    if (!actions.openWorktree && openWorktreeAction_.isCallable())
        actions.openWorktree = [function = openWorktreeAction_](QString path) mutable { function.call({path}); };
    if (!actions.agentSettings)
        actions.agentSettings = callable(agentSettingsAction_);
    if (!actions.copy)
        actions.copy = writer_;
    // A name missing from the map gives an invalid QVariant, which converts to a null component,
    // so the entry has no icon.
    if (!actions.icon)
        actions.icon = [icons = icons_](QString name) { return icons.value(name).value<QQmlComponent*>(); };
    return actions;
}

QList<vexa_kit::MenuItemRecord> RenewalSessionMenuModel::items() const
{
    if (!session_)
        return {};
    return sessionMenuItems(session_->session(), host_, effectiveActions());
}

// Without a host there is nothing to fill; setHost() calls this again once one arrives.
void RenewalSessionMenuModel::refresh()
{
    if (host_)
        host_->setItems(items());
}

void RenewalSessionMenuModel::toggleAt(QPointF point)
{
    if (!host_)
        return;
    if (host_->isOpen()) {
        host_->close();
        return;
    }
    anchor_ = point;
    emit anchorChanged();
    // The owner's entries are asked for at each opening.
    refresh();
    vexa_kit::FrameScheduler* frames = vexa_kit::VexaKitServices::of(host_).frameScheduler();
    const QPointer<vexa_kit::ContextMenuHost> host = host_;
    const auto show = [host, point] {
        // Checked again because the host may have been destroyed or opened in the meantime. The
        // point is mapped only now, so a view that has moved still gets its menu in the right
        // place.
        if (host && !host->isOpen())
            host->trigger(host->mapToScene(point));
    };
    if (frames)
        frames->addPostFrameCallback(host_, show);
    else
        show();
}

void RenewalSessionMenuModel::toggleFromButton()
{
    if (host_)
        toggleAt(QPointF(host_->width(), 32));
}

} // namespace varnel::renewal_app
