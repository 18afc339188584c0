/*
 * Turns the theme's scaling and the reduced-motion flag into one set of durations, curves and
 * rise. The item overload looks both up once, while PageTransitionStyle links to their scopes on
 * completion and resolves again on each change.
 */
#include "vexa_kit/window/page_transition_style.h"

#include "vexa_core/motion/core_cubic_bezier.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

namespace varnel::vexa_kit {

using namespace std::chrono_literals;

ResolvedPageTransition resolvePageTransition(const std::optional<ThemeData>& theme, bool reducedMotion)
{
    const double scaling = theme ? theme->scaling() : 1.0;
    // The enter curve is the standard ease-out and the exit curve the standard ease-in. With a
    // scaling of 1.25 the rise is 16 * 1.25 = 20; the durations ignore scaling.
    return {.duration = int(MotionRules::resolveMotionDuration(reducedMotion, 500ms).count()),
            .reverseDuration = int(MotionRules::resolveMotionDuration(reducedMotion, 300ms).count()),
            .enterCurve = CoreCubicBezierToToolkit::toValue({.x1 = 0, .x2 = 0.58, .y1 = 0, .y2 = 1}),
            .exitCurve = CoreCubicBezierToToolkit::toValue({.x1 = 0.42, .x2 = 1, .y1 = 0, .y2 = 1}),
            .riseDistance = 16 * scaling};
}

ResolvedPageTransition resolvePageTransition(QQuickItem* context)
{
    return resolvePageTransition(Theme::maybeOf(context), MotionRules::resolveReducedMotion(context));
}

PageTransitionStyle::PageTransitionStyle(QObject* parent) : QObject(parent) {}

void PageTransitionStyle::componentComplete()
{
    theme_ = ScopeLink<ThemeValue>::at(parent());
    reduced_ = ScopeLink<ReducedMotionValue>::at(parent());
    if (theme_)
        connect(theme_, &ScopeLinkBase::changed, this, &PageTransitionStyle::reresolve);
    if (reduced_)
        connect(reduced_, &ScopeLinkBase::changed, this, &PageTransitionStyle::reresolve);
    reresolve();
}

void PageTransitionStyle::reresolve()
{
    // A missing link and a link holding a null theme both end as no theme, hence a scaling of 1.
    const ThemeObject* theme = theme_ ? theme_->value().data() : nullptr;
    ResolvedPageTransition next = resolvePageTransition(theme ? std::optional(theme->themeData()) : std::nullopt,
                                                        reduced_ && reduced_->value());
    // A theme change that leaves these values alone, such as one of colours only, doesn't wake the
    // QML bindings.
    if (next == value_)
        return;
    value_ = std::move(next);
    emit valueChanged();
}

} // namespace varnel::vexa_kit
