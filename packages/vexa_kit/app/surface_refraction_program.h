#pragma once
// The process-wide loader of the glass refraction shader. A root warms it up when its surface style
// refracts, so the shader is usually ready before the first glass surface is built; nobody waits for
// it. No refracting surface is drawn yet, so the program in force by default prepares nothing.

namespace varnel::vexa_kit {

class SurfaceRefractionProgram {
public:
    virtual ~SurfaceRefractionProgram() = default;

    virtual void warmUp() = 0;

    static SurfaceRefractionProgram& current();
    // Puts another program in force (tests count warm-ups); null restores the default. Not owned.
    static void setCurrent(SurfaceRefractionProgram* program);
};

} // namespace varnel::vexa_kit
