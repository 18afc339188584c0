#pragma once
// The radio group's state and the scope through which its radios find it. The group publishes its
// value, enabled flag, variant and resolved look; a radio's `RadioGroupLink` follows the nearest
// group, takes part only when its value is of the group's kind, and registers its focus node. The
// group keeps those nodes in registration order and moves focus among them with the arrows, wrapping
// at both ends; the radios themselves decide which of them is a Tab stop.

#include "vexa_kit/form/form_value_supplier.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/radio/radio_group_style.h"
#include "vexa_kit/theme/scope_link.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace varnel::vexa_kit {

class RadioGroupScope;

// What a group hands down. The group itself is named so a radio can call it; a changed value,
// enabled flag, variant or look tells the radios.
struct RadioGroupData {
    QPointer<RadioGroupScope> group;
    QVariant value;
    bool enabled = false;
    int variant = 0;
    ResolvedRadioGroup resolved;
    bool operator==(const RadioGroupData&) const = default;
};

struct RadioGroupDataValue {
    using Value = RadioGroupData;
};

class RadioGroupScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool groupEnabled READ groupEnabled WRITE setGroupEnabled NOTIFY groupEnabledChanged)
    Q_PROPERTY(varnel::vexa_kit::RadioGroupStyle* look READ look WRITE setLook NOTIFY lookChanged)

public:
    explicit RadioGroupScope(QQuickItem* parent = nullptr);

    QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    bool groupEnabled() const { return enabled_; }
    void setGroupEnabled(bool on);
    RadioGroupStyle* look() const { return look_; }
    void setLook(RadioGroupStyle* look);

    // Asks the owner to select `value` (`selectRequested`), unless the group is disabled or the value
    // is the one already selected.
    Q_INVOKABLE void select(const QVariant& value);
    void registerFocus(const QVariant& value, FocusNode* node);
    void unregisterFocus(FocusNode* node);
    // Focus to the radio `step` places on from the focused one, or else from the selected one.
    void moveFocus(int step);

    const FormValueSupplier& form() const { return form_; }
    // Whether `view`'s signal with `signature` ("changed(QVariant)") has a handler.
    Q_INVOKABLE static bool handles(QObject* view, const QString& signature);

signals:
    void valueChanged();
    void groupEnabledChanged();
    void lookChanged();
    void selectRequested(const QVariant& value);

protected:
    void componentComplete() override;

private:
    struct Entry {
        QPointer<FocusNode> node;
        QVariant value;
    };
    void publish();

    QVariant value_;
    bool enabled_ = false;
    QPointer<RadioGroupStyle> look_;
    QMetaObject::Connection lookWatch_;
    std::vector<Entry> registry_;
    FormValueSupplier form_;
    ScopePublication<RadioGroupDataValue> published_{this};
};

// One radio's view of its group: whether it is in one, selected, a Tab stop; registers its node,
// selects its value when focus reaches it, and passes the arrows on.
class RadioGroupLink : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant radioValue READ radioValue WRITE setRadioValue NOTIFY radioValueChanged)
    Q_PROPERTY(bool radioEnabled READ radioEnabled WRITE setRadioEnabled NOTIFY radioEnabledChanged)
    Q_PROPERTY(varnel::vexa_kit::FocusNode* focusNode READ focusNode WRITE setFocusNode NOTIFY focusNodeChanged)
    Q_PROPERTY(bool inGroup READ inGroup NOTIFY stateChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY stateChanged)
    Q_PROPERTY(bool enabled READ effectiveEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool tabStop READ tabStop NOTIFY stateChanged)
    Q_PROPERTY(bool card READ card NOTIFY stateChanged)
    Q_PROPERTY(varnel::vexa_kit::RadioGroupStyle* groupLook READ groupLook NOTIFY stateChanged)

public:
    explicit RadioGroupLink(QQuickItem* parent = nullptr);
    ~RadioGroupLink() override;

    QVariant radioValue() const { return radioValue_; }
    void setRadioValue(const QVariant& value);
    bool radioEnabled() const { return radioEnabled_; }
    void setRadioEnabled(bool on);
    FocusNode* focusNode() const { return node_; }
    void setFocusNode(FocusNode* node);

    bool inGroup() const { return group_ != nullptr; }
    bool selected() const;
    bool effectiveEnabled() const;
    bool tabStop() const;
    bool card() const;
    RadioGroupStyle* groupLook() const;

    // Presses select through the group; outside one, or disabled, nothing happens.
    Q_INVOKABLE void select();
    // The arrows: true when the group took the move.
    Q_INVOKABLE bool moveFocus(int step);
    // Keyboard focus reached (or left) the radio: selection follows it, so the arrows and Tab select
    // as they go. Focus from a pointer press does not select; the press does.
    Q_INVOKABLE void keyboardFocusChanged(bool focused);

signals:
    void radioValueChanged();
    void radioEnabledChanged();
    void focusNodeChanged();
    void stateChanged();

protected:
    void componentComplete() override;

private:
    void follow();
    void applyTabStop();
    const RadioGroupData* data() const;

    QVariant radioValue_;
    bool radioEnabled_ = true;
    QPointer<FocusNode> node_;
    QPointer<RadioGroupScope> group_;
    QPointer<ScopeLink<RadioGroupDataValue>> link_;
    QMetaObject::Connection targetWatch_;
    QMetaObject::Connection tabWatch_;
};

// Whether a radio's value is of the group's kind (all numbers are one kind); a group without a
// value takes any radio.
bool radioValueFitsGroup(const QVariant& radioValue, const QVariant& groupValue);

} // namespace varnel::vexa_kit
