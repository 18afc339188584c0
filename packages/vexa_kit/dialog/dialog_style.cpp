/*
 * Keeps a dialog panel's resolved value up to date for QML and derives the shadows cast outside a
 * translucent panel, faded by the current progress.
 */
#include "vexa_kit/dialog/dialog_style.h"

#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/fade_shadows.h"
#include "vexa_kit/theme/surface_depth.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

DialogStyle::DialogStyle(QObject* parent) : ResolvedStyleOf(parent)
{
    // castShadows is computed from value(), so each new value has to announce it as well.
    connect(this, &ResolvedStyle::valueChanged, this, &DialogStyle::castShadowsChanged);
}

QVariant DialogStyle::dialogStyle() const
{
    return style_ ? QVariant::fromValue(*style_) : QVariant();
}

void DialogStyle::setDialogStyle(const QVariant& style)
{
    std::optional<vexa_core::CoreDialogStyle> given;
    // Undefined, or a value of another type, leaves given empty and so clears the caller's style.
    if (style.canConvert<vexa_core::CoreDialogStyle>())
        given = style.value<vexa_core::CoreDialogStyle>();
    update(style_, given);
}

void DialogStyle::setFadeProgress(double progress)
{
    if (progress == fadeProgress_)
        return;
    fadeProgress_ = progress;
    emit castShadowsChanged();
}

BoxShadowList DialogStyle::castShadows() const
{
    // An opaque panel already has its shadows in decoration(); returning them here too would draw
    // them twice.
    if (!value().translucent)
        return {};
    return {fadeShadows(value().shadows, fadeProgress_)};
}

ResolvedDialog DialogStyle::resolve(const ThemeData& theme) const
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    return resolveDialog(theme, SurfaceDepth::of(item), MotionRules::resolveReducedMotion(item), style_);
}

} // namespace varnel::vexa_kit
