#pragma once
// How the menu views' hosts fill a floating panel: their Menu component, handed the menu's style,
// the host's close operation and the host's items of the moment, so that a rebuild shows those.

#include "vexa_kit/menu/menu_entry.h"
#include "vexa_kit/popover/popover_overlay.h"

#include "vexa_core/component/contracts/menu/core_menu_style.h"

#include <QList>
#include <functional>

namespace varnel::vexa_kit {

// `owner` guards the two callbacks: once it is gone a build prepares nothing.
PopoverPanelBuilder menuPanelBuilder(QQmlComponent* panel, const vexa_core::CoreMenuStyle& style, QObject* owner,
                                     std::function<QList<MenuItemRecord>()> items, std::function<void()> close);

// Rebuilds the open panel after the current event, never inside the press of one of its own rows.
void rebuildMenuPanelSoon(QObject* owner, PopoverEntryHandle* handle);

} // namespace varnel::vexa_kit
