#pragma once
// What the focus ring view (qml/FocusOutline.qml) draws: the ring `offset` outside the child with a
// `width` stroke, the band between them in `gapColor` (only when set and wider than 0), both with
// their stood-off corner radii, and the fade's duration and curve. Qt 6.4's Rectangle takes one
// radius, so the view rounds by the top-left corner's.

#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QEasingCurve>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// The style records' header is more than moc can read, so it stays out of this one.
namespace varnel::vexa_core {
struct CoreFocusOutlineStyle;
}

namespace varnel::vexa_kit {

struct ResolvedFocusOutline;

struct FocusOutlineLook {
    Q_GADGET
    Q_PROPERTY(double offset MEMBER offset)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double ringRadius MEMBER ringRadius)
    Q_PROPERTY(bool hasGap MEMBER hasGap)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(QColor gapColor MEMBER gapColor)
    Q_PROPERTY(double gapRadius MEMBER gapRadius)
    Q_PROPERTY(int durationMs MEMBER durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    // The layers' inside: they draw borders only.
    Q_PROPERTY(QColor fill MEMBER fill)

public:
    double offset = 0;
    double width = 0;
    QColor color;
    double ringRadius = 0;
    bool hasGap = false;
    // offset − width: the band between the child and the ring.
    double gap = 0;
    QColor gapColor;
    double gapRadius = 0;
    int durationMs = 0;
    QEasingCurve curve;
    QColor fill = Qt::transparent;

    bool operator==(const FocusOutlineLook&) const = default;
};

class FocusOutlineStyle : public ResolvedStyleOf<FocusOutlineLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(Shape shape READ shape WRITE setShape NOTIFY shapeChanged)
    // The corner radius of the content the ring goes round, already in pixels; below 0 (the
    // default): the style's radius.
    Q_PROPERTY(double borderRadius READ borderRadius WRITE setBorderRadius NOTIFY borderRadiusChanged)

public:
    enum class Shape { Rectangle, Circle };
    Q_ENUM(Shape)

    explicit FocusOutlineStyle(QObject* parent = nullptr);
    ~FocusOutlineStyle() override;

    Shape shape() const { return shape_; }
    void setShape(Shape shape);
    double borderRadius() const { return borderRadius_; }
    void setBorderRadius(double radius);
    void setStyle(const std::optional<vexa_core::CoreFocusOutlineStyle>& style);
    void componentComplete() override;

    // The look for a resolved outline (focus_outline_style.h) of `shape`.
    static FocusOutlineLook lookOf(const ResolvedFocusOutline& resolved, Shape shape);

signals:
    void shapeChanged();
    void borderRadiusChanged();

protected:
    FocusOutlineLook resolve(const ThemeData& theme) const override;

private:
    Shape shape_ = Shape::Rectangle;
    double borderRadius_ = -1;
    std::shared_ptr<const vexa_core::CoreFocusOutlineStyle> style_;
    QPointer<ScopeLink<ReducedMotionValue>> reducedMotion_;
};

} // namespace varnel::vexa_kit
