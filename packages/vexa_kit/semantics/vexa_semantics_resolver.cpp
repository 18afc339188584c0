/*
 * Collects the semantics inputs set from QML and resolves them again whenever one that matters
 * changes. Setters store into one input record and then call reresolve(), which keeps the result
 * for value() to hand out in a form QML can bind to.
 */
#include "vexa_kit/semantics/vexa_semantics_resolver.h"

#include <QQmlInfo>

namespace varnel::vexa_kit {

VexaSemanticsResolver::VexaSemanticsResolver(QObject* parent) : QObject(parent) {}

void VexaSemanticsResolver::setRole(const QString& role)
{
    if (role == role_)
        return;
    role_ = role;
    // An unknown name resolves like no role at all, but the name itself is kept, so setting it
    // again does not repeat the warning.
    input_.role = role.isEmpty() ? std::nullopt : varnel::parseEnum<vexa_core::CoreSemanticRole>(role);
    if (!role.isEmpty() && !input_.role)
        qmlWarning(this) << "Unknown semantic role: " << role;
    reresolve();
}

void VexaSemanticsResolver::setLabel(const QVariant& label)
{
    // Undefined and null clear the label, while an empty string is kept as a label that is set.
    const std::optional<QString> next = label.isValid() && !label.isNull() ? std::optional(label.toString()) : std::nullopt;
    if (next == input_.label)
        return;
    input_.label = next;
    reresolve();
}

// The flag must be a field of the input record, as that is what reresolve() reads.
void VexaSemanticsResolver::setFlag(std::optional<bool>& flag, const QVariant& value)
{
    const std::optional<bool> next = value.isValid() && !value.isNull() ? std::optional(value.toBool()) : std::nullopt;
    if (next == flag)
        return;
    flag = next;
    reresolve();
}

void VexaSemanticsResolver::setContainer(bool container)
{
    if (container == input_.container)
        return;
    input_.container = container;
    reresolve();
}

void VexaSemanticsResolver::setExplicitChildNodes(bool value)
{
    if (value == explicitChildNodes_)
        return;
    explicitChildNodes_ = value;
    emit inputChanged();
}

SemanticsLook VexaSemanticsResolver::value() const
{
    return SemanticsLook{
        .role = int(resolved_.accessibleRole),
        .name = resolved_.name,
        .checkable = resolved_.checkable,
        .checked = resolved_.checked,
        .selected = resolved_.selected,
        .excluded = resolved_.excluded,
    };
}

void VexaSemanticsResolver::reresolve()
{
    emit inputChanged();
    const ResolvedSemantics next = resolveSemantics(input_);
    // Bindings on the value are left alone when the new input resolves to the same result.
    if (next == resolved_)
        return;
    resolved_ = next;
    emit valueChanged();
}

} // namespace varnel::vexa_kit
