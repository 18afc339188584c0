/*
 * Builds the fixed look of the usage overview and the AI usage card, and turns QML values into the
 * typed ones that their figures are worked out from. Values arrive as QVariant, become optionals
 * or VarnelUsageDay records through the small converters here, go to VarnelUsageOverview or
 * VarnelAiUsageCard, and return as strings, numbers or maps. A count or ratio that is absent stays
 * absent on the way in instead of turning into 0. The style class adds no data of its own, and the
 * look is worked out from the theme it is handed.
 */
#include "ui/usage/varnel_usage_style.h"

#include "ui/theme/varnel_fonts.h"
#include "ui/usage/varnel_ai_usage_card.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/display/stat_look.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/stat/core_stat_style.h"

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;

// Letter spacing as a fraction of the font size: at size 14 this is -0.14.
constexpr double kUsageTracking = -0.01;
constexpr double kUsageOverviewLineHeight = 1.5;
constexpr double kUsageCardLineHeight = 1.4;
constexpr QRgb kUsageText = 0xFFF4F5F6;
constexpr QRgb kUsageSecondary = 0xFFB1B5BA;
constexpr QRgb kUsageMuted = 0xFF90959B;

// `spacing` is in the same unit as `size` and is divided by it, because the style holds letter
// spacing relative to the font size: the title's -0.4 at size 20 becomes -0.02. Without it the
// text gets kUsageTracking.
vexa_kit::DisplayTextStyle text(const vexa_kit::ThemeData& theme, double size, int weight = 400, QRgb colour = kUsageText,
                                double lineHeight = kUsageOverviewLineHeight, std::optional<double> spacing = std::nullopt)
{
    const vexa_core::CoreTextStyle style{.fontSize = size, .lineHeight = lineHeight, .fontWeight = weight,
                                         .letterSpacing = spacing ? *spacing / size : kUsageTracking,
                                         .fontFamily = VarnelFonts::interfaceFamily(), .color = CoreColor(quint32(colour))};
    return {vexa_kit::CoreTextStyleToToolkit::toValue(style, theme)};
}

// Tile texts stay core styles, since styleStat puts them into a CoreStatStyle, and they set no
// colour here.
vexa_core::CoreTextStyle tileText(double size, int weight)
{
    return {.fontSize = size, .lineHeight = kUsageOverviewLineHeight, .fontWeight = weight, .letterSpacing = kUsageTracking,
            .fontFamily = VarnelFonts::interfaceFamily()};
}

// QML's undefined arrives as an invalid QVariant and null as a null one; both mean absent, while 0
// is a real ratio.
std::optional<double> ratioOf(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

// A day from QML: the value itself, or an object with the same fields.
VarnelUsageDay dayOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<VarnelUsageDay>())
        return value.value<VarnelUsageDay>();
    // A field missing from the object falls back to an empty label, 0 requests or a false
    // costUnknown; a value that is no map at all gets all three.
    const QVariantMap fields = value.toMap();
    return {fields.value(QStringLiteral("label")).toString(), fields.value(QStringLiteral("requests")).toLongLong(),
            fields.value(QStringLiteral("costUnknown")).toBool()};
}

} // namespace

std::optional<qint64> varnelUsageCount(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
}

VarnelUsageLook resolveVarnelUsage(const vexa_kit::ThemeData& theme)
{
    VarnelUsageLook look;
    // The period and title pass 1.4 themselves; the other overview texts keep the default 1.5.
    look.period = text(theme, 15, 500, kUsageSecondary, 1.4);
    look.title = text(theme, 20, 700, kUsageText, 1.4, -0.4);
    look.panelTitle = text(theme, 18, 700);
    look.empty = text(theme, 14, 400, kUsageMuted);
    // -0.14 at size 14 comes to -0.01, the same as the default tracking.
    look.actorName = text(theme, 14, 600, kUsageText, kUsageOverviewLineHeight, -0.14);
    look.actorCount = text(theme, 13, 400, kUsageSecondary);
    look.actorDetail = text(theme, 12, 400, kUsageMuted);
    look.other = text(theme, 13, 400, kUsageMuted);
    look.cardTitle = text(theme, 13, 600, kUsageText, kUsageCardLineHeight);
    look.cardPercent = text(theme, 13, 500, kUsageSecondary, kUsageCardLineHeight);
    look.cardCaption = text(theme, 12, 400, kUsageMuted, kUsageCardLineHeight);
    // QColor::fromRgba keeps the alpha byte, which QColor's own QRgb constructor ignores. These
    // colours are constants and do not follow the theme.
    look.panelFill = QColor::fromRgba(0xFF1D2025);
    look.bar = QColor::fromRgba(0xFF4395F5);
    look.costUnknownBar = QColor::fromRgba(0xFFE7A719);
    look.track = QColor::fromRgba(0xFF31353C);
    look.fill = QColor::fromRgba(kUsageText);
    look.rule = QColor::fromRgba(0xFF31353C);
    return look;
}

VarnelUsageStyle::VarnelUsageStyle(QObject* parent) : ResolvedStyleOf(parent) {}

QVariantList VarnelUsageStyle::stats(const QVariant& usagePercent, const QString& usageCaption, qint64 requests,
                                     const QString& requestCaption, const QVariant& deployments,
                                     const QVariant& productionDeployments, const QVariant& stagingDeployments,
                                     const QVariant& previewLinks) const
{
    // Filled by position, so the order must match the fields of VarnelUsageFigures: the last three
    // counts share a type, and swapping them would still compile. `requests` is a plain integer
    // and cannot be absent.
    const VarnelUsageFigures figures{varnelUsageCount(usagePercent), usageCaption, requests, requestCaption,
                                     varnelUsageCount(deployments), varnelUsageCount(productionDeployments),
                                     varnelUsageCount(stagingDeployments), varnelUsageCount(previewLinks)};
    QVariantList tiles;
    for (const VarnelUsageStat& stat : VarnelUsageOverview::stats(figures)) {
        // An empty QVariant is what QML reads as undefined; an empty string would still be a value
        // there.
        tiles.append(QVariantMap{{QStringLiteral("label"), stat.label},
                                 {QStringLiteral("value"), stat.value ? QVariant(*stat.value) : QVariant()},
                                 {QStringLiteral("unit"), stat.unit.isEmpty() ? QVariant() : QVariant(stat.unit)},
                                 {QStringLiteral("caption"), stat.caption}});
    }
    return tiles;
}

qint64 VarnelUsageStyle::peak(const QVariantList& days) const
{
    QList<VarnelUsageDay> typed;
    for (const QVariant& day : days)
        typed.append(dayOf(day));
    return VarnelUsageOverview::peak(typed);
}

QString VarnelUsageStyle::barLabel(const QVariant& day) const { return VarnelUsageOverview::barLabel(dayOf(day)); }

QString VarnelUsageStyle::cardPercent(const QVariant& percent) const { return VarnelAiUsageCard::percentText(varnelUsageCount(percent)); }

// The ratio goes through ratioOf because the integer made by varnelUsageCount would lose its
// fraction.
double VarnelUsageStyle::cardFraction(const QVariant& ratio) const { return VarnelAiUsageCard::fraction(ratioOf(ratio)); }

QString VarnelUsageStyle::cardBarValue(const QVariant& percent) const { return VarnelAiUsageCard::barValue(varnelUsageCount(percent)); }

void VarnelUsageStyle::styleStat(QObject* statStyle) const
{
    // The cast gives null for a null pointer or an object of another type, and the call then
    // changes nothing.
    auto* look = qobject_cast<vexa_kit::StatStyle*>(statStyle);
    if (!look)
        return;
    vexa_core::CoreStatStyle style;
    style.padding = vexa_core::CoreEdgeInsets(24, 20, 24, 20);
    style.borderRadius = vexa_core::CoreBorderRadius{16, 16, 16, 16};
    style.borderColor = CoreColor(quint32(0x00000000));
    style.borderWidth = 0;
    // Named by token, unlike the overview's panelFill, which is a fixed value.
    style.backgroundColor = CoreColor::fromToken(vexa_core::CoreColorTokens::surfaceContainerLow);
    style.gapStyle = vexa_core::CoreGapStyle{.size = 10};
    style.valueGapStyle = vexa_core::CoreGapStyle{.size = 4};
    style.labelStyle = tileText(14, 400);
    style.valueStyle = tileText(24, 700);
    style.unitStyle = tileText(18, 500);
    style.captionStyle = tileText(13, 400);
    look->setStyle(style);
}

VarnelUsageLook VarnelUsageStyle::resolve(const vexa_kit::ThemeData& theme) const { return resolveVarnelUsage(theme); }

} // namespace varnel::ui
