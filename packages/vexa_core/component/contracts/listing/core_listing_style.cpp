/*
 * Expands the shared style definitions for the listing style's empty field list.
 */
#include "vexa_core/component/contracts/listing/core_listing_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreListingStyle, VARNEL_CORE_LISTING_STYLE_FIELDS)

} // namespace varnel::vexa_core
