#pragma once
// The hover wrapper's report, debounced: `true` once the pointer has stayed inside for the enter
// delay, `false` once it has stayed out for the exit delay after a `true`. A pointer that passes
// through in less than the enter delay reports nothing; one that leaves and comes back within the
// exit delay reports no `false`. A zero delay reports at once.

#include "base/clock.h"

#include <chrono>
#include <functional>
#include <memory>

namespace varnel::vexa_kit {

class HoverController {
public:
    HoverController();
    ~HoverController();

    void setOnHover(std::function<void(bool)> onHover) { onHover_ = std::move(onHover); }
    // Called when `inside` changes: the host draws its effect again.
    void setOnInsideChanged(std::function<void()> changed) { insideChanged_ = std::move(changed); }
    void setDelays(std::chrono::milliseconds enter, std::chrono::milliseconds exit);
    // Not owned; must outlive the controller. Default: real timers.
    void setTimerSource(varnel::TimerSource* timers) { timers_ = timers; }

    void enter();
    void exit();
    bool inside() const { return inside_; }
    bool reported() const { return reported_; }

private:
    void setInside(bool inside);
    void after(std::chrono::milliseconds delay, int generation, const int* current, std::function<void()> then);

    std::function<void(bool)> onHover_;
    std::function<void()> insideChanged_;
    std::chrono::milliseconds enterDelay_{500};
    std::chrono::milliseconds exitDelay_{200};
    varnel::TimerSource* timers_ = nullptr;
    bool inside_ = false;
    bool reported_ = false;
    // Starting or cancelling a timer moves its generation on; a timer that wakes for an older one does nothing.
    int enterTimer_ = 0;
    int exitTimer_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace varnel::vexa_kit
