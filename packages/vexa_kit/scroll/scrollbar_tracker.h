#pragma once
// What the kit scrollbar knows of the scroll view it serves: the view's axis, the thumb's size and
// position, and the position report its accessibility slider shows. The slider's report follows the
// view unless the bar's axis excludes the view's; a report that arrives while the frame scheduler
// runs a frame is delivered after that frame, once, with the last value. An accessibility step
// scrolls a tenth of the content over 100 ms (through the reduced-motion rule).
//
// Qt Quick's scroll views are Flickables (ListView, GridView …); the tracker reads their content
// properties by name, so any of them will do.

#include "base/clock.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/scroll/kit_frame_link.h"
#include "vexa_kit/scroll/scrollbar_position.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace varnel::vexa_kit {

class ScrollbarTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(Axis axis READ axis WRITE setAxis NOTIFY targetChanged)
    // The view scrolls vertically (the axis its thumb runs along).
    Q_PROPERTY(bool vertical READ vertical NOTIFY metricsChanged)
    // The thumb's share of the track and where it starts, both 0 … 1.
    Q_PROPERTY(double size READ size NOTIFY metricsChanged)
    Q_PROPERTY(double position READ position NOTIFY metricsChanged)
    Q_PROPERTY(bool hasReport READ hasReport NOTIFY reportChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY reportChanged)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY reportChanged)
    Q_PROPERTY(QString increasedValue READ increasedValue NOTIFY reportChanged)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY reportChanged)
    Q_PROPERTY(QString decreasedValue READ decreasedValue NOTIFY reportChanged)

public:
    // In the order of vexa_core::CoreScrollbarAxis.
    enum Axis { Both, Vertical, Horizontal };
    Q_ENUM(Axis)

    explicit ScrollbarTracker(QObject* parent = nullptr);
    ~ScrollbarTracker() override;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    Axis axis() const { return axis_; }
    void setAxis(Axis axis);

    bool vertical() const;
    double size() const;
    double position() const;
    ScrollMetrics metrics() const;

    // None until the view first reports (or while the axis excludes it).
    std::optional<ScrollbarPositionReport> report() const { return report_; }
    bool hasReport() const { return report_.has_value(); }
    QString valueText() const;
    bool canIncrease() const;
    QString increasedValue() const;
    bool canDecrease() const;
    QString decreasedValue() const;

    // +1 or −1: a tenth of the extent, animated.
    Q_INVOKABLE void step(int direction);
    // Moves the view so that the thumb starts at `position` (the thumb being dragged).
    Q_INVOKABLE void scrollTo(double position);

    // Not owned; must outlive the tracker. Defaults: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler) { frames_.setFrameScheduler(scheduler); }
    void setClock(const varnel::Clock* clock) { frames_.setClock(clock); }

signals:
    void targetChanged();
    void metricsChanged();
    void reportChanged();

private slots:
    void track();

private:
    void deliver(const ScrollbarPositionReport& report);
    void setReport(const std::optional<ScrollbarPositionReport>& report);
    void onStepFrame();
    void writeOffset(double offset);
    double viewport() const;

    QPointer<QQuickItem> target_;
    QList<QMetaObject::Connection> watches_;
    Axis axis_ = Both;
    std::optional<ScrollbarPositionReport> report_;
    std::optional<ScrollbarPositionReport> pending_;
    bool deliveryScheduled_ = false;

    FrameTicker stepTicker_;
    double stepFrom_ = 0;
    double stepTo_ = 0;
    std::chrono::milliseconds stepDuration_{0};
    varnel::Timestamp stepStart_;
    QEasingCurve stepCurve_;
    KitFrameLink frames_;
};

} // namespace varnel::vexa_kit
