#pragma once
// Frames that come only when a test calls `tick`.

#include "vexa_kit/motion/frame_source.h"

namespace varnel::vexa_kit {

class ManualFrameSource final : public FrameSource {
    Q_OBJECT

public:
    using FrameSource::FrameSource;
    void setActive(bool active) override { active_ = active; }
    bool active() const { return active_; }
    void tick()
    {
        if (active_)
            emit frame();
    }

private:
    bool active_ = false;
};

} // namespace varnel::vexa_kit
