/*
 * Turns variant, size and an optional style record into one resolved value, from which a per-radio
 * object picks. The setters of RadioDress share one sequence: compare, store, hand over to the
 * container, then signal.
 */
#pragma once
// The radio group's resolved style for QML, in the theme and reduced motion where it is declared; a
// caller's style record comes from C++ (`setStyle`). A radio outside any group declares its own.
// `RadioDress` hands one radio's indicator or card style, for its state, to an outlined container.

#include "vexa_kit/display/display_style.h"
#include "vexa_kit/radio/radio_group_resolver.h"
#include "vexa_kit/surface/outlined_container_look.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class RadioGroupStyle : public DisplayStyleOf<ResolvedRadioGroup> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedRadioGroup value READ value NOTIFY valueChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)

public:
    // Default must stay 0: RadioGroupData starts its variant at 0, so a group without a look
    // counts as not a card.
    enum Variant { Default, Card };
    Q_ENUM(Variant)
    // In the design core's order.
    enum Size { Xs, Sm, Md, Lg, Xl, Xl2 };
    // resolve() casts the number straight to CoreComponentSize, so Md goes over as 2; a size
    // inserted or moved here alone would select a different one there.
    Q_ENUM(Size)

    explicit RadioGroupStyle(QObject* parent = nullptr) : DisplayStyleOf(parent) {}
    Variant variant() const { return variant_; }
    void setVariant(Variant value) { setInput(variant_, value); }
    Size size() const { return size_; }
    void setSize(Size value) { setInput(size_, value); }
    // Passing nullopt withdraws a record set earlier.
    void setStyle(const std::optional<vexa_core::CoreRadioGroupStyle>& style) { update(style_, style); }

signals:
    void inputsChanged();

protected:
    // A class template cannot carry Q_OBJECT, so the signal is declared in this class and the base
    // reaches it through this hook.
    void announceInputs() override { emit inputsChanged(); }
    ResolvedRadioGroup resolve(const ThemeData& theme) const override;

private:
    Variant variant_ = Default;
    Size size_ = Md;
    std::optional<vexa_core::CoreRadioGroupStyle> style_;
};

class RadioDress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::RadioGroupStyle* look READ look WRITE setLook NOTIFY changed)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* container READ container WRITE setContainer NOTIFY changed)
    Q_PROPERTY(bool card READ card WRITE setCard NOTIFY changed)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY changed)
    Q_PROPERTY(bool radioEnabled READ radioEnabled WRITE setRadioEnabled NOTIFY changed)

public:
    using QObject::QObject;
    RadioGroupStyle* look() const { return look_; }
    void setLook(RadioGroupStyle* look);
    OutlinedContainerStyle* container() const { return container_; }
    // set() deduces one T from both arguments, so the raw pointer is wrapped to match the QPointer
    // field.
    void setContainer(OutlinedContainerStyle* container) { set(container_, QPointer(container)); }
    bool card() const { return card_; }
    void setCard(bool on) { set(card_, on); }
    bool selected() const { return selected_; }
    void setSelected(bool on) { set(selected_, on); }
    bool radioEnabled() const { return enabled_; }
    void setRadioEnabled(bool on) { set(enabled_, on); }

signals:
    void changed();

private:
    template <class T>
    void set(T& field, const T& value)
    {
        // An equal value stops here, which also ends QML bindings that write back what they read.
        if (field == value)
            return;
        field = value;
        handOver();
        emit changed();
    }
    void handOver();

    // Neither object is owned; each pointer turns null when its object is destroyed, and
    // handOver() checks for that.
    QPointer<RadioGroupStyle> look_;
    QPointer<OutlinedContainerStyle> container_;
    QMetaObject::Connection lookWatch_;
    bool card_ = false;
    bool selected_ = false;
    bool enabled_ = true;
};

} // namespace varnel::vexa_kit
