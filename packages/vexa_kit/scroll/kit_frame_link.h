#pragma once
// The frame scheduler and clock a kit object runs on: the ones a test sets, else those of the
// services of the engine that made the object, else a scheduler of its own and the system clock.
// A ticker handed over moves with the scheduler.

#include "base/clock.h"
#include "vexa_kit/animation/frame_scheduler.h"

#include <QObject>
#include <memory>

namespace varnel::vexa_kit {

class KitFrameLink {
public:
    explicit KitFrameLink(const QObject* owner, FrameTicker* ticker = nullptr) : owner_(owner), ticker_(ticker) {}

    // Not owned; must outlive the owner.
    void setFrameScheduler(FrameScheduler* scheduler);
    void setClock(const varnel::Clock* clock) { clock_ = clock; }
    FrameScheduler& scheduler();
    const varnel::Clock& clock();

private:
    const QObject* owner_;
    FrameTicker* ticker_;
    FrameScheduler* scheduler_ = nullptr;
    std::unique_ptr<FrameScheduler> ownScheduler_;
    const varnel::Clock* clock_ = nullptr;
};

} // namespace varnel::vexa_kit
