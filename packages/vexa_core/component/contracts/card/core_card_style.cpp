/*
 * Expands the card's field list into the out-of-line definitions behind CoreCardStyle.
 */
#include "vexa_core/component/contracts/card/core_card_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreCardStyle, VARNEL_CORE_CARD_STYLE_FIELDS)

} // namespace varnel::vexa_core
