#pragma once
// The command search bar's resolved style for QML, in the theme where it is declared, for its
// present state: the wash layer of hover, focus or press, the press feedback and the focus ring
// with the bar's corners. A caller's style record comes from C++.

#include "vexa_kit/command/command_search_style.h"
#include "vexa_kit/display/display_style.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/interaction/focus_outline.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct CommandSearchLook {
    Q_GADGET
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(double paddingStart READ paddingStart)
    Q_PROPERTY(double paddingEnd READ paddingEnd)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double borderRadius READ borderRadius)
    Q_PROPERTY(double gap READ gap)
    Q_PROPERTY(double iconSize READ iconSize)
    Q_PROPERTY(QColor iconColor READ iconColor)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle placeholderStyle READ placeholderStyle)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor)
    Q_PROPERTY(QColor wash MEMBER wash)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(QEasingCurve curve READ curve)
    Q_PROPERTY(QVariant pressStyle READ pressStyleValue)
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook focusOutline MEMBER focusOutline)

public:
    ResolvedCommandSearch resolved;
    double height = 0;
    QColor wash;
    ClickablePressStyle pressStyle;
    FocusOutlineLook focusOutline;

    double paddingStart() const { return resolved.padding.left(); }
    double paddingEnd() const { return resolved.padding.right(); }
    double paddingTop() const { return resolved.padding.top(); }
    double paddingBottom() const { return resolved.padding.bottom(); }
    double borderRadius() const { return resolved.borderRadius; }
    double gap() const { return resolved.gap; }
    double iconSize() const { return resolved.iconSize; }
    QColor iconColor() const { return resolved.iconColor; }
    DisplayTextStyle placeholderStyle() const { return resolved.placeholderStyle; }
    QColor backgroundColor() const { return resolved.backgroundColor; }
    int durationMs() const { return int(resolved.duration.count()); }
    QEasingCurve curve() const { return resolved.curve; }
    QVariant pressStyleValue() const { return QVariant::fromValue(pressStyle); }
    bool operator==(const CommandSearchLook&) const = default;
};

class CommandSearchStyle : public DisplayStyleOf<CommandSearchLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::CommandSearchLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputsChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY inputsChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY inputsChanged)

public:
    // In the design core's order.
    enum Size { Sm, Md, Lg };
    Q_ENUM(Size)

    explicit CommandSearchStyle(QObject* parent = nullptr);

    Size size() const { return size_; }
    void setSize(Size size) { setInput(size_, size); }
    bool hovered() const { return hovered_; }
    void setHovered(bool on) { setInput(hovered_, on); }
    bool focused() const { return focused_; }
    void setFocused(bool on) { setInput(focused_, on); }
    bool pressed() const { return pressed_; }
    void setPressed(bool on) { setInput(pressed_, on); }
    void setStyle(const std::optional<vexa_core::CoreCommandSearchStyle>& style) { setInput(style_, style); }

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    CommandSearchLook resolve(const ThemeData& theme) const override;

private:
    Size size_ = Md;
    bool hovered_ = false;
    bool focused_ = false;
    bool pressed_ = false;
    std::optional<vexa_core::CoreCommandSearchStyle> style_;
};

} // namespace varnel::vexa_kit
