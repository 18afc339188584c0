/*
 * Looks up the scheduler and clock on first use and caches the pointers, so later calls skip the
 * services.
 */
#include "vexa_kit/scroll/kit_frame_link.h"

#include "vexa_kit/app/vexa_kit_services.h"

namespace varnel::vexa_kit {

void KitFrameLink::setFrameScheduler(FrameScheduler* scheduler)
{
    scheduler_ = scheduler;
    if (ticker_)
        ticker_->setScheduler(scheduler);
}

FrameScheduler& KitFrameLink::scheduler()
{
    if (!scheduler_) {
        scheduler_ = VexaKitServices::of(owner_).frameScheduler();
        if (!scheduler_) {
            ownScheduler_ = std::make_unique<FrameScheduler>();
            scheduler_ = ownScheduler_.get();
        }
        // The ticker learns of a looked-up scheduler only here, so scheduler() has to run before
        // the ticker is started.
        if (ticker_)
            ticker_->setScheduler(scheduler_);
    }
    return *scheduler_;
}

const varnel::Clock& KitFrameLink::clock()
{
    if (!clock_)
        clock_ = &VexaKitServices::of(owner_).clock();
    return *clock_;
}

} // namespace varnel::vexa_kit
