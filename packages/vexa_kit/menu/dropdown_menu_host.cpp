#include "vexa_kit/menu/dropdown_menu_host.h"

#include "vexa_kit/menu/dropdown_menu_style.h"
#include "vexa_kit/menu/menu_state.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/popover/placement_ext.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/theme/theme.h"

namespace varnel::vexa_kit {

using vexa_core::CorePopoverPlacement;

DropdownMenuHost::DropdownMenuHost(QQuickItem* parent)
    : QQuickItem(parent), entries_(this, [this] { setItems(entries_.records()); })
{
    takeController(nullptr);
}

DropdownMenuHost::~DropdownMenuHost()
{
    if (PopoverEntryHandle* open = handle_) {
        handle_ = nullptr;
        open->dismissImmediately();
    }
    if (controller_) {
        controller_->detachHandlers();
        controller_->notifyOpenChanged(false);
        if (ownsController_)
            controller_->dispose();
    }
}

void DropdownMenuHost::setItems(const QList<MenuItemRecord>& items)
{
    items_ = items;
    rebuildPanel();
}

void DropdownMenuHost::setController(PopoverController* controller)
{
    if (controller == external_)
        return;
    external_ = controller;
    takeController(controller);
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
    // Not inside the press of a row of the panel being rebuilt: after the current event.
    if (!handle_)
        return;
    QPointer<PopoverEntryHandle> open = handle_;
    QMetaObject::invokeMethod(this, [open] {
        if (open)
            open->markNeedsBuild();
    }, Qt::QueuedConnection);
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
    if (handle_ || !controller_ || !window())
        return;
    const ResolvedDropdownMenu resolved = resolveDropdownMenu(Theme::of(this), MotionRules::resolveReducedMotion(this));
    controller_->notifyOpenChanged(true);
    // A listener of the report may have closed the controller or taken it away.
    if (!controller_ || !controller_->isOpen() || handle_)
        return;

    const CorePopoverPlacement placement = CorePopoverPlacement::bottomStart;
    PopoverShowOptions options;
    options.anchorAlignment = toAnchorAlignment(placement);
    options.offset = toPopoverOffset(placement, resolved.gap);
    options.showDuration = resolved.popup.showDuration;
    options.dismissDuration = resolved.popup.dismissDuration;
    options.fitViewportHeight = true;
    options.follow = false;
    QPointer<DropdownMenuHost> self = this;
    const vexa_core::CoreMenuStyle menuStyle = resolved.menuStyle;
    // The items are read at every build, so a rebuild shows those of the moment.
    PopoverPanelBuilder build = popoverComponentBuilder(panel_, [self, menuStyle](QQuickItem* made) {
        auto* state = made->findChild<MenuState*>(QStringLiteral("varnel.vexa_kit.menu.state"));
        if (!self || !state)
            return;
        state->setStyle(menuStyle);
        state->setOnClose([self] {
            if (self)
                self->close();
        });
        state->setItems(self->items_);
    });

    PopoverEntryHandle* handle = PopoverOverlayHandler::show(toPopoverAlignment(placement), std::move(build), this, options);
    handle_ = handle;
    emit openChanged();
    QPointer<PopoverEntryHandle> opened = handle;
    // Closed the moment closing is asked for, before the exit animation has run.
    handle->future()->then(this, [this, opened] {
        if (!opened || handle_ != opened)
            return;
        handle_ = nullptr;
        emit openChanged();
        if (controller_)
            controller_->notifyOpenChanged(false);
    });
    handle->animationFuture()->then(handle, [handle] { handle->deleteLater(); });
}

void DropdownMenuHost::takeController(PopoverController* external)
{
    releaseController();
    if (external) {
        controller_ = external;
        ownsController_ = false;
    } else {
        controller_ = new PopoverController(this);
        ownsController_ = true;
    }
    controller_->attachHandlers([this] { close(); }, [this] { openMenu(); });
    emit controllerChanged();
}

void DropdownMenuHost::releaseController()
{
    if (PopoverEntryHandle* open = handle_) {
        handle_ = nullptr;
        open->dismissImmediately();
        open->deleteLater();
        emit openChanged();
    }
    if (!controller_)
        return;
    controller_->detachHandlers();
    controller_->notifyOpenChanged(false);
    if (ownsController_) {
        controller_->dispose();
        controller_->deleteLater();
    }
    controller_ = nullptr;
    ownsController_ = false;
}

} // namespace varnel::vexa_kit
