/*
 * Turns a theme, an optional caller style and a variant into the finished values an alert is drawn
 * with. A fixed table gives each variant its icon, role and colour tokens, and resolveAlert lays
 * the caller's style over that row and over the stacked layout's defaults. Text and icon colours
 * are resolved here against the theme's scheme, while the container and dismiss button records
 * keep their colours as tokens. Nothing is cached except the table, so the result depends on the
 * three arguments alone.
 */
#include "vexa_kit/alert/alert_resolver.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/layout/gap_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

#include <array>

namespace varnel::vexa_kit {

using namespace vexa_core;
using T = CoreColorTokens;

namespace {

// Wraps the token without looking up a colour, so one table can serve every theme.
constexpr CoreColor alertToken(const CoreColorToken& token)
{
    return CoreColor::fromToken(token);
}

} // namespace

const AlertVariantRow& alertVariantRow(CoreAlertVariant variant)
{
    // The variant's number is the row index, so the rows must stay in the enum's order and a new
    // variant needs a row at its own position. An index past the last row makes at() throw. The
    // table is built on the first call and lives until exit, which keeps the returned reference
    // valid.
    static const std::array<AlertVariantRow, 5> rows{{
            {QStringLiteral("lucide:info"), std::nullopt, alertToken(T::surfaceContainer),
             alertToken(T::onSurfaceVariant), std::nullopt},
            {QStringLiteral("lucide:info"), CoreSemanticRole::status, alertToken(T::infoContainer),
             alertToken(T::onInfoContainer), alertToken(T::onInfoContainer)},
            {QStringLiteral("lucide:circle-check"), CoreSemanticRole::status, alertToken(T::successContainer),
             alertToken(T::onSuccessContainer), alertToken(T::onSuccessContainer)},
            {QStringLiteral("lucide:triangle-alert"), CoreSemanticRole::status, alertToken(T::warningContainer),
             alertToken(T::onWarningContainer), alertToken(T::onWarningContainer)},
            {QStringLiteral("lucide:circle-alert"), CoreSemanticRole::alert, alertToken(T::errorContainer),
             alertToken(T::onErrorContainer), alertToken(T::onErrorContainer)},
    }};
    return rows.at(size_t(variant));
}

QString ResolvedAlert::roleName() const
{
    if (!role)
        return {};
    // "CoreSemanticRole.status" → "status", the form the semantics view takes.
    return toString(*role).section(QLatin1Char('.'), 1);
}

ResolvedAlert resolveAlert(const ThemeData& theme, const std::optional<CoreAlertStyle>& style, CoreAlertVariant variant)
{
    using namespace std::chrono_literals;
    const CoreAlertStyle chain = resolveStyleChain(CoreAlertStyle{}, {std::nullopt, style});
    const CoreAlertStyle& stacked = CoreAlertStyle::defaultsByLayout().at(CoreAlertLayout::stacked);
    const AlertVariantRow& row = alertVariantRow(variant);
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const auto toQt = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };
    const double s = theme.scaling();

    ResolvedAlert r;
    r.role = row.role;
    r.iconName = row.icon;

    CoreOutlinedContainerStyle& box = r.container;
    box.backgroundColor = chain.backgroundColor.value_or(row.background);
    // A stroke width prescribed by the theme beats the caller's borderWidth and brings the outline
    // colour with it. Without one the caller's width counts, and an unset width gives 0.
    if (const auto prescribed = theme.geometry().minStrokeWidth) {
        box.borderWidth = *prescribed;
        box.borderColor = alertToken(T::outline);
    } else {
        box.borderWidth = chain.borderWidth.value_or(0);
    }
    box.borderRadius = chain.borderRadius.value_or(CoreBorderRadius{12, 12, 12, 12});
    // The stacked defaults are dereferenced unchecked here and below, so they must set padding,
    // minHeight and an iconStyle with a size.
    box.padding = chain.padding.value_or(*stacked.padding);

    r.gap = resolveGap(theme, CoreGapStyle{.size = 12}.merge(chain.gapStyle)).mainAxisExtent;

    // The caller's title colour, else its foreground, else the variant's, else on-surface.
    const CoreColor titleColour = chain.titleColor ? *chain.titleColor
                                  : chain.foregroundColor ? *chain.foregroundColor
                                                          : row.titleColor.value_or(alertToken(T::onSurface));
    const CoreTextStyle title = CoreAlertStyle::defaultTitleStyle().merge(chain.titleStyle);
    // A colour inside the merged title style wins over titleColour, which is just the fallback.
    r.titleStyle.style = CoreTextStyleToToolkit::toValue(title, theme, toQt(title.color.value_or(titleColour)));

    const CoreTextStyle description = CoreTextStyle{.role = CoreTextStyleToken::bodySmall}.merge(chain.descriptionStyle);
    // The variant row has no say here: the order is the description style's own colour, the
    // caller's foreground, then on-surface-variant.
    const CoreColor descriptionColour =
            description.color ? *description.color : chain.foregroundColor.value_or(alertToken(T::onSurfaceVariant));
    r.descriptionStyle.style = CoreTextStyleToToolkit::toValue(description, theme, toQt(descriptionColour));

    const std::optional<CoreIconStyle>& icon = chain.iconStyle;
    r.iconSize = icon && icon->size ? *icon->size : *stacked.iconStyle->size;
    // The caller's foregroundColor does not reach the icon; without a colour in iconStyle the
    // variant's colour stays.
    r.iconColor = toQt(icon && icon->color ? *icon->color : row.iconColor);

    // Spacing and least height grow with the theme's scaling: an unset spacing at scaling 1.5
    // gives 2 * 1.5 = 3.
    r.descriptionSpacing = chain.descriptionSpacing.value_or(2) * s;
    r.minHeight = chain.minHeight.value_or(*stacked.minHeight) * s;

    CoreButtonStyle& dismiss = r.dismissButton;
    dismiss.foregroundColor = alertToken(T::onSurfaceVariant);
    dismiss.hoverForegroundColor = alertToken(T::onSurfaceVariant);
    dismiss.borderRadius = CoreBorderRadius{4, 4, 4, 4};
    dismiss.padding = CoreEdgeInsets(4, 4, 4, 4);
    dismiss.animationDuration = 150ms;
    dismiss.leadingIconStyle = CoreIconStyle{.size = 16};
    dismiss.iconOnlyStyle = CoreIconStyle{.size = 16};
    return r;
}

} // namespace varnel::vexa_kit
