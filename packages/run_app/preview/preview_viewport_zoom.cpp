/*
 * Sets a web view's zoomFactor so that its page sees a chosen logical width, then measures and
 * corrects the result. keep and size changes lead to apply, which sets view width over logical
 * width and starts a delayed calibration. calibrate asks the page for its inner width through
 * JavaScript, and pageWidthEvaluated adjusts the zoom and schedules the next round. The revision
 * ties these asynchronous steps together: a newer application makes the timers and answers of
 * older ones drop out.
 */
#include "run_app/preview/preview_viewport_zoom.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QTimer>
#include <cmath>

namespace varnel::run_app {

namespace {

const char* const zoomProperty = "zoomFactor";

std::optional<double> numberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

} // namespace

bool positiveFinite(double value)
{
    return value > 0 && std::isfinite(value);
}

PreviewViewportZoom::PreviewViewportZoom(QQuickItem* view) : QObject(view), view_(view)
{
    setObjectName(QStringLiteral("varnel.preview.viewport_zoom"));
    // The page's answers reach the keeper through the view's script engine, which must never own it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    connect(view, &QQuickItem::widthChanged, this, [this] { apply(false); });
    connect(view, &QQuickItem::heightChanged, this, [this] { apply(false); });
}

PreviewViewportZoom* PreviewViewportZoom::of(QQuickItem* view)
{
    return view ? view->findChild<PreviewViewportZoom*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

PreviewViewportZoom* PreviewViewportZoom::attachTo(QQuickItem* view)
{
    PreviewViewportZoom* keeper = of(view);
    return keeper ? keeper : new PreviewViewportZoom(view);
}

void PreviewViewportZoom::detachFrom(QQuickItem* view)
{
    delete of(view);
}

void PreviewViewportZoom::keep(double logicalWidth, double fallbackZoom)
{
    logicalWidth_ = logicalWidth;
    fallbackZoom_ = fallbackZoom;
    apply(true);
}

void PreviewViewportZoom::apply(bool force)
{
    if (!view_)
        return;
    const QSizeF size = view_->size();
    // When both size signals report one resize, the second finds the same size and does not start
    // a new revision.
    if (!force && lastSize_ == size && lastLogicalWidth_ == logicalWidth_)
        return;
    lastSize_ = size;
    lastLogicalWidth_ = logicalWidth_;
    ++revision_;
    // A view 300 wide showing a logical 400 gets zoom 0.75; a view width of 0 gives 0 and takes
    // the fallback.
    double zoom = size.width() / logicalWidth_;
    if (!positiveFinite(zoom))
        zoom = fallbackZoom_;
    if (view_->property(zoomProperty).toDouble() != zoom)
        view_->setProperty(zoomProperty, zoom);
    scheduleCalibration(corrections, revision_);
}

void PreviewViewportZoom::scheduleCalibration(int correctionsLeft, qint64 revision)
{
    QTimer::singleShot(calibrationDelay, this, [this, correctionsLeft, revision] {
        if (revision_ == revision)
            calibrate(correctionsLeft);
    });
}

void PreviewViewportZoom::calibrate(int correctionsLeft)
{
    QJSEngine* engine = view_ ? qmlEngine(view_) : nullptr;
    if (correctionsLeft < 1 || !engine)
        return;
    const double zoom = view_->property(zoomProperty).toDouble();
    // The engine's callback outlives nothing: once the keeper is gone its wrapper has no method left
    // to call, and the answer is dropped.
    const QJSValue relay = engine->evaluate(QStringLiteral(
        "(function (keeper, revision, width, zoom, left) {"
        "  return function (result) { if (keeper.pageWidthEvaluated) keeper.pageWidthEvaluated(result, revision, width, zoom, left); };"
        "})"));
    // The question carries the revision, width and zoom it was asked under, so that its answer can
    // be checked against the current ones.
    const QJSValue callback =
        relay.call({engine->newQObject(this), QJSValue(double(revision_)), QJSValue(logicalWidth_), QJSValue(zoom), QJSValue(correctionsLeft)});
    QMetaObject::invokeMethod(view_, "runJavaScript", Q_ARG(QString, QStringLiteral("window.innerWidth")), Q_ARG(QJSValue, callback));
}

void PreviewViewportZoom::pageWidthEvaluated(const QVariant& result, double revision, double logicalWidth, double zoom, int correctionsLeft)
{
    const std::optional<double> width = numberOf(result);
    if (!view_ || qint64(revision) != revision_ || logicalWidth != logicalWidth_ || view_->property(zoomProperty).toDouble() != zoom
        || !width || !(*width > 0) || *width == logicalWidth)
        return;
    // Width times zoom is the room the page really had: 410 reported at 0.75 for a wanted 400
    // gives 0.76875, a higher zoom that narrows the page.
    const double corrected = *width * zoom / logicalWidth;
    if (!positiveFinite(corrected))
        return;
    view_->setProperty(zoomProperty, corrected);
    // Counts down from 3, and calibrate stops at 0, so one application gets at most three
    // corrections.
    scheduleCalibration(correctionsLeft - 1, revision_);
}

} // namespace varnel::run_app
