/*
 * Animates one variant value towards its latest target, frame by frame. Setters store inputs until
 * componentComplete, which shows the first value; from then on a new target or interpolation
 * function calls retarget, which starts again from the value on show. The ticker calls onFrame,
 * which turns elapsed time into progress, and setProgress blends, publishes and, at 1, stops the
 * ticker and queues the end signal. The transition counter ties these steps together: it drops
 * outdated end signals and limits failure warnings to one per transition.
 */
#include "vexa_kit/animation/animated_value_builder.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/motion/motion_rules.h"

#include <QDebug>
#include <QPointF>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

namespace {

QString lerpValueText(const QVariant& value)
{
    // Text and anything convertible to a number print plainly; other types, such as points, use
    // their debug form.
    if (value.metaType().id() == QMetaType::QString || value.canConvert<double>())
        return value.toString();
    QString text;
    QDebug(&text).noquote().nospace() << value;
    return text;
}

// Bool is not listed, so a pair of bools is refused by defaultLerp rather than blended as 0 and 1.
bool isLerpIntegerVariant(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isLerpNumberVariant(const QVariant& value)
{
    const int id = value.metaType().id();
    return isLerpIntegerVariant(value) || id == QMetaType::Double || id == QMetaType::Float;
}

} // namespace

LerpError::LerpError(const QVariant& a, const QVariant& b)
    : message_(QStringLiteral("Could not lerp %1 and %2. You must provide a custom lerp function.")
                       .arg(lerpValueText(a), lerpValueText(b)))
{
}

AnimatedValueBuilder::AnimatedValueBuilder(QObject* parent) : QObject(parent), ticker_([this] { onFrame(); }) {}

AnimatedValueBuilder::~AnimatedValueBuilder() = default;

QVariant AnimatedValueBuilder::defaultLerp(const QVariant& a, const QVariant& b, double t)
{
    if (isLerpIntegerVariant(a) && isLerpIntegerVariant(b)) {
        const double x = a.toDouble() + (b.toDouble() - a.toDouble()) * t;
        // Rounds to the nearest whole number, halves away from zero, then returns to the type of
        // a: from 0 to 3 at t = 0.5 gives 1.5, shown as 2.
        QVariant result = QVariant::fromValue(qint64(std::llround(x)));
        result.convert(a.metaType());
        return result;
    }
    // A mix of integer and floating-point values lands here and gives a double.
    if (isLerpNumberVariant(a) && isLerpNumberVariant(b))
        return a.toDouble() + (b.toDouble() - a.toDouble()) * t;
    const int id = a.metaType().id();
    if (id == b.metaType().id()) {
        switch (id) {
        case QMetaType::QPointF: return a.toPointF() + (b.toPointF() - a.toPointF()) * t;
        // The sum is formed in floating point and rounded once at the end.
        case QMetaType::QPoint: return (QPointF(a.toPoint()) + QPointF(b.toPoint() - a.toPoint()) * t).toPoint();
        case QMetaType::QSizeF: return a.toSizeF() + (b.toSizeF() - a.toSizeF()) * t;
        case QMetaType::QSize: return (QSizeF(a.toSize()) + QSizeF(b.toSize() - a.toSize()) * t).toSize();
        default: break;
        }
    }
    throw LerpError(a, b);
}

void AnimatedValueBuilder::setValue(const QVariant& value)
{
    // QVariant can find an int 1 equal to a double 1.0, so the types are compared too; the type
    // decides whether steps are rounded.
    const bool same = value_ == value && value_.metaType() == value.metaType();
    if (same) {
        if (complete_ && running() && resolvedDuration().count() == 0)
            setProgress(1);
        return;
    }
    value_ = value;
    emit valueChanged();
    if (complete_)
        retarget();
}

void AnimatedValueBuilder::setInitialValue(const QVariant& value)
{
    if (initialValue_ == value && initialValue_.metaType() == value.metaType())
        return;
    // Read once, when the builder starts.
    initialValue_ = value;
    emit initialValueChanged();
}

void AnimatedValueBuilder::setDuration(int milliseconds)
{
    if (milliseconds == duration())
        return;
    // A negative length counts as 0. A running transition keeps the length it started with, unless
    // the new one resolves to zero, which finishes it at once.
    duration_ = std::chrono::milliseconds(std::max(0, milliseconds));
    emit durationChanged();
    if (complete_ && running() && resolvedDuration().count() == 0)
        setProgress(1);
}

void AnimatedValueBuilder::setCurve(const QEasingCurve& curve)
{
    if (curve == curve_)
        return;
    curve_ = curve;
    emit curveChanged();
    // Progress stays where it is and is mapped through the new curve, so the shown value may jump.
    if (complete_)
        show(interpolate(progress_));
}

void AnimatedValueBuilder::setLerp(const QJSValue& lerp)
{
    if (lerp.strictlyEquals(jsLerp_))
        return;
    jsLerp_ = lerp;
    emit lerpChanged();
    if (complete_)
        retarget();
}

void AnimatedValueBuilder::setLerpFunction(Lerp lerp)
{
    // Function objects cannot be compared for equality, so there is no early return and each call
    // after completion starts a transition.
    lerpFunction_ = std::move(lerp);
    if (complete_)
        retarget();
}

void AnimatedValueBuilder::setFrameScheduler(FrameScheduler* scheduler)
{
    scheduler_ = scheduler;
    ticker_.setScheduler(scheduler);
}

void AnimatedValueBuilder::setClock(const varnel::Clock* clock)
{
    clock_ = clock;
}

void AnimatedValueBuilder::componentComplete()
{
    if (complete_)
        return;
    complete_ = true;
    reducedMotion_ = ScopeLink<ReducedMotionValue>::at(this);
    if (reducedMotion_)
        connect(reducedMotion_, &ScopeLinkBase::changed, this, &AnimatedValueBuilder::dependenciesChanged);
    // Without an initial value both ends are the same, so the first value appears with no
    // transition and no end signal.
    begin_ = initialValue_.isValid() ? initialValue_ : value_;
    end_ = value_;
    progress_ = 0;
    show(interpolate(0));
    if (initialValue_.isValid())
        startTransition();
}

void AnimatedValueBuilder::dependenciesChanged()
{
    // A platform that now asks for less motion does not wait for a running transition to finish.
    if (running() && resolvedDuration().count() == 0)
        setProgress(1);
}

void AnimatedValueBuilder::retarget()
{
    // Starting from the shown value avoids a jump: a linear run from 0 to 240, turned back to 0 at
    // its middle, goes on from 120.
    begin_ = current_;
    end_ = value_;
    startTransition();
}

void AnimatedValueBuilder::startTransition()
{
    // Counted before anything else, so that an end signal still queued for an earlier transition
    // finds a different number and stays silent.
    ++transitions_;
    if (resolvedDuration().count() == 0) {
        setProgress(1);
        return;
    }
    const bool wasRunning = running();
    progress_ = 0;
    runDuration_ = resolvedDuration();
    start_ = clock().now();
    show(interpolate(0));
    // Called for its side effect: it finds a scheduler and gives it to the ticker, which must have
    // one before it starts.
    scheduler();
    ticker_.start();
    if (!wasRunning)
        emit runningChanged();
}

void AnimatedValueBuilder::setProgress(double progress)
{
    progress_ = progress;
    const bool wasRunning = running();
    // Stopped before the last value is shown, so handlers of currentChanged already read running
    // as false.
    if (progress >= 1)
        ticker_.stop();
    show(interpolate(progress));
    if (wasRunning && !running())
        emit runningChanged();
    if (progress >= 1)
        onCompleted();
}

void AnimatedValueBuilder::onFrame()
{
    const auto elapsed = clock().now() - start_;
    const auto total = std::chrono::duration_cast<std::chrono::microseconds>(runDuration_);
    // The two counts are divided directly, so the clock's difference must be in microseconds. With
    // a length of 200 ms, 50 ms elapsed gives 0.25; a late frame is held at 1.
    const double t = total.count() > 0 ? std::clamp(double(elapsed.count()) / double(total.count()), 0.0, 1.0) : 1.0;
    setProgress(t);
}

void AnimatedValueBuilder::onCompleted()
{
    // With nobody connected to end, no callback is queued.
    if (!isSignalConnected(QMetaMethod::fromSignal(&AnimatedValueBuilder::end)))
        return;
    // Number and target are captured now, because value_ may have changed by the time the frame is
    // done.
    const int transition = transitions_;
    const QVariant target = value_;
    scheduler().addPostFrameCallback(this, [this, transition, target] {
        if (transitions_ == transition)
            emit end(target);
    });
}

void AnimatedValueBuilder::show(const QVariant& value)
{
    if (value == current_ && value.metaType() == current_.metaType())
        return;
    current_ = value;
    emit currentChanged();
}

QVariant AnimatedValueBuilder::interpolate(double t) const
{
    // Some curves overshoot, so the eased value can leave 0 to 1. The script function takes
    // precedence over the C++ function, and that over the default.
    const double eased = curve_.valueForProgress(t);
    if (jsLerp_.isCallable()) {
        QJSEngine* engine = qjsEngine(this);
        if (!engine)
            return end_;
        const QJSValue result = jsLerp_.call({engine->toScriptValue(begin_), engine->toScriptValue(end_), QJSValue(eased)});
        if (!result.isError())
            return result.toVariant();
        // A script function that throws on every frame is reported once per transition, and the
        // target is shown in place of its result.
        if (reportedFailure_ != transitions_) {
            reportedFailure_ = transitions_;
            qmlWarning(this) << result.toString();
        }
        return end_;
    }
    if (lerpFunction_)
        return lerpFunction_(begin_, end_, eased);
    try {
        return defaultLerp(begin_, end_, eased);
    } catch (const LerpError& error) {
        // The type cannot be blended: show the target, and say why once per transition.
        if (reportedFailure_ != transitions_) {
            reportedFailure_ = transitions_;
            qmlWarning(this) << error.text();
        }
        return end_;
    }
}

std::chrono::milliseconds AnimatedValueBuilder::resolvedDuration() const
{
    return MotionRules::resolveMotionDuration(reducedMotion_ && reducedMotion_->value(), duration_);
}

QObject* AnimatedValueBuilder::serviceAnchor() const
{
    // An object created from C++ has no QML engine of its own, so the services are looked up
    // through its parent.
    return qmlEngine(this) ? const_cast<AnimatedValueBuilder*>(this) : parent();
}

FrameScheduler& AnimatedValueBuilder::scheduler()
{
    // Resolved on first use and kept: a scheduler set by the owner comes first, then the services'
    // one, then one created and owned here.
    if (!scheduler_) {
        scheduler_ = VexaKitServices::of(serviceAnchor()).frameScheduler();
        if (!scheduler_) {
            ownScheduler_ = std::make_unique<FrameScheduler>();
            scheduler_ = ownScheduler_.get();
        }
        ticker_.setScheduler(scheduler_);
    }
    return *scheduler_;
}

const varnel::Clock& AnimatedValueBuilder::clock()
{
    if (!clock_)
        clock_ = &VexaKitServices::of(serviceAnchor()).clock();
    return *clock_;
}

} // namespace varnel::vexa_kit
