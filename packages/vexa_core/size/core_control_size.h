#pragma once
// The ladder of standard control heights in logical pixels. Resolvers test a height against it to
// tell a standard control height from a custom one.

#include <algorithm>
#include <array>

namespace varnel::vexa_core {

class CoreControlSize {
public:
    static constexpr std::array<double, 6> ladder{24, 32, 40, 48, 56, 64};

    // Exact comparison: 40.5 is not a rung.
    static constexpr bool isRung(double height)
    {
        return std::find(ladder.begin(), ladder.end(), height) != ladder.end();
    }
};

} // namespace varnel::vexa_core
