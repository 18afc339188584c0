#pragma once
// The rim a surface style adds inside shadowed surfaces, in the "surface-highlight" colour.

#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/core_shadow_layer.h"

#include <QList>

namespace varnel::vexa_kit {

// The geometry's rim layers as box shadows when it has some and `shadowLayers` is not empty;
// otherwise none. Surfaces append them to their inner shadows.
QList<ToolkitBoxShadow> resolveSurfaceRim(const ThemeData& theme, const vexa_core::CoreShadowLayers& shadowLayers);

} // namespace varnel::vexa_kit
