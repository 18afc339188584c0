/*
 * Turns hover events into a look that a view can bind to. Enter and leave go to the controller,
 * which holds the delays and the inside flag and calls back when that flag changes; the callback
 * emits lookChanged, and look() then builds the value afresh from the flag, the effect and the
 * last resolved theme data. resolve() refreshes that data whenever the theme, the reduced-motion
 * setting or a delay changes.
 */
#include "vexa_kit/interaction/hover_area.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/interaction/hover_controller.h"
#include "vexa_kit/interaction/hover_style.h"

#include <QVariantMap>
#include <algorithm>

namespace varnel::vexa_kit {

namespace {

// An unset or null delay stays absent, which leaves the choice to resolveHover, while 0 is a real
// delay of zero. A value that does not convert to an integer also reads as 0.
std::optional<std::chrono::milliseconds> hoverDelayOf(const QVariant& ms)
{
    if (!ms.isValid() || ms.isNull())
        return std::nullopt;
    return std::chrono::milliseconds(ms.toInt());
}

// The drop shadow blurs its silhouette with sigma = blur radius × 0.95.
double hoverShadowSigma(const ToolkitBoxShadow& shadow)
{
    return shadow.blurRadius * 0.95;
}

// The spread radius is not handed on, which matches hoverPaintedShadows setting it to 0.
QVariantList hoverShadowLayers(const QList<ToolkitBoxShadow>& shadows)
{
    QVariantList layers;
    for (const ToolkitBoxShadow& shadow : shadows)
        layers.append(QVariantMap{{QStringLiteral("color"), shadow.color},
                                  {QStringLiteral("red"), shadow.color.redF()},
                                  {QStringLiteral("green"), shadow.color.greenF()},
                                  {QStringLiteral("blue"), shadow.color.blueF()},
                                  {QStringLiteral("alpha"), shadow.color.alphaF()},
                                  {QStringLiteral("x"), shadow.offset.x()},
                                  {QStringLiteral("y"), shadow.offset.y()},
                                  {QStringLiteral("sigma"), hoverShadowSigma(shadow)}});
    return layers;
}

// Where no shader runs, the box-shadow painter draws the layers under the content's box, each given
// the blur radius whose painted sigma (blur × 0.57735 + 0.5) is the drop shadow's.
BoxShadowList hoverPaintedShadows(const QList<ToolkitBoxShadow>& shadows)
{
    BoxShadowList painted;
    for (ToolkitBoxShadow shadow : shadows) {
        // Inverts the painter's formula. A blur of 10 has sigma 9.5, so the painter gets (9.5 −
        // 0.5) / 0.57735 ≈ 15.59 and arrives at 9.5 again. Blurs below about 0.53 would come out
        // negative and are held at 0.
        shadow.blurRadius = std::max(0.0, (hoverShadowSigma(shadow) - 0.5) / 0.57735);
        shadow.spreadRadius = 0;
        painted.shadows.append(shadow);
    }
    return painted;
}

} // namespace

HoverArea::HoverArea(QQuickItem* parent) : QQuickItem(parent), controller_(std::make_unique<HoverController>())
{
    setAcceptHoverEvents(true);
    // Both callbacks capture this; the controller is owned by the area, so it does not outlive
    // what they point to.
    controller_->setOnInsideChanged([this] { emit lookChanged(); });
    controller_->setOnHover([this](bool on) {
        // Called by name with a QVariant argument, the parameter type that untyped QML functions
        // expose.
        if (view_)
            QMetaObject::invokeMethod(view_, "hover", Q_ARG(QVariant, QVariant(on)));
    });
}

// Defined where HoverController is a complete type, as deleting it requires.
HoverArea::~HoverArea() = default;

void HoverArea::setEffect(Effect effect)
{
    if (effect == effect_)
        return;
    effect_ = effect;
    emit lookChanged();
}

void HoverArea::setEnterDelay(const QVariant& ms)
{
    // Before componentComplete there is no theme link, so resolve() returns at once and the stored
    // value is picked up later.
    enterDelay_ = ms;
    resolve();
}

void HoverArea::setExitDelay(const QVariant& ms)
{
    exitDelay_ = ms;
    resolve();
}

bool HoverArea::inside() const
{
    return controller_->inside();
}

HoverLook HoverArea::look() const
{
    HoverLook look{.durationMs = effectDurationMs_, .curve = curve_};
    // The layers are filled in even when the pointer is outside, and only shadowShown follows the
    // flag, so a view still has something to draw while the shadow fades out.
    if (effect_ == Effect::Shadow) {
        look.shadowLayers = hoverShadowLayers(shadows_);
        look.paintedShadows = hoverPaintedShadows(shadows_);
        look.shadowShown = controller_->inside();
    }
    if (!controller_->inside())
        return look;
    // These amounts are the struct's own defaults, not theme results; resolve() keeps only the
    // delays, duration, curve and shadows.
    const ResolvedHover amounts;
    if (effect_ == Effect::ScaleUp)
        look.scale = amounts.scaleUp;
    else if (effect_ == Effect::ScaleDown)
        look.scale = amounts.scaleDown;
    else if (effect_ == Effect::Fade)
        look.opacity = amounts.fadeOpacity;
    else if (effect_ == Effect::Brighten)
        look.brighten = amounts.brighten;
    return look;
}

void HoverArea::componentComplete()
{
    QQuickItem::componentComplete();
    // Without a QML engine on this item, the services are looked up from the parent instead. The
    // timer source is set before resolve() hands the controller its delays.
    const QObject* anchor = qmlEngine(this) ? static_cast<QObject*>(this) : parent();
    controller_->setTimerSource(&VexaKitServices::of(anchor).timerSource());
    theme_ = ScopeLink<ThemeValue>::at(this);
    if (theme_)
        connect(theme_, &ScopeLinkBase::changed, this, &HoverArea::resolve);
    reducedMotion_ = ScopeLink<ReducedMotionValue>::at(this);
    if (reducedMotion_)
        connect(reducedMotion_, &ScopeLinkBase::changed, this, &HoverArea::resolve);
    resolve();
}

void HoverArea::resolve()
{
    const ThemeObject* theme = theme_ ? theme_->value().data() : nullptr;
    // With no theme, the previous delays and look stay as they are and no signal is sent.
    if (!theme)
        return;
    const bool reduced = reducedMotion_ && reducedMotion_->value();
    const ResolvedHover resolved = resolveHover(theme->themeData(), reduced, hoverDelayOf(enterDelay_), hoverDelayOf(exitDelay_));
    controller_->setDelays(resolved.enterDelay, resolved.exitDelay);
    effectDurationMs_ = int(resolved.effectDuration.count());
    curve_ = resolved.curve;
    shadows_ = resolved.shadows;
    emit lookChanged();
}

void HoverArea::hoverEnterEvent(QHoverEvent* event)
{
    controller_->enter();
    // Left unaccepted, so that reacting to hover here does not claim the event from other items
    // under the pointer.
    event->ignore();
}

void HoverArea::hoverLeaveEvent(QHoverEvent* event)
{
    controller_->exit();
    event->ignore();
}

} // namespace varnel::vexa_kit
