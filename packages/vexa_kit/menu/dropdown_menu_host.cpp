/*
 * Opens, closes and rebuilds a menu panel anchored to this item at its bottom start. toggle() and
 * the controller both reach openMenu(), which reports to the controller before showing the panel
 * and then stores the handle that marks the menu as open. An ordinary close ends in the
 * continuation on that handle's future; changing the controller or destroying the host dismisses
 * the panel at once instead.
 */
#include "vexa_kit/menu/dropdown_menu_host.h"

#include "vexa_kit/menu/dropdown_menu_style.h"
#include "vexa_kit/menu/menu_panel.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/popover/placement_ext.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/theme/theme.h"

namespace varnel::vexa_kit {

using vexa_core::CorePopoverPlacement;

DropdownMenuHost::DropdownMenuHost(QQuickItem* parent)
    : QQuickItem(parent)
    , entries_(this, [this] { setItems(entries_.records()); })
    , slot_(this, [this] { close(); }, [this] { openMenu(); })
{
    slot_.take(nullptr);
}

DropdownMenuHost::~DropdownMenuHost()
{
    if (PopoverEntryHandle* open = handle_) {
        // Cleared first, so code run by the dismissal already finds the menu closed.
        handle_ = nullptr;
        open->dismissImmediately();
    }
    slot_.release();
}

void DropdownMenuHost::setItems(const QList<MenuItemRecord>& items)
{
    items_ = items;
    rebuildPanel();
}

void DropdownMenuHost::setController(PopoverController* controller)
{
    if (controller == slot_.external())
        return;
    // Must precede take(): it dismisses a panel opened under the old controller before the slot
    // changes hands.
    releaseController();
    slot_.take(controller);
    emit controllerChanged();
}

void DropdownMenuHost::setPanel(QQmlComponent* panel)
{
    if (panel == panel_)
        return;
    panel_ = panel;
    rebuildPanel();
    emit panelChanged();
}

void DropdownMenuHost::rebuildPanel()
{
    rebuildMenuPanelSoon(this, handle_);
}

void DropdownMenuHost::toggle()
{
    if (handle_)
        close();
    else
        openMenu();
}

void DropdownMenuHost::close()
{
    if (handle_)
        handle_->close();
}

void DropdownMenuHost::openMenu()
{
    // A repeated request while open does nothing, so the stored handle is not overwritten.
    if (handle_ || !slot_.active() || !window())
        return;
    const ResolvedDropdownMenu resolved = resolveDropdownMenu(Theme::of(this), MotionRules::resolveReducedMotion(this));
    slot_.active()->notifyOpenChanged(true);
    // A listener of the report may have closed the controller or taken it away.
    if (!slot_.active() || !slot_.active()->isOpen() || handle_)
        return;

    const CorePopoverPlacement placement = CorePopoverPlacement::bottomStart;
    PopoverShowOptions options;
    options.anchorAlignment = toAnchorAlignment(placement);
    options.offset = toPopoverOffset(placement, resolved.gap);
    options.showDuration = resolved.popup.showDuration;
    options.dismissDuration = resolved.popup.dismissDuration;
    options.fitViewportHeight = true;
    options.follow = false;
    // Reading the items through a callback lets a rebuilt panel pick up records set after opening.
    PopoverPanelBuilder build = menuPanelBuilder(panel_, resolved.menuStyle, this, [this] { return items_; },
                                                 [this] { close(); });

    PopoverEntryHandle* handle = PopoverOverlayHandler::show(toPopoverAlignment(placement), std::move(build), this, options);
    handle_ = handle;
    emit openChanged();
    QPointer<PopoverEntryHandle> opened = handle;
    // Closed the moment closing is asked for, before the exit animation has run.
    handle->future()->then(this, [this, opened] {
        // A handle that was cleared or replaced meanwhile means this opening has already been
        // dealt with, so nothing is reported.
        if (!opened || handle_ != opened)
            return;
        handle_ = nullptr;
        emit openChanged();
        // A listener of openChanged may have removed the controller.
        if (slot_.active())
            slot_.active()->notifyOpenChanged(false);
    });
    // Waits for the animation future, so the handle outlives the exit animation.
    handle->animationFuture()->then(handle, [handle] { handle->deleteLater(); });
}

void DropdownMenuHost::releaseController()
{
    if (PopoverEntryHandle* open = handle_) {
        // Emptying handle_ first makes the continuation in openMenu() return early, leaving the
        // single openChanged to this method.
        handle_ = nullptr;
        open->dismissImmediately();
        open->deleteLater();
        emit openChanged();
    }
    slot_.release();
}

} // namespace varnel::vexa_kit
