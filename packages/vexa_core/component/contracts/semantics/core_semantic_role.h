#pragma once
// The roles components announce to assistive technology. Each role carries how far the toolkit's
// semantics support it; the kit's mapping compares roles directly and does not consult that level.

#include "base/enum_text.h"
#include "vexa_core/component/contracts/semantics/core_semantic_role_support.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreSemanticRole, tabList, tab, tabPanel, dialog, menu, menuBar, menuItem, menuItemCheckbox, menuItemRadio,
            list, listItem, radioGroup, progressBar, table, grid, row, cell, gridCell, columnHeader, main, navigation,
            region, contentInfo, button, link, image, checkbox, radio, toggleSwitch, textbox, slider, separator,
            scrollbar, banner, group, presentation, application, listBox, option, tree, treeItem, toolbar, tooltip,
            comboBox, status, alert)

// The roles stand in blocks by support level, so the level follows from the position.
constexpr CoreSemanticRoleSupport supportOf(CoreSemanticRole role)
{
    if (role < CoreSemanticRole::button)
        return CoreSemanticRoleSupport::mapped;
    if (role < CoreSemanticRole::application)
        return CoreSemanticRoleSupport::flagged;
    if (role < CoreSemanticRole::tooltip)
        return CoreSemanticRoleSupport::absent;
    return CoreSemanticRoleSupport::deferred;
}

} // namespace varnel::vexa_core
