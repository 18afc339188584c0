#pragma once
// The kit's implicit animation of one value of any type: each new target is reached from the value
// shown at that moment, over a duration (through the reduced-motion rule) and a curve, one step per
// frame of the kit's frame scheduler. QML binds to `current`; `end` reports a finished target after
// the frame, and only for the last transition started.
//
//   AnimatedValueBuilder { id: width; value: root.open ? 240 : 0; duration: style.value.duration
//                          curve: style.value.curve }
//   Rectangle { width: width.current }
//
// C++ owners set the inputs, then call componentComplete() as QML does; the object reads the
// reduced-motion flag where it is declared (its parent item).

#include "base/clock.h"
#include "base/failures.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/motion/reduced_motion_scope.h"

#include <QEasingCurve>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>

namespace varnel::vexa_kit {

// Two values that the default interpolation cannot blend. Text: "Could not lerp <a> and <b>. You
// must provide a custom lerp function."
class LerpError : public varnel::VarnelError {
public:
    LerpError(const QVariant& a, const QVariant& b);
    QString text() const override { return message_; }

private:
    QString message_;
};

class AnimatedValueBuilder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    // Unset: the first value is shown at once. Set: the first value is animated to from this one.
    Q_PROPERTY(QVariant initialValue READ initialValue WRITE setInitialValue NOTIFY initialValueChanged)
    // Milliseconds, before the reduced-motion rule.
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(QEasingCurve curve READ curve WRITE setCurve NOTIFY curveChanged)
    // A function (begin, end, t) giving the value at t; unset: the default interpolation.
    Q_PROPERTY(QJSValue lerp READ lerp WRITE setLerp NOTIFY lerpChanged)
    Q_PROPERTY(QVariant current READ current NOTIFY currentChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    using Lerp = std::function<QVariant(const QVariant& begin, const QVariant& end, double t)>;

    explicit AnimatedValueBuilder(QObject* parent = nullptr);
    ~AnimatedValueBuilder() override;

    QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    QVariant initialValue() const { return initialValue_; }
    void setInitialValue(const QVariant& value);
    int duration() const { return int(duration_.count()); }
    void setDuration(int milliseconds);
    QEasingCurve curve() const { return curve_; }
    void setCurve(const QEasingCurve& curve);
    QJSValue lerp() const { return jsLerp_; }
    void setLerp(const QJSValue& lerp);
    // For C++ owners; a function set here counts as a new interpolation each time.
    void setLerpFunction(Lerp lerp);

    QVariant current() const { return current_; }
    bool running() const { return ticker_.isActive(); }
    // Transitions started so far.
    int transitions() const { return transitions_; }

    // Not owned; must outlive this object. Defaults: those of the engine's services, else a
    // scheduler of its own and the system clock.
    void setFrameScheduler(FrameScheduler* scheduler);
    void setClock(const varnel::Clock* clock);

    // round(a + (b − a)·t) for integers, a + (b − a)·t for other numbers, points and sizes;
    // LerpError for anything else.
    static QVariant defaultLerp(const QVariant& a, const QVariant& b, double t);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void valueChanged();
    void initialValueChanged();
    void durationChanged();
    void curveChanged();
    void lerpChanged();
    void currentChanged();
    void runningChanged();
    // A transition to `value` finished and the frame it finished in is done.
    void end(const QVariant& value);

private:
    void dependenciesChanged();
    void retarget();
    void startTransition();
    void setProgress(double progress);
    void onFrame();
    void onCompleted();
    void show(const QVariant& value);
    QVariant interpolate(double t) const;
    std::chrono::milliseconds resolvedDuration() const;
    FrameScheduler& scheduler();
    const varnel::Clock& clock();
    QObject* serviceAnchor() const;

    QVariant value_;
    QVariant initialValue_;
    std::chrono::milliseconds duration_{0};
    QEasingCurve curve_{QEasingCurve::Linear};
    QJSValue jsLerp_;
    Lerp lerpFunction_;

    // The value animation: from begin_ to end_ along the curve, at progress_ (0 … 1).
    QVariant begin_;
    QVariant end_;
    double progress_ = 0;
    // The length of the running transition, fixed when it starts.
    std::chrono::milliseconds runDuration_{0};
    varnel::Timestamp start_;
    QVariant current_;
    int transitions_ = 0;
    bool complete_ = false;
    // Each failing transition is reported once.
    mutable int reportedFailure_ = -1;

    FrameTicker ticker_;
    FrameScheduler* scheduler_ = nullptr;
    std::unique_ptr<FrameScheduler> ownScheduler_;
    const varnel::Clock* clock_ = nullptr;
    QPointer<ScopeLink<ReducedMotionValue>> reducedMotion_;
};

} // namespace varnel::vexa_kit
