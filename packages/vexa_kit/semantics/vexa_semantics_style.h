#pragma once
// What a semantics view tells assistive technology: the role Qt announces (applied only when the
// role's precondition holds), the name, and the states the caller knows. Qt 6.4 names no landmarks,
// tab panels or check and radio menu items; accessibleRoleOf stands in (a landmark is a section
// named by its label, and the two menu items are checkable menu items).

#include "vexa_core/component/contracts/semantics/core_semantic_role.h"
#include "vexa_kit/convert/toolkit_semantic_role.h"

#include <QAccessible>
#include <QString>
#include <optional>

namespace varnel::vexa_kit {

struct VexaSemanticsInput {
    std::optional<vexa_core::CoreSemanticRole> role;
    std::optional<QString> label;
    std::optional<bool> selected;
    std::optional<bool> expanded;
    std::optional<bool> checked;
    std::optional<bool> enabled;
    bool container = false;
};

struct ResolvedSemantics {
    // The mapped record; the neutral one without a role or mapping.
    ToolkitSemanticRole mapped;
    // The mapped role when its precondition holds.
    std::optional<ToolkitSemanticsRole> appliedRole;
    // What Qt announces: the applied role's, else the nearest a mapped flag names, else none.
    QAccessible::Role accessibleRole = QAccessible::NoRole;
    QString name;
    bool container = false;
    bool checkable = false;
    bool checked = false;
    bool selected = false;
    // The node and its children are left out of the tree (the presentation role).
    bool excluded = false;

    bool operator==(const ResolvedSemantics&) const = default;
};

bool isPreconditionMet(SemanticRolePrecondition precondition, const VexaSemanticsInput& input);
ResolvedSemantics resolveSemantics(const VexaSemanticsInput& input);

} // namespace varnel::vexa_kit
