#pragma once
// The colours of one badge tone. The badge reads only the soft container pair and the dot colour
// (through `restingStyleFor`); the others complete the tone for screens that draw their own badges.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/badge/core_badge_form.h"
#include "vexa_core/component/contracts/badge/core_badge_style.h"
#include "vexa_core/component/contracts/badge/core_badge_tone.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_BADGE_TONE_STYLE_FIELDS(X)                                                           \
    X(fillColor, CoreColor, required)                                                                    \
    X(onFillColor, CoreColor, required)                                                                  \
    X(containerColor, CoreColor, required)                                                               \
    X(onContainerColor, CoreColor, required)                                                             \
    X(outlineColor, CoreColor, required)                                                                 \
    X(outlineTextColor, CoreColor, required)                                                             \
    X(accentColor, CoreColor, optional)                                                                  \
    X(dotColor, CoreColor, required)

struct CoreBadgeToneStyle {
    VARNEL_VALUE_RECORD(CoreBadgeToneStyle, VARNEL_CORE_BADGE_TONE_STYLE_FIELDS)

    static const CoreBadgeToneStyle& of(CoreBadgeTone tone);

    // A dot is filled with the dot colour and nothing else; a label or count badge rests on the soft
    // container with its content colour.
    CoreBadgeStyle restingStyleFor(CoreBadgeForm form) const;
};

} // namespace varnel::vexa_core
