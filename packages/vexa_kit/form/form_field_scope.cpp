/*
 * Finds the form-field scopes above a control and passes on their changes. A FormFieldLink opens
 * one scope link for each kind of scope and joins both change signals into dependenciesChanged(),
 * after which the control asks again through handle() and reportsToFormField().
 */
#include "vexa_kit/form/form_field_scope.h"

namespace varnel::vexa_kit {

FormFieldHandleScope::FormFieldHandleScope(QQuickItem* parent) : QQuickItem(parent) {}

std::shared_ptr<const FormFieldHandle> FormFieldHandleScope::maybeOf(QQuickItem* item)
{
    // Null has two causes here: no scope above the item, or a nearest scope that publishes a null
    // handle and so hides those further up.
    auto* publication = ScopePublication<FormFieldHandleValue>::nearest(item);
    return publication ? publication->value() : nullptr;
}

FormFieldScope::FormFieldScope(QQuickItem* parent) : QQuickItem(parent) {}

FormFieldScope* FormFieldScope::maybeOf(QQuickItem*)
{
    return nullptr;
}

FormFieldLink::FormFieldLink(QQuickItem* control)
    : QObject(control), control_(control), handle_(ScopeLink<FormFieldHandleValue>::at(control)),
      scope_(ScopeLink<FormFieldScopeValue>::at(control))
{
    if (handle_)
        connect(handle_, &ScopeLinkBase::changed, this, &FormFieldLink::dependenciesChanged);
    if (scope_)
        connect(scope_, &ScopeLinkBase::changed, this, &FormFieldLink::dependenciesChanged);
}

std::shared_ptr<const FormFieldHandle> FormFieldLink::handle() const
{
    return handle_ ? handle_->value() : nullptr;
}

bool FormFieldLink::reportsToFormField() const
{
    return FormFieldScope::maybeOf(control_) != nullptr;
}

} // namespace varnel::vexa_kit
