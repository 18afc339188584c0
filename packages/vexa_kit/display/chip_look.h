#pragma once
// The chip's resolved style for QML, in the theme and reduced motion where it is declared. It hands
// the container style of the chip's state to the outlined container it is given (`container`); a
// caller's style record comes from C++.

#include "vexa_kit/display/chip_style.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/display/display_style.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class ChipStyle : public DisplayStyleOf<ResolvedChip> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedChip value READ value NOTIFY valueChanged)
    Q_PROPERTY(Color color READ color WRITE setColor NOTIFY inputsChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(Emphasis emphasis READ emphasis WRITE setEmphasis NOTIFY inputsChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(Shape shape READ shape WRITE setShape NOTIFY inputsChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY inputsChanged)
    Q_PROPERTY(bool chipEnabled READ chipEnabled WRITE setChipEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY inputsChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputsChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY inputsChanged)
    Q_PROPERTY(bool castActive READ castActive NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* container READ container WRITE setContainer NOTIFY
                       inputsChanged)

public:
    // In the design core's order; a colour without a row of its own (accent) is drawn as neutral.
    enum Color { Accent, Neutral, Primary };
    Q_ENUM(Color)
    enum Variant { Outlined, Filled };
    Q_ENUM(Variant)
    enum Emphasis { Low, High };
    Q_ENUM(Emphasis)
    enum Size { Sm, Md, Lg };
    Q_ENUM(Size)
    enum Shape { Rounded, Pill };
    Q_ENUM(Shape)

    explicit ChipStyle(QObject* parent = nullptr);
    Color color() const { return color_; }
    void setColor(Color value) { setInput(color_, value); }
    Variant variant() const { return variant_; }
    void setVariant(Variant value) { setInput(variant_, value); }
    Emphasis emphasis() const { return emphasis_; }
    void setEmphasis(Emphasis value) { setInput(emphasis_, value); }
    Size size() const { return size_; }
    void setSize(Size value) { setInput(size_, value); }
    Shape shape() const { return shape_; }
    void setShape(Shape value) { setInput(shape_, value); }
    bool selected() const { return selected_; }
    void setSelected(bool value) { setInput(selected_, value); }
    bool chipEnabled() const { return enabled_; }
    void setChipEnabled(bool value) { setInput(enabled_, value); }
    bool pressed() const { return pressed_; }
    void setPressed(bool value) { setState(pressed_, value); }
    bool hovered() const { return hovered_; }
    void setHovered(bool value) { setState(hovered_, value); }
    bool focused() const { return focused_; }
    void setFocused(bool value) { setState(focused_, value); }
    // The pressable chip's cast (a plain chip's is active unless reversed).
    bool castActive() const { return chipCastActive(value().reverseCast, enabled_, pressed_, hovered_); }
    OutlinedContainerStyle* container() const { return container_; }
    void setContainer(OutlinedContainerStyle* container);
    void setStyle(const std::optional<vexa_core::CoreChipStyle>& style) { update(style_, style); }
    // Whether `view`'s signal `name` has a handler: a chip is pressable only when its `pressed` has one.
    Q_INVOKABLE bool handles(QObject* view, const QString& name) const;

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    ResolvedChip resolve(const ThemeData& theme) const override;

private:
    // A state flag changes only which resolved container style is shown.
    void setState(bool& flag, bool value);
    void handOver();

    Color color_ = Neutral;
    Variant variant_ = Outlined;
    Emphasis emphasis_ = Low;
    Size size_ = Md;
    Shape shape_ = Rounded;
    bool selected_ = false;
    bool enabled_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool focused_ = false;
    QPointer<OutlinedContainerStyle> container_;
    std::optional<vexa_core::CoreChipStyle> style_;
};

} // namespace varnel::vexa_kit
