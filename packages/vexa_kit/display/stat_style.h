#pragma once
// What a stat tile draws for its variant and size: the outlined container's style, the gaps between
// its rows and between value and unit, and the label, value, placeholder, unit and caption styles,
// each in the colour the style's colour fields give (a text style's own colour is ignored).

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/component/contracts/stat/core_stat_style.h"
#include "vexa_core/component/contracts/stat/core_stat_variant.h"
#include "vexa_core/size/core_component_size.h"

#include <QMetaType>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedStat {
    Q_GADGET
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double unitGap MEMBER unitGap)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle valueStyle MEMBER valueStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle placeholderStyle MEMBER placeholderStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle unitStyle MEMBER unitStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle captionStyle MEMBER captionStyle)

public:
    vexa_core::CoreOutlinedContainerStyle containerStyle;
    double gap = 0;
    double unitGap = 0;
    DisplayTextStyle labelStyle;
    DisplayTextStyle valueStyle;
    DisplayTextStyle placeholderStyle;
    DisplayTextStyle unitStyle;
    DisplayTextStyle captionStyle;

    bool operator==(const ResolvedStat&) const = default;
};

ResolvedStat resolveStat(const ThemeData& theme, const std::optional<vexa_core::CoreStatStyle>& style,
                         vexa_core::CoreStatVariant variant, vexa_core::CoreComponentSize size);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedStat)
