/*
 * Box arithmetic for a context menu and the frame of its retract animation.
 * CoreContextMenuRetract::frame eases t once and derives both scale and opacity from the eased
 * value, then adds a pivot that depends only on the two boxes, not on t. The hashes and test dumps
 * cover the same fields that equality compares.
 */
#include "vexa_core/context_menu/context_menu_geometry.h"

#include "vexa_core/motion/core_cubic_bezier_transform.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <algorithm>
#include <ostream>

namespace varnel::vexa_core {

using varnel::realText;

namespace {

// Control points (0.42, 0) and (1, 1). Designated initialisers must follow the struct's
// declaration order, hence both x values first.
const CoreCubicBezier easeIn{.x1 = 0.42, .x2 = 1.0, .y1 = 0.0, .y2 = 1.0};

double clampedCentre(double low, double high, double boundLow, double boundHigh)
{
    // std::clamp is undefined when its low bound exceeds its high one, so an inverted axis is
    // answered before reaching it.
    if (boundLow > boundHigh)
        return boundLow;
    return std::clamp((low + high) / 2, boundLow, boundHigh);
}

} // namespace

std::optional<CoreMenuBox> CoreMenuBox::intersect(const CoreMenuBox& other) const
{
    const CoreMenuBox overlap{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                              std::min(bottom, other.bottom)};
    // Boxes spanning x 0 to 10 and 10 to 20 give left 10 and right 10, which fails the strict
    // test.
    if (overlap.left < overlap.right && overlap.top < overlap.bottom)
        return overlap;
    return std::nullopt;
}

QString CoreMenuBox::toString() const
{
    return QStringLiteral("CoreMenuBox(left: %1, top: %2, right: %3, bottom: %4)")
        .arg(realText(left), realText(top), realText(right), realText(bottom));
}

QString CoreGlideTarget::toString() const
{
    return QStringLiteral("CoreGlideTarget(%1, enabled: %2)")
        .arg(box.toString(), enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

QString CoreContextMenuRetractFrame::toString() const
{
    return QStringLiteral("CoreContextMenuRetractFrame(scale: %1, opacity: %2, pivot: (%3, %4))")
        .arg(realText(scale), realText(opacity), realText(pivot.x), realText(pivot.y));
}

CoreContextMenuRetractFrame CoreContextMenuRetract::frame(const CoreMenuBox& anchor, const CoreMenuBox& bounds, double t)
{
    const double e = CoreCubicBezierTransform::transform(easeIn, t);
    // With e = 0.5 the scale is 1 + (0.3 - 1) * 0.5 = 0.65 and the opacity 0.5.
    return {1 + (endScaleOf() - 1) * e, 1 - e, pivot(anchor, bounds)};
}

CoreContextMenuRetractFrame::Pivot CoreContextMenuRetract::pivot(const CoreMenuBox& anchor, const CoreMenuBox& bounds)
{
    return {clampedCentre(anchor.left, anchor.right, bounds.left, bounds.right),
            clampedCentre(anchor.top, anchor.bottom, bounds.top, bounds.bottom)};
}

size_t qHash(const CoreMenuBox& box, size_t seed) { return qHashMulti(seed, box.left, box.top, box.right, box.bottom); }
size_t qHash(const CoreGlideTarget& target, size_t seed) { return qHashMulti(seed, target.box, target.enabled); }
size_t qHash(const CoreContextMenuRetractFrame& frame, size_t seed)
{
    return qHashMulti(seed, frame.scale, frame.opacity, frame.pivot.x, frame.pivot.y);
}

void PrintTo(const CoreMenuBox& box, std::ostream* out) { *out << box.toString().toStdString(); }
void PrintTo(const CoreGlideTarget& target, std::ostream* out) { *out << target.toString().toStdString(); }
void PrintTo(const CoreContextMenuRetractFrame& frame, std::ostream* out) { *out << frame.toString().toStdString(); }

} // namespace varnel::vexa_core
