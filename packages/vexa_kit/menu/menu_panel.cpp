/*
 * Connects a floating panel to its host: the builder finds the menu state inside the freshly made
 * item and fills it, and a rebuild is asked for through the event queue.
 */
#include "vexa_kit/menu/menu_panel.h"

#include "vexa_kit/menu/menu_state.h"

#include <QPointer>
#include <QQuickItem>

namespace varnel::vexa_kit {

PopoverPanelBuilder menuPanelBuilder(QQmlComponent* panel, const vexa_core::CoreMenuStyle& style, QObject* owner,
                                     std::function<QList<MenuItemRecord>()> items, std::function<void()> close)
{
    // Both lambdas hold this guard instead of the raw owner, since the panel may outlive it.
    QPointer<QObject> guard = owner;
    return popoverComponentBuilder(panel, [guard, style, items = std::move(items), close = std::move(close)](QQuickItem* made) {
        auto* state = made->findChild<MenuState*>(QStringLiteral("varnel.vexa_kit.menu.state"));
        if (!guard || !state)
            return;
        state->setStyle(style);
        state->setOnClose([guard, close] {
            if (guard)
                close();
        });
        state->setItems(items());
    });
}

void rebuildMenuPanelSoon(QObject* owner, PopoverEntryHandle* handle)
{
    if (!handle)
        return;
    QPointer<PopoverEntryHandle> open = handle;
    // With `owner` as context, Qt drops the queued call if the owner is destroyed first; the
    // handle needs its own check.
    QMetaObject::invokeMethod(owner, [open] {
        if (open)
            open->markNeedsBuild();
    }, Qt::QueuedConnection);
}

} // namespace varnel::vexa_kit
