#pragma once
// The kit's frame clock: per-frame work (tickers) and work that must wait until a frame is done
// (post-frame callbacks) share one frame source, which runs only while either is pending. Views take
// a scheduler by setter or from their engine's services (VexaKitServices); tests build one over a
// ManualFrameSource and step frames by hand.

#include "base/enum_text.h"
#include "vexa_kit/motion/frame_source.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace varnel::vexa_kit {

// What the scheduler is doing now: nothing, running the tickers of a frame, or running the callbacks
// that waited for that frame.
VARNEL_ENUM(FrameSchedulerPhase, idle, inFrame, postFrameCallbacks)

class FrameTicker;

class FrameScheduler : public QObject {
    Q_OBJECT

public:
    // Frames from a timer of its own.
    explicit FrameScheduler(QObject* parent = nullptr);
    // Frames from `source` (not owned; it must outlive the scheduler).
    explicit FrameScheduler(FrameSource* source, QObject* parent = nullptr);
    ~FrameScheduler() override;

    FrameSchedulerPhase phase() const { return phase_; }

    // Runs `callback` once, after the next frame, and asks for that frame. One added while
    // post-frame callbacks run waits for the frame after. Dropped when `context` (if given) is
    // destroyed first.
    void addPostFrameCallback(QObject* context, std::function<void()> callback);
    // The same, without asking for the frame: the callback waits for a frame something else asks
    // for, so a check repeated after every frame costs nothing while nothing else happens.
    void addPostFrameCallbackWithoutFrame(QObject* context, std::function<void()> callback);
    // Asks for one frame even when nothing else is pending.
    void scheduleFrame();

private:
    friend class FrameTicker;
    struct PostFrame {
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> callback;
        bool requestsFrame = true;
    };

    void onFrame();
    void updateActive();
    void attach(FrameTicker* ticker);
    void detach(FrameTicker* ticker);

    std::unique_ptr<FrameSource> ownSource_;
    FrameSource* source_;
    FrameSchedulerPhase phase_ = FrameSchedulerPhase::idle;
    QList<FrameTicker*> tickers_;
    QList<PostFrame> postFrame_;
    bool frameRequested_ = false;
};

// Calls its function once a frame while started. Owned by the animating object; it may outlive its
// scheduler (it then stops) and the scheduler may outlive it.
class FrameTicker {
public:
    explicit FrameTicker(std::function<void()> onFrame);
    ~FrameTicker();
    FrameTicker(const FrameTicker&) = delete;
    FrameTicker& operator=(const FrameTicker&) = delete;

    // Moves to `scheduler` (may be null), keeping its started state.
    void setScheduler(FrameScheduler* scheduler);
    void start();
    void stop();
    bool isActive() const { return active_; }

private:
    friend class FrameScheduler;
    std::function<void()> onFrame_;
    QPointer<FrameScheduler> scheduler_;
    bool active_ = false;
};

} // namespace varnel::vexa_kit
