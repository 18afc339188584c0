/*
 * Resolves the toggle's look and hands the matching surfaces to the track and lens containers.
 * Size and the caller's style change the look itself and go through `update`. The four state flags
 * only select among surfaces already resolved, so they lead straight to the hand-over.
 */
#include "vexa_kit/toggle/toggle_style.h"

#include "vexa_kit/display/view_signal_handler.h"
#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

FocusOutlineLook ToggleLook::focusOutline() const
{
    return FocusOutlineStyle::lookOf(resolved.focusOutline, FocusOutlineStyle::Shape::Rectangle);
}

SurfaceCorners ToggleLook::thumbCorners() const
{
    // Half the scaled thumb on each corner makes a circle: a thumb of 20 gets a radius of 10.
    const double r = resolved.thumbSize / 2;
    return SurfaceCorners{ToolkitBorderRadius{r, r, r, r}};
}

QVariant ToggleLook::pressStyle() const
{
    return QVariant::fromValue(ClickablePressStyle{.pressedScale = resolved.pressedScale,
                                                   .pressedOffset = {},
                                                   .disabledOpacity = resolved.disabledOpacity,
                                                   .pressDurationMs = int(resolved.pressDuration.count())});
}

ToggleStyle::ToggleStyle(QObject* parent) : ResolvedStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, [this] {
        handOver();
        // The thumb colour depends on the look as well as on the state, so a new look must
        // announce it too.
        emit thumbColorChanged();
    });
}

void ToggleStyle::setSize(Size size)
{
    if (size_ == size)
        return;
    update(size_, size);
    emit inputsChanged();
}

// `flag` is one of the four state members, changed in place. The containers are updated before the
// signals go out, so handlers find the track already matching the new state.
void ToggleStyle::setState(bool& flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    handOver();
    emit inputsChanged();
    emit thumbColorChanged();
}

void ToggleStyle::setTrack(OutlinedContainerStyle* track)
{
    if (track_ == track)
        return;
    track_ = track;
    // A container set later gets the present surface at once, without waiting for a change.
    handOver();
    emit inputsChanged();
}

void ToggleStyle::setLens(OutlinedContainerStyle* lens)
{
    if (lens_ == lens)
        return;
    lens_ = lens;
    handOver();
    emit inputsChanged();
}

void ToggleStyle::setStyle(const std::optional<vexa_core::CoreToggleStyle>& style)
{
    update(style_, style);
}

bool ToggleStyle::handles(QObject* view, const QString& signature) const
{
    return viewHandlesSignal(view, signature);
}

ToggleStyle* ToggleStyle::of(QQuickItem* toggle)
{
    if (!toggle)
        return nullptr;
    // Goes by object name among direct children only, so the style of a toggle nested deeper is
    // not picked up.
    return toggle->findChild<ToggleStyle*>(QStringLiteral("varnel.vexa_kit.toggle.style"), Qt::FindDirectChildrenOnly);
}

void ToggleStyle::handOver()
{
    const ResolvedToggle& r = value().resolved;
    if (track_)
        track_->setStyle(r.track(enabled_, on_, hovered_, pressed_));
    if (lens_)
        lens_->setStyle(r.lensStyle);
}

ToggleLook ToggleStyle::resolve(const ThemeData& theme) const
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    // The size is cast by number, so both enums must keep the same order.
    return ToggleLook{resolveToggle(theme, MotionRules::resolveReducedMotion(item), vexa_core::CoreComponentSize(size_),
                                    style_)};
}

} // namespace varnel::vexa_kit
