/*
 * Drives one popover panel from its trigger, its controller and its ancestors' scrolling. Opening
 * reports to the controller, shows the panel through the overlay engine and keeps the returned
 * handle, which is what counts as open. An ordinary close only asks the handle to close; the
 * continuation on its future then clears the state and reports closed. Replacing the controller or
 * destroying the view skips that wait and removes the panel at once.
 */
#include "vexa_kit/popover/popover_host.h"

#include "base/enum_text.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/popover/placement_ext.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/popover/popover_style.h"
#include "vexa_kit/popup/popup_style.h"
#include "vexa_kit/theme/theme.h"

#include <QSet>

namespace varnel::vexa_kit {

using namespace vexa_core;

// The two lambdas are the handlers the slot attaches to each controller it takes, so a
// controller's show() and close() end in openPanel() and closePanel().
PopoverHost::PopoverHost(QQuickItem* parent)
    : QQuickItem(parent), slot_(this, [this] { closePanel(); }, [this] { openPanel(); })
{
    // With no caller's controller the slot makes its own, so activeController is set from the
    // start.
    slot_.take(nullptr);
}

PopoverHost::~PopoverHost()
{
    // The panel goes with the view at once; the caller's controller is left closed and detached.
    stopListeningToScrolls();
    if (handle_)
        handle_->dismissImmediately();
    handle_ = nullptr;
    // The slot has no destructor that does this, and a caller's controller that outlives the view
    // would keep handlers pointing at it.
    slot_.release();
}

QString PopoverHost::placement() const
{
    return enumName(placement_);
}

void PopoverHost::setPlacement(const QString& placement)
{
    const auto parsed = parseEnum<CorePopoverPlacement>(placement);
    // An unknown name leaves the placement as it was and emits nothing.
    if (!parsed || *parsed == placement_)
        return;
    placement_ = *parsed;
    emit configChanged();
}

void PopoverHost::setTrigger(Trigger trigger)
{
    if (trigger == trigger_)
        return;
    trigger_ = trigger;
    emit configChanged();
}

void PopoverHost::setController(PopoverController* controller)
{
    // Compared with the caller's controller, not the active one, so setting null while the view
    // uses its own keeps that one.
    if (controller == slot_.external())
        return;
    // Must come before take(), which swaps controllers but knows nothing of the open panel.
    releaseController();
    slot_.take(controller);
    emit controllerChanged();
}

void PopoverHost::setModal(bool modal)
{
    if (modal == modal_)
        return;
    modal_ = modal;
    emit configChanged();
}

void PopoverHost::setCloseOnAncestorScroll(bool close)
{
    if (close == closeOnAncestorScroll_)
        return;
    closeOnAncestorScroll_ = close;
    // An open panel follows the change at once; with the flag off this call only drops the old
    // connections.
    if (handle_)
        listenToAncestorScrolls();
    emit configChanged();
}

void PopoverHost::setCollisions(const QVariant& collisions)
{
    if (collisions == collisions_)
        return;
    collisions_ = collisions;
    emit configChanged();
}

QString PopoverHost::widthConstraint() const
{
    return enumName(widthConstraint_);
}

void PopoverHost::setWidthConstraint(const QString& constraint)
{
    const auto parsed = parseEnum<CorePopoverConstraint>(constraint);
    if (!parsed || *parsed == widthConstraint_)
        return;
    widthConstraint_ = *parsed;
    emit configChanged();
}

void PopoverHost::setContent(QQmlComponent* content)
{
    if (content == content_)
        return;
    content_ = content;
    // The panel's builder reads content_ again on each build, so asking for a build is enough to
    // swap the body.
    if (handle_)
        handle_->markNeedsBuild();
    emit contentChanged();
}

void PopoverHost::setPanel(QQmlComponent* panel)
{
    if (panel == panel_)
        return;
    panel_ = panel;
    emit configChanged();
}

QVariant PopoverHost::regionGroup() const
{
    // The object's address in hexadecimal keeps the group distinct among live views, and constant
    // for each: a view at 0x1f0 gets the suffix 1f0.
    return QStringLiteral("varnel.vexa_kit.popover.%1").arg(quintptr(this), 0, 16);
}

bool PopoverHost::expandsTrigger() const
{
    const auto sizing = style_ ? style_->triggerSizing : std::nullopt;
    return sizing.value_or(CorePopoverTriggerSizing::intrinsic) == CorePopoverTriggerSizing::expand;
}

void PopoverHost::setStyle(const std::optional<CorePopoverStyle>& style)
{
    if (style == style_)
        return;
    style_ = style;
    emit configChanged();
}

void PopoverHost::triggerTapped()
{
    if (trigger_ != Trigger::Click)
        return;
    // Goes by the handle and calls the panel methods directly, not through the controller, which
    // learns of the change from their reports.
    if (handle_)
        closePanel();
    else
        openPanel();
}

// Leaves handle_ set; the continuation installed in openPanel() clears it. Until then openPanel()
// returns early, so a second panel cannot overlap the closing one.
void PopoverHost::closePanel()
{
    if (handle_)
        handle_->close();
}

QList<CorePopoverCollision> PopoverHost::collisionSet() const
{
    // Unset means the default pair, while a list without flip, even an empty one, turns flipping
    // off. Unknown names are skipped.
    if (!collisions_.isValid() || collisions_.isNull())
        return {CorePopoverCollision::flip, CorePopoverCollision::shift};
    QList<CorePopoverCollision> set;
    for (const QString& name : collisions_.toStringList())
        if (const auto parsed = parseEnum<CorePopoverCollision>(name))
            set.append(*parsed);
    return set;
}

void PopoverHost::openPanel()
{
    if (handle_ || !slot_.active())
        return;
    const ResolvedPopover resolved = resolvePopover(Theme::of(this), MotionRules::resolveReducedMotion(this), style_);
    // Shifting back inside the margins always happens; only a flip can be left out.
    const bool flips = collisionSet().contains(CorePopoverCollision::flip);
    // Reported before the panel exists, and listeners run inside this call, so the state is
    // checked again after it.
    slot_.active()->notifyOpenChanged(true);
    // A listener of the report may have closed the view's controller or taken it away.
    if (!slot_.active() || !slot_.active()->isOpen() || handle_)
        return;

    PopoverShowOptions options;
    // For bottomStart with a gap of 8, the anchor's point is (-1, 1), the panel's is (-1, -1) and
    // the offset is (0, 8): left edges line up and the panel's top sits 8 below the anchor's
    // bottom.
    options.anchorAlignment = toAnchorAlignment(placement_);
    options.allowInvertHorizontal = flips;
    options.allowInvertVertical = flips;
    options.consumeOutsideTaps = true;
    options.dismissBackdropFocus = true;
    options.dismissDuration = resolved.dismissDuration;
    options.showDuration = resolved.showDuration;
    options.margin = resolved.margin;
    options.modal = modal_;
    options.morph = true;
    options.morphPanelStyle = resolved.panelStyle;
    options.offset = toPopoverOffset(placement_, resolved.gap);
    options.regionGroupId = regionGroup();
    options.widthConstraint = widthConstraint_;
    // The content is read at every build, so a rebuild shows the content of the moment.
    QPointer<PopoverHost> self = this;
    const CorePopupStyle panelStyle = resolved.panelStyle;
    // The builder holds the view through a QPointer, so a build after the view is gone gets a null
    // body. The style is a copy taken at opening, so later setStyle() calls do not reach this
    // panel's builds.
    PopoverPanelBuilder build = popoverComponentBuilder(panel_, [self, panelStyle](QQuickItem* made) {
        made->setProperty("body", QVariant::fromValue(self ? self->content_.data() : nullptr));
        if (auto* style = made->findChild<PopupStyle*>())
            style->setStyle(panelStyle);
    });

    PopoverEntryHandle* handle = PopoverOverlayHandler::show(toPopoverAlignment(placement_), std::move(build), this, options);
    // Set before openChanged, whose listeners read isOpen() from it.
    handle_ = handle;
    emit openChanged();
    listenToAncestorScrolls();
    QPointer<PopoverEntryHandle> opened = handle;
    handle->future()->then(this, [this, opened] {
        // This runs later from the event loop, when releaseController() may have cleared the
        // handle or another panel may have opened. Without the check, the old panel's end would
        // mark the newer one closed.
        if (!opened || handle_ != opened)
            return;
        stopListeningToScrolls();
        handle_ = nullptr;
        emit openChanged();
        if (slot_.active())
            slot_.active()->notifyOpenChanged(false);
    });
    // The handle is the view's own: nobody else reads it once its panel is gone.
    handle->animationFuture()->then(handle, [handle] { handle->deleteLater(); });
}

void PopoverHost::releaseController()
{
    if (PopoverEntryHandle* open = handle_) {
        // Cleared before the dismissal, so the future's queued continuation no longer matches and
        // does not report closed a second time.
        handle_ = nullptr;
        stopListeningToScrolls();
        open->dismissImmediately();
        open->deleteLater();
        emit openChanged();
    }
    // Runs after the panel is gone, since releasing reports closed to listeners.
    slot_.release();
}

void PopoverHost::listenToAncestorScrolls()
{
    stopListeningToScrolls();
    if (!closeOnAncestorScroll_)
        return;
    QSet<QQuickItem*> listened;
    for (QQuickItem* at = parentItem(); at; at = at->parentItem()) {
        // Matched by class name because QQuickFlickable is a private Qt class; ListView and
        // GridView inherit from it and match too.
        if (!at->inherits("QQuickFlickable") || listened.contains(at))
            continue;
        listened.insert(at);
        // The string form of connect is needed without that class's header, and it is why
        // closePanel() is declared a slot.
        scrolls_.append(connect(at, SIGNAL(contentXChanged()), this, SLOT(closePanel())));
        scrolls_.append(connect(at, SIGNAL(contentYChanged()), this, SLOT(closePanel())));
    }
}

void PopoverHost::stopListeningToScrolls()
{
    // The list is emptied as it is read, so calling this again with nothing connected is harmless.
    for (const QMetaObject::Connection& connection : std::exchange(scrolls_, {}))
        disconnect(connection);
}

} // namespace varnel::vexa_kit
