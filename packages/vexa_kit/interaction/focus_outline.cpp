/*
 * Flattens a focus ring style, the theme and a shape into the numbers and colours the ring view
 * binds to. Setters store their input and ask for a new resolve; resolve() gets the scaled outline
 * from resolveFocusOutline, applies the radius override, and lookOf derives the ring and the band
 * from it.
 */
#include "vexa_kit/interaction/focus_outline.h"

#include "vexa_core/motion/core_cubic_bezier.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/motion/reduced_motion_scope.h"

namespace varnel::vexa_kit {

FocusOutlineStyle::FocusOutlineStyle(QObject* parent) : ResolvedStyleOf(parent) {}

FocusOutlineStyle::~FocusOutlineStyle() = default;

void FocusOutlineStyle::setShape(Shape shape)
{
    if (shape == shape_)
        return;
    shape_ = shape;
    emit shapeChanged();
    reresolve();
}

void FocusOutlineStyle::setBorderRadius(double radius)
{
    if (radius == borderRadius_)
        return;
    borderRadius_ = radius;
    emit borderRadiusChanged();
    reresolve();
}

void FocusOutlineStyle::setStyle(const std::optional<vexa_core::CoreFocusOutlineStyle>& style)
{
    // The header only forward-declares the style, which a shared_ptr member allows and an optional
    // member would not. There is no equality check, so each call resolves again.
    style_ = style ? std::make_shared<const vexa_core::CoreFocusOutlineStyle>(*style) : nullptr;
    reresolve();
}

void FocusOutlineStyle::componentComplete()
{
    // Looked up before the base class completes, so a resolve from there on already sees the
    // reduced-motion setting.
    reducedMotion_ = ScopeLink<ReducedMotionValue>::at(parent());
    if (reducedMotion_)
        connect(reducedMotion_, &ScopeLinkBase::changed, this, &FocusOutlineStyle::reresolve);
    ResolvedStyle::componentComplete();
}

FocusOutlineLook FocusOutlineStyle::lookOf(const ResolvedFocusOutline& resolved, Shape shape)
{
    // With offset 4, width 2 and a rectangle radius of 4, the gap is 2, the ring radius 8 and the
    // band radius 6. A width equal to or above the offset leaves no gap, and hasGap turns false
    // even if a gap colour is set.
    const double gap = resolved.offset - resolved.width;
    const auto radii = [&](double distance) {
        return shape == Shape::Circle ? standoff(resolved.circleRadius, distance)
                                      : adjustedBorderRadius(resolved.borderRadius, distance);
    };
    FocusOutlineLook look;
    look.offset = resolved.offset;
    look.width = resolved.width;
    look.color = resolved.color;
    look.ringRadius = radii(resolved.offset).topLeft;
    look.hasGap = resolved.gapColor.has_value() && gap > 0;
    look.gap = gap;
    look.gapColor = resolved.gapColor.value_or(QColor(Qt::transparent));
    look.gapRadius = radii(gap).topLeft;
    look.durationMs = int(resolved.duration.count());
    look.curve = CoreCubicBezierToToolkit::toValue(vexa_core::CoreCubicBezier{0.42, 0.58, 0, 1});
    return look;
}

FocusOutlineLook FocusOutlineStyle::resolve(const ThemeData& theme) const
{
    const bool reduced = reducedMotion_ && reducedMotion_->value();
    const std::optional<vexa_core::CoreFocusOutlineStyle> style = style_ ? std::optional(*style_) : std::nullopt;
    ResolvedFocusOutline resolved = resolveFocusOutline(theme, reduced, style);
    // Already in pixels, so it replaces the scaled radius without being scaled again. Zero counts
    // as an override: with offset 4 the ring radius becomes 4, whereas a style with no radius at
    // all gives 0.
    if (borderRadius_ >= 0)
        resolved.borderRadius = ToolkitBorderRadius{borderRadius_, borderRadius_, borderRadius_, borderRadius_};
    return lookOf(resolved, shape_);
}

} // namespace varnel::vexa_kit
