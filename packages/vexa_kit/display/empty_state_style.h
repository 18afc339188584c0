/*
 * Carries an empty state's resolved look from C++ to QML as one value. resolveEmptyState fills a
 * ResolvedEmptyState from the theme, the optional caller style, the tone and the variant. QML then
 * reads its properties: plain numbers, colours and text styles directly, the margins and corner
 * radii through small reader methods that break them into single numbers.
 */
#pragma once
// What an empty state draws for its variant and tone: its padding, least height and text width, the
// three gaps, the icon tile's size, colours and corners, and the title's and description's styles.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/empty_state/core_empty_state_style.h"
#include "vexa_core/component/contracts/empty_state/core_empty_state_tone.h"
#include "vexa_core/component/contracts/empty_state/core_empty_state_variant.h"

#include <QColor>
#include <QMarginsF>
#include <QMetaType>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedEmptyState {
    Q_GADGET
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(double maxWidth MEMBER maxWidth)
    Q_PROPERTY(double iconGap MEMBER iconGap)
    Q_PROPERTY(double textGap MEMBER textGap)
    Q_PROPERTY(double actionGap MEMBER actionGap)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(double iconContainerSize MEMBER iconContainerSize)
    Q_PROPERTY(QColor iconBackgroundColor MEMBER iconBackgroundColor)
    Q_PROPERTY(double iconRadius READ iconRadiusValue)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle descriptionStyle MEMBER descriptionStyle)

public:
    // Q_GADGET leaves the access level private even in a struct, so the public label above is what
    // opens these fields to the resolver.
    QMarginsF padding;
    double minHeight = 0;
    double maxWidth = 0;
    double iconGap = 0;
    double textGap = 0;
    double actionGap = 0;
    double iconSize = 0;
    QColor iconColor;
    double iconContainerSize = 0;
    QColor iconBackgroundColor;
    // All four corners are kept and compared, though QML's iconRadius reads one: corners of 12, 0,
    // 0, 0 read as 12.
    ToolkitBorderRadius iconRadius;
    DisplayTextStyle titleStyle;
    DisplayTextStyle descriptionStyle;

    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    // Qt Quick's rectangle rounds every corner alike: the top-left one stands for them.
    double iconRadiusValue() const { return iconRadius.topLeft; }
    // Defaulted, so a new field joins the comparison by itself, but QML sees it only once it has a
    // Q_PROPERTY too.
    bool operator==(const ResolvedEmptyState&) const = default;
};

ResolvedEmptyState resolveEmptyState(const ThemeData& theme, const std::optional<vexa_core::CoreEmptyStateStyle>& style,
                                     vexa_core::CoreEmptyStateTone tone, vexa_core::CoreEmptyStateVariant variant);

} // namespace varnel::vexa_kit

// Has to stand outside the namespace and name the type in full.
Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedEmptyState)
