#pragma once
// The style of a listing row. It has no fields: the row draws with fixed values (a padding of 0,
// 12, 0, 12 and a gap of 12), and every two records are equal.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_LISTING_STYLE_FIELDS(X)

struct CoreListingStyle {
    VARNEL_STYLE_RECORD(CoreListingStyle, VARNEL_CORE_LISTING_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
