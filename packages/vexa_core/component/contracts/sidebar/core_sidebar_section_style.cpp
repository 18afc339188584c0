/*
 * Expands the style definition macro over the section heading's single label style.
 */
#include "vexa_core/component/contracts/sidebar/core_sidebar_section_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreSidebarSectionStyle, VARNEL_CORE_SIDEBAR_SECTION_STYLE_FIELDS)

} // namespace varnel::vexa_core
