/*
 * Expands the style definitions for the banner's six fields.
 */
#include "vexa_core/component/contracts/banner/core_banner_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreBannerStyle, VARNEL_CORE_BANNER_STYLE_FIELDS)

} // namespace varnel::vexa_core
