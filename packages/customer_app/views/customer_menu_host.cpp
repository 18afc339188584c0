/*
 * Opens and closes a popover menu, using the handle of the shown panel as the one record of
 * whether it is open. Toggling resolves the kit's style, lets the subclass place the panel, shows
 * it and stores the handle. When the popover's future completes, the handle is cleared and the
 * change announced.
 */
#include "customer_app/views/customer_menu_host.h"

#include "vexa_kit/menu/context_menu_style.h"
#include "vexa_kit/menu/menu_panel.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/theme/theme.h"

namespace varnel::customer_app {

CustomerMenuHost::CustomerMenuHost(QQuickItem* parent) : QQuickItem(parent), entries_(this, [this] { items_ = entries_.records(); }) {}

CustomerMenuHost::~CustomerMenuHost()
{
    // The member is cleared before the dismissal, so a completion handler that runs now finds no
    // match and emits nothing from a host being destroyed.
    if (vexa_kit::PopoverEntryHandle* open = handle_) {
        handle_ = nullptr;
        open->dismissImmediately();
    }
}

void CustomerMenuHost::setPanel(QQmlComponent* panel)
{
    if (panel_ == panel)
        return;
    panel_ = panel;
    emit panelChanged();
}

void CustomerMenuHost::close()
{
    if (handle_)
        handle_->close();
}

void CustomerMenuHost::toggle(QQuickItem* trigger)
{
    if (handle_) {
        close();
        return;
    }
    if (!trigger || !window() || !panel_)
        return;
    const vexa_kit::ResolvedContextMenu resolved =
        vexa_kit::resolveContextMenu(vexa_kit::Theme::of(this), vexa_kit::MotionRules::resolveReducedMotion(this));
    vexa_kit::PopoverShowOptions options;
    options.showDuration = resolved.popup.showDuration;
    options.dismissDuration = resolved.popup.dismissDuration;
    vexa_core::CoreMenuStyle style = resolved.menuStyle;
    // Has to come before the panel is built and shown, because the subclass may change both the
    // options and the style those calls take.
    const Placement placement = place(trigger, options, style);
    vexa_kit::PopoverPanelBuilder build = vexa_kit::menuPanelBuilder(panel_, style, this, [this] { return items_; },
                                                                     [this] { close(); });
    vexa_kit::PopoverEntryHandle* handle =
        vexa_kit::PopoverOverlayHandler::show(placement.alignment, std::move(build), placement.anchor, options);
    handle_ = handle;
    emit openChanged();
    QPointer<vexa_kit::PopoverEntryHandle> opened = handle;
    handle->future()->then(this, [this, opened] {
        // Compares with the handle this call opened, so a late completion cannot clear the handle
        // of a menu opened since.
        if (!opened || handle_ != opened)
            return;
        handle_ = nullptr;
        emit openChanged();
    });
    // Deletion waits for the animation's own future, separate from the one that clears the open
    // state.
    handle->animationFuture()->then(handle, [handle] { handle->deleteLater(); });
}

} // namespace varnel::customer_app
