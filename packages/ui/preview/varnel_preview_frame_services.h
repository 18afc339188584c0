#pragma once
// The kit's frame scheduler and clock as a preview frame's state reaches them from its item, found
// the first time they are needed (the item is placed by then); a scheduler of its own where the
// engine has none. And the theme: a frame lays out with the mock-ups' resolved sizes, so it lays out
// again whenever the theme above it changes (an adaptive scaler's new factors arrive after the
// device that brought them).

#include "vexa_kit/animation/frame_scheduler.h"

#include "base/clock.h"

#include <QQuickItem>
#include <functional>
#include <memory>

namespace varnel::ui {

class PreviewFrameServices {
public:
    explicit PreviewFrameServices(QQuickItem* item) : item_(item) {}

    vexa_kit::FrameScheduler& scheduler();
    const varnel::Clock& clock();
    // Calls `changed` whenever the theme above the item changes.
    void followTheme(std::function<void()> changed);

private:
    QQuickItem* item_;
    vexa_kit::FrameScheduler* scheduler_ = nullptr;
    std::unique_ptr<vexa_kit::FrameScheduler> ownScheduler_;
    const varnel::Clock* clock_ = nullptr;
};

} // namespace varnel::ui
