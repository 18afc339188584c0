/*
 * Works out the role, name and states to announce from what the caller knows. The semantic role is
 * first mapped to a toolkit record; its own role is applied if the precondition holds, and its
 * flags are consulted only when the record names no role.
 */
#include "vexa_kit/semantics/vexa_semantics_style.h"

#include "vexa_kit/convert/core_semantic_role_to_toolkit.h"

namespace varnel::vexa_kit {

namespace {

// Roles the mapped flags stand for, for a node that applies no role of its own.
QAccessible::Role semanticsFlagRoleOf(const ToolkitSemanticRole& mapped)
{
    // The order decides when several flags are set: a record marked both button and link is
    // announced as a button.
    if (mapped.button)
        return QAccessible::Button;
    if (mapped.link)
        return QAccessible::Link;
    if (mapped.image)
        return QAccessible::Graphic;
    if (mapped.slider)
        return QAccessible::Slider;
    if (mapped.header)
        return QAccessible::Heading;
    if (mapped.inMutuallyExclusiveGroup)
        return QAccessible::RadioButton;
    return QAccessible::NoRole;
}

} // namespace

bool isPreconditionMet(SemanticRolePrecondition precondition, const VexaSemanticsInput& input)
{
    switch (precondition) {
    case SemanticRolePrecondition::none: return true;
    case SemanticRolePrecondition::label: return input.label && !input.label->isEmpty();
    // A known state is enough, even false; only an unset one fails.
    case SemanticRolePrecondition::checkedState: return input.checked.has_value();
    // The view has no tap handler, value or range to satisfy these.
    case SemanticRolePrecondition::selectionAndTap:
    case SemanticRolePrecondition::valueRange: return false;
    }
    return false;
}

ResolvedSemantics resolveSemantics(const VexaSemanticsInput& input)
{
    ResolvedSemantics resolved;
    if (input.role)
        resolved.mapped = CoreSemanticRoleToToolkit::toValue(*input.role);
    // Returns before the name and states are filled in, so an excluded node carries only defaults
    // besides its mapped record.
    if (resolved.mapped.excluded) {
        resolved.excluded = true;
        return resolved;
    }
    resolved.container = input.container || resolved.mapped.container;
    if (resolved.mapped.role && isPreconditionMet(resolved.mapped.precondition, input))
        resolved.appliedRole = resolved.mapped.role;
    // A role whose precondition fails is not replaced by what its flags would name.
    if (resolved.appliedRole)
        resolved.accessibleRole = accessibleRoleOf(*resolved.appliedRole);
    else if (!resolved.mapped.role)
        resolved.accessibleRole = semanticsFlagRoleOf(resolved.mapped);
    resolved.name = input.label.value_or(QString());
    const bool checkMenuItem = resolved.appliedRole == ToolkitSemanticsRole::menuItemCheckbox
            || resolved.appliedRole == ToolkitSemanticsRole::menuItemRadio;
    // A known checked state makes any node checkable, so checked = false gives checkable but not
    // checked. An applied check or radio menu item is checkable even without one.
    resolved.checkable = checkMenuItem || input.checked.has_value();
    // Unknown states are announced as false, since the result has no third value.
    resolved.checked = input.checked.value_or(false);
    resolved.selected = input.selected.value_or(false);
    return resolved;
}

} // namespace varnel::vexa_kit
