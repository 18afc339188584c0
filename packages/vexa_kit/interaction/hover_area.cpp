#include "vexa_kit/interaction/hover_area.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/interaction/hover_controller.h"
#include "vexa_kit/interaction/hover_style.h"

namespace varnel::vexa_kit {

namespace {

std::optional<std::chrono::milliseconds> hoverDelayOf(const QVariant& ms)
{
    if (!ms.isValid() || ms.isNull())
        return std::nullopt;
    return std::chrono::milliseconds(ms.toInt());
}

} // namespace

HoverArea::HoverArea(QQuickItem* parent) : QQuickItem(parent), controller_(std::make_unique<HoverController>())
{
    setAcceptHoverEvents(true);
    controller_->setOnInsideChanged([this] { emit lookChanged(); });
    controller_->setOnHover([this](bool on) {
        if (view_)
            QMetaObject::invokeMethod(view_, "hover", Q_ARG(QVariant, QVariant(on)));
    });
}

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
    if (!controller_->inside())
        return look;
    const ResolvedHover amounts;
    if (effect_ == Effect::ScaleUp)
        look.scale = amounts.scaleUp;
    else if (effect_ == Effect::ScaleDown)
        look.scale = amounts.scaleDown;
    else if (effect_ == Effect::Fade)
        look.opacity = amounts.fadeOpacity;
    return look;
}

void HoverArea::componentComplete()
{
    QQuickItem::componentComplete();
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
    if (!theme)
        return;
    const bool reduced = reducedMotion_ && reducedMotion_->value();
    const ResolvedHover resolved = resolveHover(theme->themeData(), reduced, hoverDelayOf(enterDelay_), hoverDelayOf(exitDelay_));
    controller_->setDelays(resolved.enterDelay, resolved.exitDelay);
    effectDurationMs_ = int(resolved.effectDuration.count());
    curve_ = resolved.curve;
    emit lookChanged();
}

void HoverArea::hoverEnterEvent(QHoverEvent* event)
{
    controller_->enter();
    event->ignore();
}

void HoverArea::hoverLeaveEvent(QHoverEvent* event)
{
    controller_->exit();
    event->ignore();
}

} // namespace varnel::vexa_kit
