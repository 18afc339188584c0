#pragma once
// One entry of a menu, context menu, dropdown or the Select's option list. `Visual` is the kit's
// view type, so the design core does not depend on the toolkit. Entries hold callbacks and are
// compared by identity only, so they have no equality.
//
// A `checkbox` entry reports the negation of `checked` through `onChanged`, a `radio` entry reports
// true; an `action` entry without `onSelected` is inert. A non-empty `children` list is a submenu.

#include "vexa_core/component/contracts/menu/core_menu_item_kind.h"
#include "vexa_core/component/contracts/menu/core_menu_item_tone.h"
#include "vexa_core/component/contracts/menu/core_menu_radio_mark.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::vexa_core {

template <class Visual>
struct CoreMenuItem {
    QString label;
    CoreMenuItemKind kind = CoreMenuItemKind::action;
    std::optional<QString> description = std::nullopt;
    CoreMenuItemTone tone = CoreMenuItemTone::neutral;
    std::optional<Visual> icon = std::nullopt;
    // Drawn at the end of the row, for example a shortcut hint.
    std::optional<Visual> trailing = std::nullopt;
    QList<CoreMenuItem> children = {};
    std::function<void()> onSelected = {};
    std::function<void(bool)> onChanged = {};
    bool selected = false;
    bool checked = false;
    bool radioSelected = false;
    CoreMenuRadioMark radioMark = CoreMenuRadioMark::check;
    bool disabled = false;
};

} // namespace varnel::vexa_core
