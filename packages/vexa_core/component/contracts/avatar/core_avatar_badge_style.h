#pragma once
// The status badge on an avatar. Its size is always set, so a merge always takes the other
// record's size; the ring width follows the usual rule.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_AVATAR_BADGE_STYLE_FIELDS(X)                                                         \
    X(size, double, required)                                                                            \
    X(borderWidth, double, replace)

struct CoreAvatarBadgeStyle {
    VARNEL_STYLE_RECORD_WITHOUT_COPY(CoreAvatarBadgeStyle, VARNEL_CORE_AVATAR_BADGE_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
