/*
 * Expands the shadow layer's field table into its equality, hash and dump definitions.
 */
#include "vexa_core/component/core_shadow_layer.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreShadowLayer, VARNEL_CORE_SHADOW_LAYER_FIELDS)

} // namespace varnel::vexa_core
