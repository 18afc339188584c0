/*
 * Emits frames from a repeating 16 ms timer while active.
 */
#include "vexa_kit/motion/frame_source.h"

namespace varnel::vexa_kit {

TimerFrameSource::TimerFrameSource(QObject* parent) : FrameSource(parent)
{
    timer_.setInterval(16);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FrameSource::frame);
}

void TimerFrameSource::setActive(bool active)
{
    // Starting a running QTimer restarts its interval, so repeated activation would delay the next
    // frame.
    if (active && !timer_.isActive())
        timer_.start();
    else if (!active)
        timer_.stop();
}

} // namespace varnel::vexa_kit
