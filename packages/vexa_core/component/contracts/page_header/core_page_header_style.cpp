/*
 * Defines the page header style's operations by expanding its one-entry field list.
 */
#include "vexa_core/component/contracts/page_header/core_page_header_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CorePageHeaderStyle, VARNEL_CORE_PAGE_HEADER_STYLE_FIELDS)

} // namespace varnel::vexa_core
