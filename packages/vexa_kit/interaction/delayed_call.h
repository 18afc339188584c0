#pragma once
// Calls `then` once `delay` has passed on `timers`, unless the owner that handed out `alive` is gone
// by then. The kit's timed rules (press pulses, hover delays) run on the injected timers this way.

#include "base/clock.h"

#include <chrono>
#include <functional>
#include <memory>

namespace varnel::vexa_kit {

void callAfterDelay(varnel::TimerSource& timers, std::chrono::milliseconds delay, std::weak_ptr<bool> alive,
                    std::function<void()> then, const QString& what);

} // namespace varnel::vexa_kit
