#pragma once
// Middle-button auto-scrolling for the whole window, as desktop browsers have it: pressing the
// middle button anywhere starts it, moving the pointer away from the press point scrolls whatever
// scroll view lies under that point, faster the farther away (a cubic response), and releasing the
// button stops it. Once a frame the innermost scroll view under the press point moves by the step,
// kept within its extents, as a pointer scroll moves it. The all-directions cursor shows over the
// window meanwhile. (Qt Quick's Flickable turns a mouse wheel event into an inertial flick and reads
// pixel deltas only inside a touchpad's gesture, so a synthetic wheel event would not move it by the
// step; the interceptor moves the view itself.)
//
// The layer places one around the whole application; it listens to the window's pointer events and
// takes none of them.

#include "base/clock.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/scroll/kit_frame_link.h"

#include "vexa_core/component/contracts/scroll_view_interceptor/core_scroll_view_interceptor_style.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedScrollViewInterceptor {
    // Pixels of pointer offset → the cubed quantity.
    double sensitivity = 0.02;
    // Pixels a tick at 16 ms frames.
    double maxStep = 10;
    bool operator==(const ResolvedScrollViewInterceptor&) const = default;
};

ResolvedScrollViewInterceptor resolveScrollViewInterceptor(
        const std::optional<vexa_core::CoreScrollViewInterceptorStyle>& style);

// The step of one axis for a tick `ms` long: d = offset × sensitivity, step = d³ × ms / 256, at most
// maxStep × ms / 16 either way; 0 for a tick of 0 ms. The same distance a second whatever the frame
// rate, and at 16 ms frames exactly d³ / 16 a tick. A positive step scrolls right or down.
double autoScrollStep(double offset, const ResolvedScrollViewInterceptor& style, qint64 ms);

class ScrollViewInterceptor : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool autoScrolling READ autoScrolling NOTIFY autoScrollingChanged)

public:
    explicit ScrollViewInterceptor(QQuickItem* parent = nullptr);
    ~ScrollViewInterceptor() override;

    bool autoScrolling() const { return press_.has_value(); }
    // The steps of the last tick that had a length.
    QPointF lastStep() const { return lastStep_; }
    // Laid over the whole window with the all-directions cursor while auto-scrolling.
    QQuickItem* cursorOverlay() const { return cursor_; }

    // Not owned; must outlive the interceptor. Defaults: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler) { frames_.setFrameScheduler(scheduler); }
    void setClock(const varnel::Clock* clock) { frames_.setClock(clock); }

signals:
    void autoScrollingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void start(QPointF at);
    void stop();
    void tick();
    void dispatch(QPointF step);

    ResolvedScrollViewInterceptor style_;
    QPointer<QQuickWindow> watched_;
    std::optional<QPointF> press_;
    QPointF current_;
    varnel::Timestamp started_;
    std::chrono::microseconds lastElapsed_{0};
    QPointF lastStep_;
    QQuickItem* cursor_;
    FrameTicker ticker_;
    KitFrameLink frames_;
};

} // namespace varnel::vexa_kit
