/*
 * Translates core roles in two separate steps. `toValue` picks a kit role, flags and a
 * precondition; `accessibleRoleOf` maps a kit role, where there is one, to the role Qt announces.
 * So `tabList` becomes `tabBar` and then PageTabList, while `button` yields just a flag and has no
 * kit role to pass on. Neither step checks a precondition: it is handed on as data for the code
 * that applies the role.
 */
#include "vexa_kit/convert/core_semantic_role_to_toolkit.h"

namespace varnel::vexa_kit {

using vexa_core::CoreSemanticRole;
using Precondition = SemanticRolePrecondition;
using Role = ToolkitSemanticsRole;

namespace {

// Serves the mappings that name a role. Flags stay false, and without a second argument the role
// carries no condition.
ToolkitSemanticRole withRole(Role role, Precondition precondition = Precondition::none)
{
    return ToolkitSemanticRole{.role = role, .precondition = precondition};
}

} // namespace

QAccessible::Role accessibleRoleOf(ToolkitSemanticsRole role)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a role that was added to the enum but not here.
    switch (role) {
    case Role::tabBar: return QAccessible::PageTabList;
    case Role::tab: return QAccessible::PageTab;
    case Role::tabPanel: return QAccessible::PropertyPage;
    case Role::dialog: return QAccessible::Dialog;
    case Role::menu: return QAccessible::PopupMenu;
    case Role::menuBar: return QAccessible::MenuBar;
    case Role::menuItem:
    case Role::menuItemCheckbox:
    case Role::menuItemRadio: return QAccessible::MenuItem;
    case Role::list: return QAccessible::List;
    case Role::listItem: return QAccessible::ListItem;
    case Role::radioGroup: return QAccessible::Grouping;
    case Role::progressBar: return QAccessible::ProgressBar;
    case Role::table: return QAccessible::Table;
    case Role::row: return QAccessible::Row;
    case Role::cell: return QAccessible::Cell;
    case Role::columnHeader: return QAccessible::ColumnHeader;
    // Several kit roles share one Qt role, so the result cannot be mapped back: a main landmark
    // and a region both come out as Section.
    case Role::main:
    case Role::navigation:
    case Role::region: return QAccessible::Section;
    case Role::contentInfo: return QAccessible::Footer;
    }
    // A value that matches no case, such as an integer cast to the enum, ends here.
    return QAccessible::NoRole;
}

ToolkitSemanticRole CoreSemanticRoleToToolkit::toValue(CoreSemanticRole role)
{
    switch (role) {
    case CoreSemanticRole::tabList: return withRole(Role::tabBar);
    case CoreSemanticRole::tab: return withRole(Role::tab, Precondition::selectionAndTap);
    case CoreSemanticRole::tabPanel: return withRole(Role::tabPanel);
    case CoreSemanticRole::dialog: return withRole(Role::dialog);
    case CoreSemanticRole::menu: return withRole(Role::menu);
    case CoreSemanticRole::menuBar: return withRole(Role::menuBar);
    case CoreSemanticRole::menuItem: return withRole(Role::menuItem);
    case CoreSemanticRole::menuItemCheckbox: return withRole(Role::menuItemCheckbox, Precondition::checkedState);
    // The helper sets no flags, so the group flag is added afterwards. The braces limit the local
    // variable to this case; without them the later cases would jump past its initialisation,
    // which C++ forbids.
    case CoreSemanticRole::menuItemRadio: {
        ToolkitSemanticRole mapped = withRole(Role::menuItemRadio, Precondition::checkedState);
        mapped.inMutuallyExclusiveGroup = true;
        return mapped;
    }
    case CoreSemanticRole::list: return withRole(Role::list);
    case CoreSemanticRole::listItem: return withRole(Role::listItem);
    case CoreSemanticRole::radioGroup: return withRole(Role::radioGroup);
    case CoreSemanticRole::progressBar: return withRole(Role::progressBar, Precondition::valueRange);
    case CoreSemanticRole::table:
    case CoreSemanticRole::grid: return withRole(Role::table);
    case CoreSemanticRole::row: return withRole(Role::row);
    case CoreSemanticRole::cell:
    case CoreSemanticRole::gridCell: return withRole(Role::cell);
    case CoreSemanticRole::columnHeader: return withRole(Role::columnHeader);
    case CoreSemanticRole::main: return withRole(Role::main, Precondition::label);
    case CoreSemanticRole::navigation: return withRole(Role::navigation, Precondition::label);
    case CoreSemanticRole::region: return withRole(Role::region, Precondition::label);
    case CoreSemanticRole::contentInfo: return withRole(Role::contentInfo, Precondition::label);
    // From here on no kit role is set and a flag carries the meaning; the precondition stays
    // `none`.
    case CoreSemanticRole::button: return {.role = std::nullopt, .button = true};
    case CoreSemanticRole::link: return {.role = std::nullopt, .link = true};
    case CoreSemanticRole::image: return {.role = std::nullopt, .image = true};
    // These three share the slider flag, so the result does not tell them apart.
    case CoreSemanticRole::slider:
    case CoreSemanticRole::separator:
    case CoreSemanticRole::scrollbar: return {.role = std::nullopt, .slider = true};
    case CoreSemanticRole::banner: return {.role = std::nullopt, .header = true};
    case CoreSemanticRole::group: return {.role = std::nullopt, .container = true};
    case CoreSemanticRole::presentation: return {.role = std::nullopt, .excluded = true};
    // Unlike `menuItemRadio`, a plain radio gets neither a role nor the checked-state
    // precondition, just the group flag.
    case CoreSemanticRole::radio: return {.role = std::nullopt, .inMutuallyExclusiveGroup = true};
    case CoreSemanticRole::status:
    case CoreSemanticRole::alert: return {.role = std::nullopt, .liveRegion = true};
    // The result for these equals a default-constructed value: no role, no flag, no precondition.
    case CoreSemanticRole::checkbox:
    case CoreSemanticRole::toggleSwitch:
    case CoreSemanticRole::textbox:
    case CoreSemanticRole::application:
    case CoreSemanticRole::listBox:
    case CoreSemanticRole::option:
    case CoreSemanticRole::tree:
    case CoreSemanticRole::treeItem:
    case CoreSemanticRole::toolbar:
    case CoreSemanticRole::tooltip:
    case CoreSemanticRole::comboBox: return {};
    }
    return {};
}

} // namespace varnel::vexa_kit
