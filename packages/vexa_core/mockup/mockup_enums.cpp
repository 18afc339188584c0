/*
 * Converts between rotations and clockwise quarter turns through one table, whose index is the
 * number of turns.
 */
#include "vexa_core/mockup/mockup_enums.h"

namespace varnel::vexa_core {

namespace {

constexpr MockupRotation clockwiseRotations[] = {MockupRotation::portrait, MockupRotation::landscapeLeft,
                                                 MockupRotation::portraitUpsideDown, MockupRotation::landscapeRight};

} // namespace

int mockupQuarterTurns(MockupRotation rotation)
{
    for (int turns = 0; turns < 4; ++turns)
        if (clockwiseRotations[turns] == rotation)
            return turns;
    return 0;
}

// The remainder keeps the sign of turns, so -1 becomes -1 + 4 = 3, landscapeRight.
MockupRotation mockupRotationOfQuarterTurns(int turns) { return clockwiseRotations[((turns % 4) + 4) % 4]; }

} // namespace varnel::vexa_core
