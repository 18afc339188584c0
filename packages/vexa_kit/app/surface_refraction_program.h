#pragma once
// The loader of the glass refraction shader. A root warms it up when its surface style refracts, so
// the shader is usually ready before the first glass surface is built; nobody waits for it. No
// refracting surface is drawn yet, so the program the kit uses by default prepares nothing. The
// application hands its program to the QML engine through VexaKitServices.

#include "vexa_kit/surface/outlined_container_internal.h"

namespace varnel::vexa_kit {

class SurfaceRefractionProgram {
public:
    virtual ~SurfaceRefractionProgram() = default;

    virtual void warmUp() = 0;

    // Whether the refraction shader could run as an image filter here: never, so a glass layer asks
    // for no program and draws a refraction as its fallback blur.
    static bool debugIsShaderFilterSupported() { return surfaceShaderFiltersSupported(); }
};

} // namespace varnel::vexa_kit
