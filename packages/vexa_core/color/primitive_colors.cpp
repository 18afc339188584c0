/*
 * Grows a palette's ramps from its seeds and hands out the finished palette behind a shared
 * pointer to const.
 */
#include "vexa_core/color/primitive_colors.h"

namespace varnel::vexa_core {

PrimitiveColors::PrimitiveColors(NeutralScale neutral, ChromaticScale primary, ChromaticScale secondary,
                                 ChromaticScale tertiary, ChromaticScale success, ChromaticScale info,
                                 ChromaticScale warning, ChromaticScale error)
    : neutral(neutral), primary(primary), secondary(secondary), tertiary(tertiary), success(success), info(info),
      warning(warning), error(error)
{
}

std::shared_ptr<const PrimitiveColors> PrimitiveColors::generate(const Seeds& seeds)
{
    const auto ramp = [](const Seed& seed) { return ChromaticScale::fromHSL(seed.hue, seed.saturation, seed.lightness); };
    NeutralScale neutral = NeutralScale::fromHue(255);
    ChromaticScale primary = ramp(seeds.primary);
    ChromaticScale secondary = ramp(seeds.secondary);
    ChromaticScale tertiary = ramp(seeds.tertiary);
    ChromaticScale success = ramp(seeds.success);
    ChromaticScale info = ramp(seeds.info);
    ChromaticScale warning = ramp(seeds.warning);
    ChromaticScale error = ramp(seeds.error);
    // The constructor is private, so std::make_shared could not call it, while this member
    // function can. The seven chromatic ramps share one type, so a swapped pair of arguments would
    // still compile; they must keep the constructor's order, which differs from the field order of
    // Seeds.
    return std::shared_ptr<const PrimitiveColors>(
            new PrimitiveColors(neutral, primary, secondary, tertiary, success, info, warning, error));
}

} // namespace varnel::vexa_core
