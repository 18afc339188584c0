#pragma once
// The lookups a form control makes for an enclosing form field, and the scopes they look for.
//
// `FormFieldHandleScope` hands a `FormFieldHandle` to its subtree; a composite control (the select's
// trigger, the colour picker's hex input, the palette's search field) puts one with no handle round
// its inner text field, so the inner field never takes an outer field's handle for its own.
// `FormFieldScope` stands for an enclosing form field; its lookup follows the nearest one and gives
// none, because no form in this system reads what the controls report. `FormFieldLink` is a
// control's view of both: it says when either scope above the control changes.

#include "vexa_kit/theme/scope_link.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::vexa_kit {

// What an enclosing form field would hand its controls. Nothing in this system makes one.
class FormFieldHandle {
public:
    virtual ~FormFieldHandle() = default;
};

struct FormFieldHandleValue {
    using Value = std::shared_ptr<const FormFieldHandle>;
};

class FormFieldHandleScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FormFieldHandleScope(QQuickItem* parent = nullptr);

    // None (the shielding scope) until a form field gives one.
    void setHandle(std::shared_ptr<const FormFieldHandle> handle) { published_.set(std::move(handle)); }
    // The handle of the nearest scope above `item`; none without one or under a shielding scope.
    static std::shared_ptr<const FormFieldHandle> maybeOf(QQuickItem* item);

private:
    ScopePublication<FormFieldHandleValue> published_{this, nullptr};
};

class FormFieldScope;

struct FormFieldScopeValue {
    using Value = const FormFieldScope*;
};

class FormFieldScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FormFieldScope(QQuickItem* parent = nullptr);

    // Always none: no form field of this system takes reports.
    static FormFieldScope* maybeOf(QQuickItem* item);

private:
    ScopePublication<FormFieldScopeValue> published_{this, this};
};

class FormFieldLink : public QObject {
    Q_OBJECT

public:
    // Follows the scopes above `control` (the control's QObject parent when it is an item).
    explicit FormFieldLink(QQuickItem* control);

    std::shared_ptr<const FormFieldHandle> handle() const;
    // Whether the control reports to an enclosing form field: never, here.
    bool reportsToFormField() const;

signals:
    // A scope above the control changed; the control runs its lookups again.
    void dependenciesChanged();

private:
    QPointer<QQuickItem> control_;
    QPointer<ScopeLink<FormFieldHandleValue>> handle_;
    QPointer<ScopeLink<FormFieldScopeValue>> scope_;
};

} // namespace varnel::vexa_kit
