#include "vexa_kit/surface/outlined_container_look.h"

#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/fade_shadows.h"
#include "vexa_kit/theme/surface_depth.h"

namespace varnel::vexa_kit {

OutlinedContainerStyle::OutlinedContainerStyle(QObject* parent) : ResolvedStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &OutlinedContainerStyle::castShadowsChanged);
}

void OutlinedContainerStyle::setRole(Role role)
{
    if (role == role_)
        return;
    update(role_, role);
    emit inputsChanged();
}

void OutlinedContainerStyle::setFadeProgress(double progress)
{
    if (progress == fadeProgress_)
        return;
    fadeProgress_ = progress;
    emit inputsChanged();
    emit castShadowsChanged();
}

void OutlinedContainerStyle::setStyle(const std::optional<vexa_core::CoreOutlinedContainerStyle>& style)
{
    update(style_, style);
}

BoxShadowList OutlinedContainerStyle::castShadows() const
{
    return {fadeShadows(value().shadows, fadeProgress_)};
}

ResolvedOutlinedContainer OutlinedContainerStyle::resolve(const ThemeData& theme) const
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    return resolveOutlinedContainer(theme, SurfaceDepth::of(item), MotionRules::resolveReducedMotion(item), style_,
                                    role_ == Functional ? vexa_core::CoreSurfaceRole::functional
                                                        : vexa_core::CoreSurfaceRole::content);
}

} // namespace varnel::vexa_kit
