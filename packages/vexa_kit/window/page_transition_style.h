#pragma once
// The kit's page transition: a pushed page fades in while rising into place, a popped one sinks
// back while fading out. `resolvePageTransition` gives its timing, curves and rise for the theme's
// scaling (1 without a kit theme) and the reduced-motion rule, which makes both durations zero.
// PageTransitionStyle hands the result to QML and resolves again when either changes where it is
// declared, so the navigator's transitions read the values in force at each push and each pop.

#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/theme/theme.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedPageTransition {
    Q_GADGET
    // Milliseconds.
    Q_PROPERTY(int duration MEMBER duration)
    Q_PROPERTY(int reverseDuration MEMBER reverseDuration)
    Q_PROPERTY(QEasingCurve enterCurve MEMBER enterCurve)
    Q_PROPERTY(QEasingCurve exitCurve MEMBER exitCurve)
    Q_PROPERTY(double riseDistance MEMBER riseDistance)

public:
    int duration = 0;
    int reverseDuration = 0;
    QEasingCurve enterCurve;
    QEasingCurve exitCurve;
    double riseDistance = 0;

    bool operator==(const ResolvedPageTransition&) const = default;
};

ResolvedPageTransition resolvePageTransition(const std::optional<ThemeData>& theme, bool reducedMotion);
ResolvedPageTransition resolvePageTransition(QQuickItem* context);

class PageTransitionStyle : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedPageTransition value READ value NOTIFY valueChanged)

public:
    explicit PageTransitionStyle(QObject* parent = nullptr);

    const ResolvedPageTransition& value() const { return value_; }

    void classBegin() override {}
    // Follows the theme and the reduced-motion setting of the item it is declared in.
    void componentComplete() override;

signals:
    void valueChanged();

private:
    void reresolve();

    QPointer<ScopeLink<ThemeValue>> theme_;
    QPointer<ScopeLink<ReducedMotionValue>> reduced_;
    ResolvedPageTransition value_ = resolvePageTransition(std::nullopt, false);
};

} // namespace varnel::vexa_kit
