#pragma once
// The button's resolved style for QML: resolveButton for the theme where it is declared, the glass
// depth, reduced motion and layout direction of the item it sits in, and the variant, size and shape;
// `value` is that result for the present states (disabled, hovered, focused, pressed).

#include "vexa_kit/button/button_states.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The style records' header is more than moc can read, so it stays out of this one.
namespace varnel::vexa_core {
struct CoreButtonStyle;
}

namespace varnel::vexa_kit {

struct ResolvedButton;

struct ButtonLook {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners corners MEMBER corners)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners surfaceRadius MEMBER surfaceRadius)
    Q_PROPERTY(QFont labelFont MEMBER labelFont)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    // Undefined: the ambient line height.
    Q_PROPERTY(QVariant lineHeight MEMBER lineHeight)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(double trailingIconSize MEMBER trailingIconSize)
    Q_PROPERTY(QColor trailingIconColor MEMBER trailingIconColor)
    Q_PROPERTY(double paddingLeft MEMBER paddingLeft)
    Q_PROPERTY(double paddingTop MEMBER paddingTop)
    Q_PROPERTY(double paddingRight MEMBER paddingRight)
    Q_PROPERTY(double paddingBottom MEMBER paddingBottom)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(double minWidth MEMBER minWidth)
    Q_PROPERTY(bool hasWidth MEMBER hasWidth)
    Q_PROPERTY(double fixedWidth MEMBER fixedWidth)
    Q_PROPERTY(int durationMs MEMBER durationMs)
    Q_PROPERTY(int pressDurationMs MEMBER pressDurationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    Q_PROPERTY(bool dashed MEMBER dashed)
    Q_PROPERTY(QColor dashColor MEMBER dashColor)
    Q_PROPERTY(QVariant pressStyle READ pressStyleValue)
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook focusOutline MEMBER focusOutline)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList shadows MEMBER shadows)
    Q_PROPERTY(bool hasShadows MEMBER hasShadows)
    // The cast stays while hovered or pressed only when pressing does not shift the button into it.
    Q_PROPERTY(bool castActive MEMBER castActive)
    Q_PROPERTY(bool glass MEMBER glass)
    Q_PROPERTY(QVariant blur MEMBER blur)
    Q_PROPERTY(QVariant sheen MEMBER sheen)
    // Right to left: the content row runs from the right edge.
    Q_PROPERTY(bool mirrored MEMBER mirrored)

public:
    QColor background;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    double radius = 0;
    SurfaceCorners corners;
    SurfaceCorners surfaceRadius;
    QFont labelFont;
    QColor labelColor;
    QVariant lineHeight;
    double iconSize = 0;
    QColor iconColor;
    double trailingIconSize = 0;
    QColor trailingIconColor;
    double paddingLeft = 0;
    double paddingTop = 0;
    double paddingRight = 0;
    double paddingBottom = 0;
    double gap = 0;
    double minHeight = 0;
    double minWidth = 0;
    bool hasWidth = false;
    double fixedWidth = 0;
    int durationMs = 0;
    int pressDurationMs = 0;
    QEasingCurve curve;
    bool dashed = false;
    QColor dashColor;
    ClickablePressStyle pressStyle;
    FocusOutlineLook focusOutline;
    BoxShadowList shadows;
    bool hasShadows = false;
    bool castActive = true;
    bool glass = false;
    QVariant blur;
    QVariant sheen;
    bool mirrored = false;

    QVariant pressStyleValue() const { return QVariant::fromValue(pressStyle); }
    bool operator==(const ButtonLook&) const = default;
};

// The look QML draws for a resolution in a state set.
ButtonLook buttonLookOf(const ResolvedButton& resolved, const ButtonStates& states);

class ButtonStyle : public ResolvedStyleOf<ButtonLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ButtonLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(Shape shape READ shape WRITE setShape NOTIFY inputsChanged)
    Q_PROPERTY(bool disabled READ disabled WRITE setDisabled NOTIFY inputsChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputsChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY inputsChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY inputsChanged)

public:
    // In the design core's order.
    enum Variant { Primary, Secondary, Tonal, Outline, Ghost, Plain, Destructive, Menu, Menubar, Fixed };
    Q_ENUM(Variant)
    enum Size { Xs, Sm, Md, Lg, Xl, Xl2 };
    Q_ENUM(Size)
    enum Shape { Rectangle, Square, Circle };
    Q_ENUM(Shape)

    explicit ButtonStyle(QObject* parent = nullptr);
    ~ButtonStyle() override;

    Variant variant() const { return variant_; }
    void setVariant(Variant variant);
    Size size() const { return size_; }
    void setSize(Size size);
    Shape shape() const { return shape_; }
    void setShape(Shape shape);
    bool disabled() const { return states_.disabled; }
    void setDisabled(bool on);
    bool hovered() const { return states_.hovered; }
    void setHovered(bool on);
    bool focused() const { return states_.focused; }
    void setFocused(bool on);
    bool pressed() const { return states_.pressed; }
    void setPressed(bool on);
    // The style object of a Button view; null for anything else. A host restyles a button it was
    // handed (the copyWith of a style record) through it.
    static ButtonStyle* of(QQuickItem* button);
    // The caller's style, last in the chain; C++ owners set it.
    void setStyle(const std::optional<vexa_core::CoreButtonStyle>& style);
    const std::shared_ptr<const vexa_core::CoreButtonStyle>& style() const { return style_; }

signals:
    void inputsChanged();

protected:
    ButtonLook resolve(const ThemeData& theme) const override;

private:
    void setState(bool ButtonStates::*flag, bool on);

    Variant variant_ = Primary;
    Size size_ = Md;
    Shape shape_ = Rectangle;
    ButtonStates states_;
    std::shared_ptr<const vexa_core::CoreButtonStyle> style_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ButtonLook)
