#pragma once
// Under reduced motion, short transitions (1 to 500 whole milliseconds) vanish while longer ones keep
// their length, so nothing that conveys progress disappears.

#include <chrono>

namespace varnel::vexa_core {

class CoreReducedMotion {
public:
    static constexpr std::chrono::microseconds resolve(std::chrono::microseconds duration, bool reduced)
    {
        const auto wholeMilliseconds = duration.count() / 1000;
        if (reduced && wholeMilliseconds >= 1 && wholeMilliseconds <= 500)
            return std::chrono::microseconds(0);
        return duration;
    }
};

} // namespace varnel::vexa_core
