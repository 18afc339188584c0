#pragma once
// The page-zoom keeper of one preview web view: the preview lays a page out for a device's logical
// width, which differs from the view's own width, so the keeper sets the web engine's zoom to make
// the page see exactly that width, again whenever the view is resized. The width a page reports can
// still differ (scroll bars, the engine's rounding of zoom levels); after each application the keeper
// asks the page for its inner width and corrects the zoom against it, a few times at most.
//
// The keeper is a child of its view: it ends with the view, or when it is detached.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QVariant>
#include <chrono>
#include <optional>

namespace varnel::run_app {

// A zoom or a width the keeper can use: a number above 0 that is not infinite.
bool positiveFinite(double value);

class PreviewViewportZoom : public QObject {
    Q_OBJECT

public:
    static constexpr int corrections = 3;
    static constexpr std::chrono::milliseconds calibrationDelay{20};

    // The keeper attached to `view`; null when it has none.
    static PreviewViewportZoom* of(QQuickItem* view);
    // The keeper attached to `view`, made and attached when it has none.
    static PreviewViewportZoom* attachTo(QQuickItem* view);
    // Ends the keeper attached to `view`, if any.
    static void detachFrom(QQuickItem* view);

    // Keeps the page at `logicalWidth` CSS pixels, with `fallbackZoom` where the view's width gives
    // no usable zoom, and applies it now.
    void keep(double logicalWidth, double fallbackZoom);
    // Raised by every application that ran; a calibration of an older one does nothing.
    qint64 revision() const { return revision_; }

    // The page's answer to the inner-width question asked under `revision` with width and zoom.
    Q_INVOKABLE void pageWidthEvaluated(const QVariant& result, double revision, double logicalWidth, double zoom, int correctionsLeft);

private:
    explicit PreviewViewportZoom(QQuickItem* view);
    void apply(bool force);
    void scheduleCalibration(int correctionsLeft, qint64 revision);
    void calibrate(int correctionsLeft);

    QPointer<QQuickItem> view_;
    qint64 revision_ = 0;
    std::optional<QSizeF> lastSize_;
    std::optional<double> lastLogicalWidth_;
    double logicalWidth_ = 1.0;
    double fallbackZoom_ = 1.0;
};

} // namespace varnel::run_app
