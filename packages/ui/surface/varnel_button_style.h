#pragma once
// The application's standard text button: its look as a plain function of height and flags (the
// fixed colours of the application's dark palette), and the style record the kit button it is drawn
// with takes. `VarnelButtonStyle` hands that record to the kit button it is given (`target`).

#include "vexa_core/component/contracts/button/core_button_style.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelButtonInputs {
    double height = 36;
    // Whether the button has a press handler: without one it looks disabled.
    bool enabled = true;
    bool primary = false;
    bool destructive = false;
    bool quiet = false;
    bool menuRow = false;
    bool emptyLabel = false;

    bool operator==(const VarnelButtonInputs&) const = default;
};

struct VarnelButtonLook {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double horizontalPadding MEMBER horizontalPadding)
    Q_PROPERTY(double fontSize MEMBER fontSize)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double seatInset MEMBER seatInset)

public:
    QColor background;
    QColor foreground;
    double radius = 0;
    double horizontalPadding = 0;
    double fontSize = 0;
    // Between the leading view and the label.
    double gap = 0;
    // The label seat's padding at each side.
    double seatInset = 0;

    bool operator==(const VarnelButtonLook&) const = default;
};

VarnelButtonLook resolveVarnelButton(const VarnelButtonInputs& inputs);
// The kit button's record: the look's colours in every state, corners, padding, height and label type.
vexa_core::CoreButtonStyle varnelButtonKitStyle(const VarnelButtonInputs& inputs, const VarnelButtonLook& look);

class VarnelButtonStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY valueChanged)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled WRITE setButtonEnabled NOTIFY valueChanged)
    Q_PROPERTY(bool primary READ primary WRITE setPrimary NOTIFY valueChanged)
    Q_PROPERTY(bool destructive READ destructive WRITE setDestructive NOTIFY valueChanged)
    Q_PROPERTY(bool quiet READ quiet WRITE setQuiet NOTIFY valueChanged)
    Q_PROPERTY(bool menuRow READ menuRow WRITE setMenuRow NOTIFY valueChanged)
    Q_PROPERTY(bool emptyLabel READ emptyLabel WRITE setEmptyLabel NOTIFY valueChanged)
    Q_PROPERTY(varnel::ui::VarnelButtonLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit VarnelButtonStyle(QObject* parent = nullptr);

    double height() const { return inputs_.height; }
    void setHeight(double height) { set(&VarnelButtonInputs::height, height); }
    bool buttonEnabled() const { return inputs_.enabled; }
    void setButtonEnabled(bool on) { set(&VarnelButtonInputs::enabled, on); }
    bool primary() const { return inputs_.primary; }
    void setPrimary(bool on) { set(&VarnelButtonInputs::primary, on); }
    bool destructive() const { return inputs_.destructive; }
    void setDestructive(bool on) { set(&VarnelButtonInputs::destructive, on); }
    bool quiet() const { return inputs_.quiet; }
    void setQuiet(bool on) { set(&VarnelButtonInputs::quiet, on); }
    bool menuRow() const { return inputs_.menuRow; }
    void setMenuRow(bool on) { set(&VarnelButtonInputs::menuRow, on); }
    bool emptyLabel() const { return inputs_.emptyLabel; }
    void setEmptyLabel(bool on) { set(&VarnelButtonInputs::emptyLabel, on); }
    const VarnelButtonLook& value() const { return value_; }
    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    // Whether `view`'s signal `name` has a handler: a button is enabled only when `pressed` has one.
    Q_INVOKABLE bool handles(QObject* view, const QString& name) const;

signals:
    void valueChanged();
    void targetChanged();

private:
    template <class T>
    void set(T VarnelButtonInputs::*field, T value)
    {
        if (inputs_.*field == value)
            return;
        inputs_.*field = value;
        value_ = resolveVarnelButton(inputs_);
        handOver();
        emit valueChanged();
    }
    void handOver();

    VarnelButtonInputs inputs_;
    VarnelButtonLook value_;
    QPointer<QQuickItem> target_;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelButtonLook)
