#pragma once
// The route every dialog of the kit is shown in (showDialog's and the declarative Dialog's): a
// barrier over the whole window in `barrierColor`, and the page (qml/DialogRoutePage.qml) with the
// dialog's content centred in the safe area, kept the resolved margin from the edges, scaling and
// fading in with the route.
//
// One dismissal rule for every dialog: a key the focused content binds is the content's; otherwise
// Escape (and back) pop the route while it is idle, whatever its barrier; a barrier tap pops it only
// when `barrierDismissible`; while `busy` neither does anything. Content sets and clears `busy` at
// run time (through `DialogRoute::enclosing`, or `busy` of an inline Dialog).

#include "vexa_kit/window/overlay_route.h"

#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QColor>
#include <QEasingCurve>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <optional>

namespace varnel::vexa_kit {

// Builds a dialog's content as a child of `parent`.
using DialogContentBuilder = std::function<QQuickItem*(QQuickItem* parent)>;

struct DialogRouteOptions {
    QColor barrierColor;
    bool barrierDismissible = true;
    // Used again by the page for its outer margin.
    std::optional<vexa_core::CoreDialogStyle> dialogStyle;
    std::chrono::milliseconds duration{200};
    // The entrance's own duration and curve; none: `duration` and the page's curve.
    std::optional<std::chrono::milliseconds> openDuration;
    std::optional<QEasingCurve> openCurve;
    // What the navigator's observers hear; none by default.
    QString name;
};

class DialogRoute : public OverlayRoute {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A DialogRoute comes from showDialog or a Dialog.")
    Q_PROPERTY(QColor barrierColor READ barrierColor CONSTANT)
    Q_PROPERTY(bool barrierDismissible READ barrierDismissible CONSTANT)
    Q_PROPERTY(QString barrierLabel READ barrierLabel NOTIFY activeChanged)
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    Q_PROPERTY(int durationMs READ durationMs CONSTANT)
    // The caller's entrance curve (a QEasingCurve, or undefined for the page's own).
    Q_PROPERTY(QVariant openCurve READ openCurveValue CONSTANT)
    // The caller's style (a CoreDialogStyle, or undefined), for the page's own resolution.
    Q_PROPERTY(QVariant dialogStyle READ dialogStyleValue CONSTANT)

public:
    DialogRoute(QQuickItem* opener, DialogContentBuilder builder, DialogRouteOptions options);

    QColor barrierColor() const { return options_.barrierColor; }
    bool barrierDismissible() const { return options_.barrierDismissible; }
    // The kit's dismiss label where the route's navigator sits; "Dismiss" before it has one.
    QString barrierLabel() const;
    bool busy() const { return busy_; }
    void setBusy(bool busy);
    int durationMs() const { return int(options_.duration.count()); }
    const std::optional<vexa_core::CoreDialogStyle>& dialogStyle() const { return options_.dialogStyle; }
    QVariant dialogStyleValue() const;
    QVariant openCurveValue() const { return options_.openCurve ? QVariant::fromValue(*options_.openCurve) : QVariant(); }

    // A tap on the barrier: pops the route when it is dismissible and idle. True when it popped.
    Q_INVOKABLE bool tapBarrier();
    // Escape or back that the content left: pops the route when idle. True when it popped.
    Q_INVOKABLE bool dismissByKey();
    // Closes the route with `result`: a pop when it is the topmost route, else a removal where it is
    // (without a value); nothing once it is closed or its stack is gone.
    Q_INVOKABLE void close(const QVariant& result = {});

    // The route whose page `item` sits in; null outside any dialog route.
    static DialogRoute* enclosing(QQuickItem* item);

signals:
    void busyChanged();

protected:
    void buildPage(OverlayRoutePage* page) override;
    // Asked as the entrance starts (the route is active) and again as the exit starts.
    std::chrono::milliseconds transitionDuration() const override
    {
        return isActive() ? options_.openDuration.value_or(options_.duration) : options_.duration;
    }

private:
    DialogContentBuilder builder_;
    DialogRouteOptions options_;
    bool busy_ = false;
};

// A builder that makes `component` in the context it was declared in, with `initial` properties
// that the made item has.
DialogContentBuilder dialogBuilderOf(QQmlComponent* component, const QVariantMap& initial = {});

} // namespace varnel::vexa_kit
