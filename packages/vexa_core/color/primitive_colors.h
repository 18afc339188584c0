#pragma once
// A primitive palette: the neutral grey ramp and seven chromatic ramps grown from HSL seeds, from which
// the generic semantic mapping builds schemes. Palettes compare by identity, so they are handed out
// behind a shared pointer.

#include "vexa_core/color/chromatic_scale.h"
#include "vexa_core/color/neutral_scale.h"

#include <memory>

namespace varnel::vexa_core {

class PrimitiveColors {
public:
    // Hue in degrees, saturation and lightness in 0..1.
    struct Seed {
        double hue = 0;
        double saturation = 0;
        double lightness = 0;
    };
    struct Seeds {
        Seed error;
        Seed info;
        Seed primary;
        Seed secondary;
        Seed success;
        Seed tertiary;
        Seed warning;
    };

    // The neutral ramp is always the hue-255 one, whatever the seeds.
    static std::shared_ptr<const PrimitiveColors> generate(const Seeds& seeds);

    const NeutralScale neutral;
    const ChromaticScale primary;
    const ChromaticScale secondary;
    const ChromaticScale tertiary;
    const ChromaticScale success;
    const ChromaticScale info;
    const ChromaticScale warning;
    const ChromaticScale error;

    PrimitiveColors(const PrimitiveColors&) = delete;
    PrimitiveColors& operator=(const PrimitiveColors&) = delete;

private:
    PrimitiveColors(NeutralScale neutral, ChromaticScale primary, ChromaticScale secondary, ChromaticScale tertiary,
                    ChromaticScale success, ChromaticScale info, ChromaticScale warning, ChromaticScale error);
};

} // namespace varnel::vexa_core
