#pragma once
// The RadioGroup: options laid out vertically or horizontally, plain or as selectable cards. A
// selected radio is a thick ring (no dot in any row). A selected card's padding shrinks by the extra
// border width so its content does not move when the border thickens.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/radio_group/core_radio_group_variant.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

#include <map>

namespace varnel::vexa_core {

#define VARNEL_CORE_RADIO_GROUP_STYLE_FIELDS(X)                                                          \
    X(ringWidth, double, replace)                                                                        \
    X(selectedRingWidth, double, replace)                                                                \
    X(radioSize, double, replace)                                                                        \
    X(dotSize, double, replace)                                                                          \
    X(gapStyle, CoreGapStyle, nested)                                                                    \
    X(itemSpacing, double, replace)                                                                      \
    X(labelStyle, CoreTextStyle, nested)                                                                 \
    X(descriptionStyle, CoreTextStyle, nested)                                                           \
    X(textGapStyle, CoreGapStyle, nested)                                                                \
    X(cardPadding, CoreEdgeInsets, replace)                                                              \
    X(selectedCardPadding, CoreEdgeInsets, replace)                                                      \
    X(cardBorderRadius, CoreBorderRadius, replace)                                                       \
    X(cardBorderWidth, double, replace)                                                                  \
    X(selectedCardBorderWidth, double, replace)                                                          \
    X(cardColor, CoreColor, replace)                                                                     \
    X(selectedCardColor, CoreColor, replace)                                                             \
    X(cardBorderColor, CoreColor, replace)                                                               \
    X(selectedCardBorderColor, CoreColor, replace)

struct CoreRadioGroupStyle {
    VARNEL_STYLE_RECORD(CoreRadioGroupStyle, VARNEL_CORE_RADIO_GROUP_STYLE_FIELDS)

    // The defaults a radio group starts from; the group always resolves at `md`. For cards the plain
    // row is merged with the card row, whose label and description styles then replace the merged
    // ones, so a card's text roles do not pick up the plain row's font sizes.
    static const CoreRadioGroupStyle& sizeDefaultsFor(CoreRadioGroupVariant variant);
    // The plain rows and the card rows by size.
    static const std::map<CoreComponentSize, CoreRadioGroupStyle>& plainDefaultsBySize();
    static const std::map<CoreComponentSize, CoreRadioGroupStyle>& cardDefaultsBySize();
};

} // namespace varnel::vexa_core
