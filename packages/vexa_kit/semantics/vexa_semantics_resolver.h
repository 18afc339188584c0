#pragma once
// The C++ half of the semantics view (qml/VexaSemantics.qml): the caller's role, label and states
// in, the resolved semantics out, which the QML half binds to Qt's `Accessible` attached
// properties. Unset states (`undefined`) stay unknown; `role` is a design-core role name ("main",
// "menuItemCheckbox" …). The enabled state is `enabledState`, as the view's `enabled` is Item's
// input switch.

#include "vexa_kit/semantics/vexa_semantics_style.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct SemanticsLook {
    Q_GADGET
    Q_PROPERTY(int role MEMBER role)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool checkable MEMBER checkable)
    Q_PROPERTY(bool checked MEMBER checked)
    Q_PROPERTY(bool selected MEMBER selected)
    Q_PROPERTY(bool excluded MEMBER excluded)

public:
    int role = QAccessible::NoRole;
    QString name;
    bool checkable = false;
    bool checked = false;
    bool selected = false;
    bool excluded = false;

    bool operator==(const SemanticsLook&) const = default;
};

class VexaSemanticsResolver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY inputChanged)
    Q_PROPERTY(QVariant label READ label WRITE setLabel NOTIFY inputChanged)
    Q_PROPERTY(QVariant selected READ selected WRITE setSelected NOTIFY inputChanged)
    Q_PROPERTY(QVariant expanded READ expanded WRITE setExpanded NOTIFY inputChanged)
    Q_PROPERTY(QVariant checked READ checked WRITE setChecked NOTIFY inputChanged)
    Q_PROPERTY(QVariant enabledState READ enabledState WRITE setEnabledState NOTIFY inputChanged)
    Q_PROPERTY(bool container READ container WRITE setContainer NOTIFY inputChanged)
    Q_PROPERTY(bool explicitChildNodes READ explicitChildNodes WRITE setExplicitChildNodes NOTIFY inputChanged)
    Q_PROPERTY(varnel::vexa_kit::SemanticsLook value READ value NOTIFY valueChanged)

public:
    explicit VexaSemanticsResolver(QObject* parent = nullptr);

    QString role() const { return role_; }
    void setRole(const QString& role);
    QVariant label() const { return optionalVariant(input_.label); }
    void setLabel(const QVariant& label);
    QVariant selected() const { return optionalVariant(input_.selected); }
    void setSelected(const QVariant& value) { setFlag(input_.selected, value); }
    QVariant expanded() const { return optionalVariant(input_.expanded); }
    void setExpanded(const QVariant& value) { setFlag(input_.expanded, value); }
    QVariant checked() const { return optionalVariant(input_.checked); }
    void setChecked(const QVariant& value) { setFlag(input_.checked, value); }
    QVariant enabledState() const { return optionalVariant(input_.enabled); }
    void setEnabledState(const QVariant& value) { setFlag(input_.enabled, value); }
    bool container() const { return input_.container; }
    void setContainer(bool container);
    bool explicitChildNodes() const { return explicitChildNodes_; }
    void setExplicitChildNodes(bool value);

    const ResolvedSemantics& resolved() const { return resolved_; }
    SemanticsLook value() const;

signals:
    void inputChanged();
    void valueChanged();

private:
    template <class T>
    static QVariant optionalVariant(const std::optional<T>& value)
    {
        return value ? QVariant::fromValue(*value) : QVariant();
    }
    void setFlag(std::optional<bool>& flag, const QVariant& value);
    void reresolve();

    QString role_;
    VexaSemanticsInput input_;
    // Qt keeps every accessible child in the tree; the flag is kept for callers and changes nothing.
    bool explicitChildNodes_ = false;
    ResolvedSemantics resolved_;
};

} // namespace varnel::vexa_kit
