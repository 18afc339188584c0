/*
 * Expands the gradient's field list through the value macro, not the style one.
 */
#include "vexa_core/component/contracts/gradient/core_gradient.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreGradient, VARNEL_CORE_GRADIENT_FIELDS)

} // namespace varnel::vexa_core
