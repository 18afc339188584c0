/*
 * Turns each frame of the source into two passes: the active tickers first, then the callbacks
 * queued for the end of the frame. What is pending decides through `updateActive` whether the
 * source keeps running. A ticker and its scheduler point at each other, so whichever is destroyed
 * first must take itself out of the other.
 */
#include "vexa_kit/animation/frame_scheduler.h"

#include <algorithm>

namespace varnel::vexa_kit {

FrameScheduler::FrameScheduler(QObject* parent)
    : QObject(parent), ownSource_(std::make_unique<TimerFrameSource>()), source_(ownSource_.get())
{
    connect(source_, &FrameSource::frame, this, &FrameScheduler::onFrame);
}

FrameScheduler::FrameScheduler(FrameSource* source, QObject* parent) : QObject(parent), source_(source)
{
    connect(source_, &FrameSource::frame, this, &FrameScheduler::onFrame);
}

FrameScheduler::~FrameScheduler()
{
    // Listed tickers forget the scheduler now, so a later `stop` does not call back into a
    // destroyed one.
    for (FrameTicker* ticker : std::as_const(tickers_))
        ticker->scheduler_ = nullptr;
    // A source handed in lives on and would keep making frames for nobody; an own one is destroyed
    // with the scheduler.
    if (!ownSource_)
        source_->setActive(false);
}

void FrameScheduler::addPostFrameCallback(QObject* context, std::function<void()> callback)
{
    postFrame_.append({context, context != nullptr, std::move(callback)});
    updateActive();
}

void FrameScheduler::addPostFrameCallbackWithoutFrame(QObject* context, std::function<void()> callback)
{
    postFrame_.append({context, context != nullptr, std::move(callback), false});
}

void FrameScheduler::scheduleFrame()
{
    frameRequested_ = true;
    updateActive();
}

void FrameScheduler::onFrame()
{
    // Cleared before the callbacks run, so a `scheduleFrame` made by one of them survives to the
    // last `updateActive` and gets its frame.
    frameRequested_ = false;
    phase_ = FrameSchedulerPhase::inFrame;
    // A ticker may stop or start others from its callback; each one still in the list runs once.
    const QList<FrameTicker*> tickers = tickers_;
    for (FrameTicker* ticker : tickers) {
        // The pointer is compared before it is used, because a ticker destroyed during this loop
        // has left the list but not the copy. With A, B and C listed, if A stops B and starts D,
        // then A and C run now and D waits for the next frame.
        if (tickers_.contains(ticker))
            ticker->onFrame_();
    }
    phase_ = FrameSchedulerPhase::postFrameCallbacks;
    // Emptying the queue first puts a callback that adds itself again into the next frame's queue
    // instead of prolonging this loop.
    const QList<PostFrame> callbacks = std::exchange(postFrame_, {});
    for (const PostFrame& entry : callbacks) {
        // A null `context` alone is ambiguous: none was given, or it has been destroyed. Only the
        // second drops the callback.
        if (!entry.hasContext || entry.context)
            entry.callback();
    }
    phase_ = FrameSchedulerPhase::idle;
    updateActive();
}

void FrameScheduler::updateActive()
{
    const bool callbackWaits = std::any_of(postFrame_.cbegin(), postFrame_.cend(),
                                           [](const PostFrame& entry) { return entry.requestsFrame; });
    source_->setActive(frameRequested_ || !tickers_.isEmpty() || callbackWaits);
}

void FrameScheduler::attach(FrameTicker* ticker)
{
    // A second `start` must not list the ticker twice.
    if (!tickers_.contains(ticker))
        tickers_.append(ticker);
    updateActive();
}

void FrameScheduler::detach(FrameTicker* ticker)
{
    if (tickers_.removeAll(ticker) > 0)
        updateActive();
}

FrameTicker::FrameTicker(std::function<void()> onFrame) : onFrame_(std::move(onFrame)) {}

FrameTicker::~FrameTicker()
{
    stop();
}

void FrameTicker::setScheduler(FrameScheduler* scheduler)
{
    if (scheduler_ == scheduler)
        return;
    // Detaching needs the old pointer, so it comes before the assignment. `active_` stays as it
    // was: a started ticker given null waits and resumes with the next scheduler.
    if (scheduler_ && active_)
        scheduler_->detach(this);
    scheduler_ = scheduler;
    if (scheduler_ && active_)
        scheduler_->attach(this);
}

void FrameTicker::start()
{
    active_ = true;
    if (scheduler_)
        scheduler_->attach(this);
}

void FrameTicker::stop()
{
    active_ = false;
    if (scheduler_)
        scheduler_->detach(this);
}

} // namespace varnel::vexa_kit
