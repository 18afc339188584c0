#pragma once
// How the semantics view presents one design-core role: an optional semantics role, the flags it
// sets, and what must hold before the role may be applied.

#include "base/enum_text.h"

#include <QAccessible>
#include <optional>

namespace varnel::vexa_kit {

VARNEL_ENUM(SemanticRolePrecondition, none, label, selectionAndTap, checkedState, valueRange)

VARNEL_ENUM(ToolkitSemanticsRole, tabBar, tab, tabPanel, dialog, menu, menuBar, menuItem, menuItemCheckbox,
            menuItemRadio, list, listItem, radioGroup, progressBar, table, row, cell, columnHeader, main, navigation,
            region, contentInfo)

// The accessibility role Qt announces for a semantics role. Check and radio menu items are menu
// items whose checked state tells them apart; landmarks are sections (the content information
// landmark a footer).
QAccessible::Role accessibleRoleOf(ToolkitSemanticsRole role);

struct ToolkitSemanticRole {
    std::optional<ToolkitSemanticsRole> role;
    bool button = false;
    bool link = false;
    bool image = false;
    bool slider = false;
    bool header = false;
    bool liveRegion = false;
    bool inMutuallyExclusiveGroup = false;
    bool container = false;
    bool excluded = false;
    SemanticRolePrecondition precondition = SemanticRolePrecondition::none;

    bool operator==(const ToolkitSemanticRole&) const = default;
};

} // namespace varnel::vexa_kit
