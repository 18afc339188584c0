/*
 * Shows a web page either live in place or, while projected, as a painted picture that is captured
 * again and again. arrange() places the browser here or hands it to the fold scope, then calls
 * schedule(), which starts a timer; runTimer() leads to capture(), and that starts the next timer
 * itself while active() holds. timerPending_, capturing_ and timerGeneration_ keep this to one
 * chain of captures. Mouse, hover and wheel events go through forward() to forwardPointer(), which
 * tries the preview-zoom channel first and the page script second. The coroutines hold the item by
 * QPointer, since it can be destroyed while they wait.
 */
#include "run_app/preview/preview_fold_web_surface.h"

#include "base/async.h"
#include "run_app/preview/preview_scripts.h"
#include "run_app/preview/preview_zoom_channel.h"
#include "ui/preview/varnel_preview_fold_scope.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>

namespace varnel::run_app {

namespace {

constexpr std::chrono::milliseconds recapturePause(90);
// Chromium scrolls about this far for one notch of a wheel (120 eighths of a degree).
constexpr double pixelsPerNotch = 100;

// An answer that is not binary, such as the null left by a failed call, gives empty bytes, which
// capture() takes as no new picture. The bytes are copied, so they do not depend on the answer's
// lifetime.
QByteArray bytesOf(const Json& answer)
{
    if (!answer.is_binary())
        return {};
    const auto& binary = answer.get_binary();
    return QByteArray(reinterpret_cast<const char*>(binary.data()), qsizetype(binary.size()));
}

} // namespace

PreviewFoldWebSurface::PreviewFoldWebSurface(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setClip(true);
}

PreviewFoldWebSurface::~PreviewFoldWebSurface()
{
    stopTimer();
    if (scope_ && browser_ && scope_->browser() == browser_) {
        // Runs after this item is gone, so the application is the timer's context and the lambda
        // takes copies instead of this. The second test leaves the scope alone if it has been
        // given another browser by then.
        QTimer::singleShot(0, QCoreApplication::instance(), [scope = scope_, browser = browser_] {
            if (scope && scope->browser() == browser)
                scope->setBrowser(nullptr);
        });
    }
}

void PreviewFoldWebSurface::setPage(PreviewPage* page)
{
    if (page_ == page)
        return;
    page_ = page;
    emit pageChanged();
}

void PreviewFoldWebSurface::setProjected(bool projected)
{
    if (projected_ == projected)
        return;
    projected_ = projected;
    emit projectedChanged();
    // Retires a timer that is still sleeping before arrange() reaches schedule().
    if (!active())
        stopTimer();
    arrange();
}

void PreviewFoldWebSurface::setRevision(int revision)
{
    if (revision_ == revision)
        return;
    revision_ = revision;
    emit revisionChanged();
    if (!active())
        stopTimer();
    // A new revision needs a new picture but no new arrangement. If a timer is pending or a
    // capture is running, schedule() does nothing and the chain goes on by itself.
    schedule();
}

void PreviewFoldWebSurface::setBrowser(QQuickItem* browser)
{
    if (browser_ == browser)
        return;
    browser_ = browser;
    emit browserChanged();
    arrange();
}

void PreviewFoldWebSurface::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move changes neither the browser's size nor the picture, so only a new size counts.
    if (newGeometry.size() != oldGeometry.size())
        arrange();
}

void PreviewFoldWebSurface::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickPaintedItem::itemChange(change, data);
    // Under another parent a different scope may apply, and arrange() looks it up afresh.
    if (change == ItemParentHasChanged)
        arrange();
}

// Brings scope, input and browser in line with the current pose. It may be called repeatedly: each
// step sets a state or first checks whether it already holds.
void PreviewFoldWebSurface::arrange()
{
    scope_ = ui::VarnelPreviewFoldScope::maybeOf(this);
    // Mouse buttons and hover are taken only while projected, when the picture stands in for the
    // live view.
    setAcceptedMouseButtons(projected_ ? Qt::AllButtons : Qt::NoButton);
    setAcceptHoverEvents(projected_);
    if (browser_) {
        browser_->setSize(size());
        if (!projected_) {
            // Leaving the projected pose: the same live view comes back in place.
            if (scope_ && scope_->browser() == browser_)
                scope_->setBrowser(nullptr);
            if (browser_->parentItem() != this) {
                browser_->setParentItem(this);
                browser_->setZ(0);
            }
            browser_->setPosition(QPointF(0, 0));
        } else if (scope_ && scope_->browser() != browser_) {
            // The handover waits for the event loop, because arrange() can run in the middle of a
            // geometry or parent change. By then the pose, scope or browser may differ, so every
            // condition is tested again.
            QPointer<PreviewFoldWebSurface> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self && self->projected_ && self->scope_ && self->browser_ && self->scope_->browser() != self->browser_)
                    self->scope_->setBrowser(self->browser_);
            });
        }
    }
    update();
    schedule();
}

// Draws nothing until the first capture has been decoded. The picture is stretched over the whole
// item, so one taken at another size still fills it, hence the smooth scaling.
void PreviewFoldWebSurface::paint(QPainter* painter)
{
    if (!projected_ || snapshot_.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), snapshot_);
}

core::MethodChannelRouter* PreviewFoldWebSurface::router() const
{
    return page_ ? page_->router() : nullptr;
}

int PreviewFoldWebSurface::webViewId() const
{
    return page_ ? page_->webViewId() : 0;
}

// Starts a chain only if none is running: a pending timer will capture anyway, and a running
// capture starts the next timer when it finishes. An item without area is not captured.
void PreviewFoldWebSurface::schedule()
{
    if (!active() || capturing_ || timerPending_ || width() <= 0 || height() <= 0)
        return;
    startTimer(std::chrono::milliseconds(0));
}

// Raising the generation also retires any timer still asleep, so two calls in a row leave only the
// later one in force.
void PreviewFoldWebSurface::startTimer(std::chrono::milliseconds delay)
{
    timerPending_ = true;
    detach(runTimer(this, ++timerGeneration_, delay), QStringLiteral("capturing the fold surface"));
}

// The sleep itself is not cancelled. A timer started as generation 4 wakes to find 5 and returns
// without capturing.
void PreviewFoldWebSurface::stopTimer()
{
    ++timerGeneration_;
    timerPending_ = false;
}

QCoro::Task<void> PreviewFoldWebSurface::runTimer(QPointer<PreviewFoldWebSurface> surface, int generation, std::chrono::milliseconds delay)
{
    co_await vexa_kit::VexaKitServices::of(surface).timerSource().sleep(delay);
    // A retired timer must leave before the next line, or it would clear timerPending_ while a
    // newer timer is still waiting.
    if (!surface || surface->timerGeneration_ != generation)
        co_return;
    surface->timerPending_ = false;
    co_await capture(surface);
}

// Takes one picture and arranges for the next. A missing handler or a channel error leaves the
// answer null, which keeps the old picture and lets the chain go on; other errors are held back
// until the end.
QCoro::Task<void> PreviewFoldWebSurface::capture(QPointer<PreviewFoldWebSurface> surface)
{
    if (!surface || !surface->active())
        co_return;
    surface->capturing_ = true;
    ++surface->captureRequests_;
    core::MethodChannelRouter* router = surface->router();
    const Json arguments = {{"webView", surface->webViewId()}, {"width", surface->width()}, {"height", surface->height()}};
    Json answer;
    std::exception_ptr failure;
    try {
        if (router)
            answer = co_await router->invoke(previewZoomChannel, QStringLiteral("captureFoldSurface"), arguments);
    } catch (const core::MissingChannelHandlerError&) {
    } catch (const core::MethodChannelError&) {
    } catch (...) {
        failure = std::current_exception();
    }
    // If the item went away during the call, the answer and any held error are dropped.
    if (!surface)
        co_return;
    const QByteArray bytes = bytesOf(answer);
    // Bytes equal to the last picture's skip the decoding, the repaint and the notice to the
    // scope, so a still page costs little. Bytes that fail to decode are not remembered and are
    // tried again if they return.
    if (surface->active() && !bytes.isEmpty() && bytes != surface->snapshotBytes_) {
        QImage image = QImage::fromData(bytes);
        ++surface->snapshotDecodes_;
        if (!image.isNull() && surface->active()) {
            surface->snapshotBytes_ = bytes;
            // The previous picture is released here, as the new one replaces it.
            surface->snapshot_ = std::move(image);
            surface->update();
            if (surface->scope_)
                surface->scope_->notifySurfaceChanged();
        }
    }
    // Cleared before the signal and the next timer, because schedule() refuses to start anything
    // while it is set.
    surface->capturing_ = false;
    emit surface->captured();
    // The pause counts from the end of a capture: one that takes 60 ms is followed by the next
    // about 150 ms after it began. schedule() would start it without a pause.
    if (surface->active())
        surface->startTimer(recapturePause);
    // Raised only now, so that capturing_ is already cleared and the next timer started; an
    // earlier throw would end the captures for good.
    if (failure)
        std::rethrow_exception(failure);
}

// The position is sent as a fraction of the item, so the receiver need not know its size: x 150 on
// a width of 600 becomes 0.25. An item without area is skipped, as the division needs a size.
void PreviewFoldWebSurface::forward(const QString& type, QPointF position, int buttons, int id, double dx, double dy)
{
    if (width() <= 0 || height() <= 0)
        return;
    const QJsonObject payload{{QStringLiteral("type"), type},
                              {QStringLiteral("x"), position.x() / width()},
                              {QStringLiteral("y"), position.y() / height()},
                              {QStringLiteral("buttons"), buttons},
                              {QStringLiteral("id"), id},
                              {QStringLiteral("dx"), dx},
                              {QStringLiteral("dy"), dy}};
    detach(forwardPointer(this, payload), QStringLiteral("forwarding a pointer event to the fold surface's page"));
}

// Tries the channel, then the page's script. The script runs when there is no router, the call
// fails, or the answer is anything but true.
QCoro::Task<void> PreviewFoldWebSurface::forwardPointer(QPointer<PreviewFoldWebSurface> surface, QJsonObject payload)
{
    core::MethodChannelRouter* router = surface ? surface->router() : nullptr;
    bool delivered = false;
    if (router) {
        Json arguments = {{"webView", surface->webViewId()}};
        for (auto field = payload.begin(); field != payload.end(); ++field) {
            const std::string key = toStd(field.key());
            if (field.value().isString())
                arguments[key] = toStd(field.value().toString());
            else
                arguments[key] = field.value().toDouble();
        }
        // The loop above wrote every number as a double; these two are written again as integers.
        for (const char* whole : {"buttons", "id"})
            arguments[whole] = payload.value(QLatin1String(whole)).toInt();
        try {
            const Json answer = co_await router->invoke(previewZoomChannel, QStringLiteral("foldPointer"), std::move(arguments));
            delivered = answer.is_boolean() && answer.get<bool>();
        } catch (const core::MissingChannelHandlerError&) {
        } catch (const core::MethodChannelError&) {
        }
    }
    if (delivered || !surface || !surface->page_)
        co_return;
    // Evaluation may raise when the page goes away; the event is then dropped, as there is nothing
    // left to receive it.
    try {
        co_await surface->page_->evaluator()(previewFoldPointerScript(payload));
    } catch (...) {
    }
}

void PreviewFoldWebSurface::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    forward(QStringLiteral("pointerdown"), event->position(), int(event->buttons()), int(event->point(0).id()));
    event->accept();
}

void PreviewFoldWebSurface::mouseMoveEvent(QMouseEvent* event)
{
    forward(QStringLiteral("pointermove"), event->position(), int(event->buttons()), int(event->point(0).id()));
}

void PreviewFoldWebSurface::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the ungrab that follows a release, so mouseUngrabEvent() does not send a
    // cancel after the pointerup.
    pressed_ = false;
    forward(QStringLiteral("pointerup"), event->position(), int(event->buttons()), int(event->point(0).id()));
}

void PreviewFoldWebSurface::mouseUngrabEvent()
{
    // Qt Quick also ungrabs after a release; only a grab lost while pressed cancels.
    if (!std::exchange(pressed_, false))
        return;
    // The ungrab brings no event with it, so position, buttons and id go out as zero.
    forward(QStringLiteral("pointercancel"), QPointF(0, 0), 0, 0);
}

void PreviewFoldWebSurface::hoverMoveEvent(QHoverEvent* event)
{
    // Hovering means no button is held, hence 0 for the buttons.
    forward(QStringLiteral("pointermove"), event->position(), 0, int(event->point(0).id()));
}

void PreviewFoldWebSurface::wheelEvent(QWheelEvent* event)
{
    // Exact pixel deltas are preferred where the device gives them; otherwise one notch, an angle
    // of 120, counts as 100 pixels.
    const QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 120.0 * pixelsPerNotch : QPointF(event->pixelDelta());
    // Qt counts scrolling up as positive while the DOM counts down as positive, so one notch up
    // goes out as dy -100.
    forward(QStringLiteral("wheel"), event->position(), int(event->buttons()), int(event->point(0).id()), -delta.x(), -delta.y());
    event->accept();
}

} // namespace varnel::run_app
