#include "vexa_kit/app/vexa_app_state.h"

#include "vexa_kit/app/surface_refraction_program.h"

#include "vexa_core/surface/core_surface_recipe.h"

namespace varnel::vexa_kit {

VexaAppState::VexaAppState(QObject* parent)
    : QObject(parent),
      heroController_(new HeroController([](const QRectF& begin, const QRectF& end) { return VexaRectArcTween(begin, end); }, this))
{
}

void VexaAppState::componentComplete()
{
    started_ = true;
    warmUpIfRefracting();
}

bool VexaAppState::replace(QPointer<ThemeObject>& slot, ThemeObject* theme)
{
    const bool differs = !ThemeObject::sameValue(slot, theme);
    slot = theme;
    return differs;
}

void VexaAppState::setTheme(ThemeObject* theme)
{
    if (theme == theme_)
        return;
    const bool differs = replace(theme_, theme);
    emit themeChanged();
    if (differs && started_)
        warmUpIfRefracting();
}

void VexaAppState::setDarkTheme(ThemeObject* theme)
{
    if (theme == darkTheme_)
        return;
    const bool differs = replace(darkTheme_, theme);
    emit darkThemeChanged();
    if (differs && started_)
        warmUpIfRefracting();
}

void VexaAppState::setSurfaceStyle(int style)
{
    if (style == int(surfaceStyle_))
        return;
    surfaceStyle_ = vexa_core::CoreSurfaceStyleId(style);
    emit surfaceStyleChanged();
}

void VexaAppState::warmUpIfRefracting() const
{
    // The themes name no surface style of their own, so the root's style is the only one in use.
    if (vexa_core::CoreSurfaceRecipe::of(surfaceStyle_).refraction)
        SurfaceRefractionProgram::current().warmUp();
}

} // namespace varnel::vexa_kit
