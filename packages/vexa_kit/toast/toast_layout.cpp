/*
 * Turns the theme, the closing flags and the animation values into padding, slots and drawing
 * offsets. The functions keep no state; the layer passes the result of toastEdgeOffset back in as
 * an input of toastFrame.
 */
#include "vexa_kit/toast/toast_layout.h"

#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

ResolvedToastLayer resolveToastLayer(const ThemeData& theme, const std::optional<QMarginsF>& padding)
{
    const double s = theme.scaling();
    const QMarginsF base = padding ? *padding
                                   : CoreEdgeInsetsToToolkit::toValue(vexa_core::CoreEdgeInsets(24, 24, 24, 24), theme.geometry());
    return {base * s, 8 * s};
}

QList<ToastSlot> toastSlots(const QList<bool>& closing, int maxStacked)
{
    QList<ToastSlot> placed;
    const int n = int(closing.size());
    int k = 0;
    // With closing {false, false, true} and maxStacked 1, entries 2 and 1 both get index 0 and are
    // visible, and entry 0 gets index 1 and is hidden.
    for (int i = n - 1; i >= std::max(0, n - kToastsBuiltPerLocation); --i) {
        placed.append({i, k, k < maxStacked});
        if (!closing[i])
            ++k;
    }
    return placed;
}

QPointF toastEdgeOffset(QPointF direction, const QMarginsF& padding)
{
    const double dx = -direction.x();
    const double dy = -direction.y();
    return {std::clamp(dx, 0.0, 1.0) * padding.left() + std::clamp(dx, -1.0, 0.0) * padding.right(),
            std::clamp(dy, 0.0, 1.0) * padding.top() + std::clamp(dy, -1.0, 0.0) * padding.bottom()};
}

ToastFrame toastFrame(const ToastMotion& m, const ToastFrameInputs& in)
{
    const QPointF d = in.direction;
    const double c = m.expand;
    const double e = m.showing;
    const double i = m.index;
    ToastFrame frame;
    // With direction (0, −1), index 2, showing 1 and the unscaled defaults, a collapsed toast
    // moves by −24 at scale 0.81; an expanded one by −32 and two of its heights at scale 1.
    frame.pixels = in.edgeOffset * (1 - e)
                   + QPointF(in.stackOffset.x() * d.x(), in.stackOffset.y() * d.y()) * ((1 - c) * e * i)
                   + d * (in.lift * c) + d * (in.spacing * c * i);
    frame.sizes = in.alignment * (1 - e) + QPointF(m.fling + m.drag, 0) + d * (c * i);
    frame.scale = std::pow(in.stackScale, i * (1 - c));
    frame.opacity = std::clamp(e * m.visible * (1 - std::abs(m.fling + m.drag)), 0.0, 1.0);
    return frame;
}

} // namespace varnel::vexa_kit
