/*
 * Turns each newly resolved container style into an animated run from the look on screen to the
 * new one. A change of the resolved value hands its duration, curve and target to the value
 * builder, whose steps come back through `lerpOutlinedContainer` and are announced as changes of
 * `shown` and the cast shadows. The fade progress stays out of the resolver and acts only on the
 * cast shadows, on top of whatever the animation shows at that moment.
 */
#include "vexa_kit/surface/outlined_container_look.h"

#include "vexa_kit/animation/animated_value_builder.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/fade_shadows.h"
#include "vexa_kit/surface/surface_lerp.h"
#include "vexa_kit/theme/surface_depth.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

namespace {

// `t` is not clamped, so a curve that overshoots carries the value past its target: from 10 to 20
// at 1.1 gives 21.
double outlinedLerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

ToolkitBoxShadow outlinedShadowLerp(const ToolkitBoxShadow& a, const ToolkitBoxShadow& b, double t)
{
    // Starting from `b` gives the fields not blended below, such as `inset`, the target's value
    // from the first step.
    ToolkitBoxShadow shadow = b;
    shadow.color = lerpSurfaceColour(a.color, b.color, t);
    shadow.offset = a.offset + (b.offset - a.offset) * t;
    shadow.blurRadius = outlinedLerp(a.blurRadius, b.blurRadius, t);
    shadow.spreadRadius = outlinedLerp(a.spreadRadius, b.spreadRadius, t);
    return shadow;
}

QList<ToolkitBoxShadow> outlinedShadowsLerp(const QList<ToolkitBoxShadow>& a, const QList<ToolkitBoxShadow>& b, double t)
{
    QList<ToolkitBoxShadow> shadows;
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i)
        shadows << outlinedShadowLerp(a[i], b[i], t);
    // A shadow without a partner runs to or from a default shadow of its own colour, so only its
    // geometry changes and no foreign tint appears. The result has the longer list's length
    // throughout: three shadows against one give three entries, even at the end.
    for (qsizetype i = common; i < a.size(); ++i)
        shadows << outlinedShadowLerp(a[i], ToolkitBoxShadow{.color = a[i].color}, t);
    for (qsizetype i = common; i < b.size(); ++i)
        shadows << outlinedShadowLerp(ToolkitBoxShadow{.color = b[i].color}, b[i], t);
    return shadows;
}

std::optional<double> outlinedExtentLerp(std::optional<double> a, std::optional<double> b, double t)
{
    // An unset extent has no number to blend with, so going from 100 to unset, or back, takes the
    // target at once.
    return a && b ? std::optional(outlinedLerp(*a, *b, t)) : b;
}

} // namespace

ResolvedOutlinedContainer lerpOutlinedContainer(const ResolvedOutlinedContainer& a, const ResolvedOutlinedContainer& b,
                                                double t)
{
    ResolvedOutlinedContainer r = b;
    r.backgroundColor = lerpSurfaceColour(a.backgroundColor, b.backgroundColor, t);
    r.borderColor = lerpSurfaceColour(a.borderColor, b.borderColor, t);
    r.borderWidth = outlinedLerp(a.borderWidth, b.borderWidth, t);
    r.borderRadius = lerpSurfaceRadius(a.borderRadius, b.borderRadius, t);
    const QMarginsF& pa = a.padding.margins;
    const QMarginsF& pb = b.padding.margins;
    r.padding.margins = QMarginsF(outlinedLerp(pa.left(), pb.left(), t), outlinedLerp(pa.top(), pb.top(), t),
                                  outlinedLerp(pa.right(), pb.right(), t), outlinedLerp(pa.bottom(), pb.bottom(), t));
    r.width = outlinedExtentLerp(a.width, b.width, t);
    r.height = outlinedExtentLerp(a.height, b.height, t);
    r.shadows = outlinedShadowsLerp(a.shadows, b.shadows, t);
    r.insetShadows = outlinedShadowsLerp(a.insetShadows, b.insetShadows, t);
    return r;
}

OutlinedContainerStyle::OutlinedContainerStyle(QObject* parent)
    : ResolvedStyleOf(parent), motion_(new AnimatedValueBuilder(this))
{
    motion_->setLerpFunction([](const QVariant& a, const QVariant& b, double t) {
        return QVariant::fromValue(
                lerpOutlinedContainer(a.value<ResolvedOutlinedContainer>(), b.value<ResolvedOutlinedContainer>(), t));
    });
    connect(this, &ResolvedStyle::valueChanged, this, [this] {
        // Duration and curve go in before the value, so that the run towards the new value uses
        // the new style's timing and not the previous one's.
        motion_->setDuration(value().durationMs());
        motion_->setCurve(value().curve);
        motion_->setValue(QVariant::fromValue(value()));
    });
    connect(motion_, &AnimatedValueBuilder::currentChanged, this, [this] {
        emit shownChanged();
        emit castShadowsChanged();
    });
}

void OutlinedContainerStyle::componentComplete()
{
    ResolvedStyleOf::componentComplete();
    // The QML engine completes only the objects it creates itself; the builder is made in the
    // constructor, so the call is passed on by hand.
    motion_->componentComplete();
}

ResolvedOutlinedContainer OutlinedContainerStyle::shown() const
{
    const QVariant current = motion_->current();
    // While the builder holds no container yet, the resolved value stands in, so readers get a
    // usable style from the start.
    return current.canConvert<ResolvedOutlinedContainer>() ? current.value<ResolvedOutlinedContainer>() : value();
}

void OutlinedContainerStyle::setFrameScheduler(FrameScheduler* scheduler)
{
    motion_->setFrameScheduler(scheduler);
}

void OutlinedContainerStyle::setClock(const varnel::Clock* clock)
{
    motion_->setClock(clock);
}

void OutlinedContainerStyle::setRole(Role role)
{
    if (role == role_)
        return;
    update(role_, role);
    emit inputsChanged();
}

void OutlinedContainerStyle::setFadeProgress(double progress)
{
    if (progress == fadeProgress_)
        return;
    // Set directly and not through `update`, since `resolve` does not read it. `shown` stays the
    // same here, so the cast shadows need their own signal.
    fadeProgress_ = progress;
    emit inputsChanged();
    emit castShadowsChanged();
}

void OutlinedContainerStyle::setStyle(const std::optional<vexa_core::CoreOutlinedContainerStyle>& style)
{
    // No `inputsChanged` here: the record is not a QML property, and bindings see it only through
    // the resolved value.
    update(style_, style);
}

BoxShadowList OutlinedContainerStyle::castShadows() const
{
    return {fadeShadows(shown().shadows, fadeProgress_)};
}

ResolvedOutlinedContainer OutlinedContainerStyle::resolve(const ThemeData& theme) const
{
    // Glass depth and reduced motion are read at the parent item, so the place of declaration
    // matters; a parent that is not an item gives null here.
    auto* item = qobject_cast<QQuickItem*>(parent());
    return resolveOutlinedContainer(theme, SurfaceDepth::of(item), MotionRules::resolveReducedMotion(item), style_,
                                    role_ == Functional ? vexa_core::CoreSurfaceRole::functional
                                                        : vexa_core::CoreSurfaceRole::content);
}

} // namespace varnel::vexa_kit
