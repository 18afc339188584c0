#pragma once
// The loader of the glass refraction shader. A root warms it up when its surface style refracts, so
// the shader is usually ready before the first glass surface is built; nobody waits for it. No
// refracting surface is drawn yet, so the program the kit uses by default prepares nothing. The
// application hands its program to the QML engine through VexaKitServices.

namespace varnel::vexa_kit {

class SurfaceRefractionProgram {
public:
    virtual ~SurfaceRefractionProgram() = default;

    virtual void warmUp() = 0;
};

} // namespace varnel::vexa_kit
