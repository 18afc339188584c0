#pragma once
// What a radio group draws, for both looks: the indicator's four outlined-container styles, the dot,
// the hover and press halo, the label styles, and the card's four styles, paddings and focus ring.
// A selected card's padding shrinks by the extra border width so its content stays where it was.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/focus_outline/core_focus_outline_style.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/component/contracts/radio_group/core_radio_group_style.h"
#include "vexa_core/component/contracts/radio_group/core_radio_group_variant.h"
#include "vexa_core/size/core_component_size.h"

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <QMetaType>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedRadioGroup {
    Q_GADGET
    Q_PROPERTY(double indicatorSize MEMBER indicatorSize)
    Q_PROPERTY(double dotSize MEMBER dotSize)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle disabledLabelStyle MEMBER disabledLabelStyle)
    Q_PROPERTY(int dotDurationMs READ dotDurationMs)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    Q_PROPERTY(QColor dotColor MEMBER dotColor)
    Q_PROPERTY(QColor disabledDotColor MEMBER disabledDotColor)
    Q_PROPERTY(double stateLayerOutset MEMBER stateLayerOutset)
    Q_PROPERTY(QColor restLayerColor MEMBER restLayerColor)
    Q_PROPERTY(QColor hoverLayerColor MEMBER hoverLayerColor)
    Q_PROPERTY(QColor pressedLayerColor MEMBER pressedLayerColor)
    Q_PROPERTY(double cardPaddingLeft READ cardPaddingLeft)
    Q_PROPERTY(double cardPaddingTop READ cardPaddingTop)
    Q_PROPERTY(double cardPaddingRight READ cardPaddingRight)
    Q_PROPERTY(double cardPaddingBottom READ cardPaddingBottom)
    Q_PROPERTY(double selectedCardPaddingLeft READ selectedCardPaddingLeft)
    Q_PROPERTY(double selectedCardPaddingTop READ selectedCardPaddingTop)
    Q_PROPERTY(double selectedCardPaddingRight READ selectedCardPaddingRight)
    Q_PROPERTY(double selectedCardPaddingBottom READ selectedCardPaddingBottom)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)

public:
    // Indicator diameter in pixels (the indicator styles carry it as their size).
    double indicatorSize = 0;
    double dotSize = 0;
    double gap = 0;
    DisplayTextStyle labelStyle;
    DisplayTextStyle disabledLabelStyle;
    // Resolved for a description; no radio shows one.
    DisplayTextStyle descriptionStyle;
    DisplayTextStyle disabledDescriptionStyle;
    double descriptionGap = 0;
    std::chrono::milliseconds dotDuration{0};
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;
    vexa_core::CoreOutlinedContainerStyle selectedIndicator;
    vexa_core::CoreOutlinedContainerStyle indicator;
    vexa_core::CoreOutlinedContainerStyle disabledSelectedIndicator;
    vexa_core::CoreOutlinedContainerStyle disabledIndicator;
    QColor dotColor;
    QColor disabledDotColor;
    double stateLayerOutset = 0;
    QColor restLayerColor;
    QColor hoverLayerColor;
    QColor pressedLayerColor;
    QMarginsF cardPadding;
    QMarginsF selectedCardPadding;
    vexa_core::CoreOutlinedContainerStyle selectedCard;
    vexa_core::CoreOutlinedContainerStyle card;
    vexa_core::CoreOutlinedContainerStyle disabledSelectedCard;
    vexa_core::CoreOutlinedContainerStyle disabledCard;
    vexa_core::CoreFocusOutlineStyle cardFocusOutline;
    // The card's top-left corner in pixels, for the focus ring that stands off it.
    double cardRadius = 0;

    int dotDurationMs() const { return int(dotDuration.count()); }
    int durationMs() const { return int(duration.count()); }
    double cardPaddingLeft() const { return cardPadding.left(); }
    double cardPaddingTop() const { return cardPadding.top(); }
    double cardPaddingRight() const { return cardPadding.right(); }
    double cardPaddingBottom() const { return cardPadding.bottom(); }
    double selectedCardPaddingLeft() const { return selectedCardPadding.left(); }
    double selectedCardPaddingTop() const { return selectedCardPadding.top(); }
    double selectedCardPaddingRight() const { return selectedCardPadding.right(); }
    double selectedCardPaddingBottom() const { return selectedCardPadding.bottom(); }
    // The indicator's or the card's style for a radio's state.
    const vexa_core::CoreOutlinedContainerStyle& indicatorFor(bool selected, bool enabled) const;
    const vexa_core::CoreOutlinedContainerStyle& cardFor(bool selected, bool enabled) const;
    bool operator==(const ResolvedRadioGroup&) const = default;
};

ResolvedRadioGroup resolveRadioGroup(const ThemeData& theme, bool reducedMotion, vexa_core::CoreRadioGroupVariant variant,
                                     vexa_core::CoreComponentSize size,
                                     const std::optional<vexa_core::CoreRadioGroupStyle>& style = std::nullopt);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedRadioGroup)
