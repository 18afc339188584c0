/*
 * Defines the scrollbar style and the thumb colour used inside scroll areas, a token colour with a
 * fallback list.
 */
#include "vexa_core/component/contracts/scrollbar/core_scrollbar_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreScrollbarStyle, VARNEL_CORE_SCROLLBAR_STYLE_FIELDS)

namespace {

constexpr CoreColorToken outlineFallback[] = {CoreColorTokens::outline};

} // namespace

const CoreScrollbarStyle& CoreScrollbarStyle::scrollAreaDefaults()
{
    // Built on the first call and shared afterwards, so callers get a reference that stays valid
    // until program exit.
    static const CoreScrollbarStyle style{
            .thumbColor = style_rows::token(CoreColorTokens::onSurface, 0.25, outlineFallback)};
    return style;
}

} // namespace varnel::vexa_core
