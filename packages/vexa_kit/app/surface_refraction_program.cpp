#include "vexa_kit/app/surface_refraction_program.h"

namespace varnel::vexa_kit {

namespace {

class DormantRefractionProgram final : public SurfaceRefractionProgram {
public:
    void warmUp() override {}
};

SurfaceRefractionProgram* injected = nullptr;

} // namespace

SurfaceRefractionProgram& SurfaceRefractionProgram::current()
{
    static DormantRefractionProgram dormant;
    return injected ? *injected : dormant;
}

void SurfaceRefractionProgram::setCurrent(SurfaceRefractionProgram* program)
{
    injected = program;
}

} // namespace varnel::vexa_kit
