/*
 * Turns the theme's colour tokens into the colours and fonts the knowledge views read, and fills
 * the kit's own style objects with matching records. resolveKnowledgeViews builds the whole look
 * in one pass; the class's resolve hands that look to the base, and the cell methods pick from it
 * by face number. The style methods take a plain QObject, look for the kit type they expect and do
 * nothing when it is not there. Colours in the kit records are mostly passed as tokens, while the
 * look holds resolved ones.
 */
#include "renewal_app/knowledge/views/knowledge_views_style.h"

#include "renewal_app/knowledge/views/knowledge_table_layout.h"
#include "renewal_app/theme/renewal_look.h"
#include "ui/agent/varnel_agent_text.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/button/button_style.h"
#include "vexa_kit/display/badge_look.h"
#include "vexa_kit/layout_surface/step_item_style.h"
#include "vexa_kit/progress/progress_look.h"
#include "vexa_kit/table/table_look.h"
#include "vexa_kit/toggle_group/filter_look.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::renewal_app {
namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;
using Face = KnowledgeTableCell::Face;

QColor colour(const vexa_kit::ThemeData& theme, vexa_core::CoreColorToken token)
{
    return ui::varnelAgentColour(theme, CoreColor::fromToken(token));
}

// `spacing` in em: a multiple of the size.
QFont face(const QString& family, double size, int weight, double spacing)
{
    QFont font(family);
    // Truncates to whole pixels, so a size of 12.8 would become 12; the sizes used below are whole
    // already.
    font.setPixelSize(int(size));
    font.setWeight(QFont::Weight(weight));
    // Absolute spacing is in pixels, so the em factor is scaled here: -0.01 at size 14 gives
    // -0.14, at size 28 it gives -0.28.
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing * size);
    return font;
}

QString interface() { return ui::VarnelFonts::interfaceFamily(); }

// Packs the colour as 0xAARRGGBB, so its alpha is carried over too.
CoreColor coreOf(const QColor& colour) { return CoreColor(colour.rgba()); }

// The table's cell text style by face; line heights are multiples of the size.
vexa_core::CoreTextStyle cellText(double size, int weight, double lineHeight, const QString& family)
{
    return {.fontSize = size, .lineHeight = lineHeight, .fontWeight = weight, .letterSpacing = -0.01, .fontFamily = family};
}

} // namespace

KnowledgeViewsLook resolveKnowledgeViews(const vexa_kit::ThemeData& theme)
{
    KnowledgeViewsLook look;
    look.lowContainer = colour(theme, CoreColorTokens::surfaceContainerLow);
    look.highContainer = colour(theme, CoreColorTokens::surfaceContainerHigh);
    look.onSurface = colour(theme, CoreColorTokens::onSurface);
    look.onSurfaceVariant = colour(theme, CoreColorTokens::onSurfaceVariant);
    look.link = colour(theme, CoreColorTokens::primary);
    // The link colour has to be resolved before this line, since the bar and the highlight are
    // both copied from it.
    look.highlightBar = look.link;
    look.highlight = look.link;
    // Changes the copy's alpha to 12 percent; the link and the bar keep theirs.
    look.highlight.setAlphaF(0.12F);
    look.paragraph = face(interface(), 14, 400, -0.01);
    look.heading1 = face(interface(), 28, 700, -0.01);
    look.heading2 = face(interface(), 22, 600, -0.01);
    look.heading3 = face(interface(), 18, 600, -0.01);
    // D2Coding, then Geist Mono, then Pretendard.
    look.code = face(ui::VarnelFonts::diffFamily(), 12, 400, 0);
    // setFamilies replaces the family given to the constructor, so the first choice is named
    // again; the other two are fallbacks in that order.
    look.code.setFamilies({ui::VarnelFonts::diffFamily(), QStringLiteral("Geist Mono"), QStringLiteral("Pretendard")});
    look.ruleId = face(ui::VarnelFonts::monoFamily(), 12, 400, 0);
    look.rule = face(interface(), 14, 500, -0.01);
    look.enforced = face(interface(), 13, 400, -0.01);
    look.ruleOther = face(interface(), 14, 400, -0.01);
    look.plain = face(interface(), 14, 500, -0.01);
    look.header = face(interface(), 13, 500, -0.01);
    // Taken from RenewalLook and not from the theme argument; styleTable uses the same source for
    // its header.
    look.headerColor = RenewalLook::subtle();
    return look;
}

QColor KnowledgeViewsStyle::cellColor(int cellFace) const
{
    const Face f = Face(cellFace);
    // The rule and plain faces get the stronger text colour; the other faces, and a number that
    // matches no face, get the variant.
    return f == Face::rule || f == Face::plain ? value().onSurface : value().onSurfaceVariant;
}

// A multiple of the font size: a rule id at 12 pixels gets 18, a plain cell at 14 gets 20.3.
double KnowledgeViewsStyle::cellLineHeight(int cellFace) { return Face(cellFace) == Face::ruleId ? 1.5 : 1.45; }

QFont KnowledgeViewsStyle::cellFont(int cellFace) const
{
    // Plain leaves the switch for the final return, so a number outside the enumeration also ends
    // up with the plain font.
    switch (Face(cellFace)) {
    case Face::ruleId:
        return value().ruleId;
    case Face::rule:
        return value().rule;
    case Face::enforced:
        return value().enforced;
    case Face::ruleOther:
        return value().ruleOther;
    case Face::plain:
        break;
    }
    return value().plain;
}

void KnowledgeViewsStyle::styleTable(QObject* tableStyle) const
{
    // The cast gives null for a null object as well as for one of another type, so both end at the
    // return below.
    auto* table = qobject_cast<vexa_kit::TableStyle*>(tableStyle);
    if (!table)
        return;
    // Size and weight repeat the look's header font, and the cell text below repeats its plain
    // font; keep each pair in step.
    vexa_core::CoreTextStyle header = cellText(13, 500, 1.4, interface());
    header.color = coreOf(RenewalLook::subtle());
    table->setStyle(vexa_core::CoreTableStyle{
            .backgroundColor = CoreColor::fromToken(CoreColorTokens::surfaceContainerLow),
            .headerBackgroundColor = CoreColor::fromToken(CoreColorTokens::surfaceContainerLow),
            .headerPadding = vexa_core::CoreEdgeInsets(0, 12, 0, 12),
            .cellPadding = vexa_core::CoreEdgeInsets(0, 12, 0, 12),
            .dividerColor = CoreColor::fromToken(CoreColorTokens::surfaceContainerHigh),
            .dividerWidth = 1.0,
            .borderWidth = 0.0,
            .headerTextStyle = header,
            .cellTextStyle = cellText(14, 500, 1.45, interface())});
}

void KnowledgeViewsStyle::styleConfidenceBadge(QObject* badgeStyle, int confidence) const
{
    auto* badge = qobject_cast<vexa_kit::BadgeStyle*>(badgeStyle);
    if (!badge)
        return;
    // The neutral pair stands for each confidence other than high and unconfirmed. Fill and ink
    // change together, so the text keeps the colour meant for its container.
    vexa_core::CoreColorToken fill = CoreColorTokens::surfaceContainerHigh;
    vexa_core::CoreColorToken ink = CoreColorTokens::onSurfaceVariant;
    if (KnowledgeConfidence(confidence) == KnowledgeConfidence::high) {
        fill = CoreColorTokens::successContainer;
        ink = CoreColorTokens::onSuccessContainer;
    } else if (KnowledgeConfidence(confidence) == KnowledgeConfidence::unconfirmed) {
        fill = CoreColorTokens::warningContainer;
        ink = CoreColorTokens::onWarningContainer;
    }
    // The ink colours the icon as well as the text, so both follow the confidence.
    badge->setStyle(vexa_core::CoreBadgeStyle{
            .backgroundColor = CoreColor::fromToken(fill),
            .foregroundColor = CoreColor::fromToken(ink),
            .borderWidth = 0.0,
            .borderRadius = vexa_core::CoreBorderRadius{6, 6, 6, 6},
            .padding = vexa_core::CoreEdgeInsets(8, 0, 8, 0),
            .height = 24.0,
            .textStyle = vexa_core::CoreTextStyle{.role = vexa_core::CoreTextStyleToken::labelSmall},
            .iconStyle = vexa_core::CoreIconStyle{.size = 6.0, .color = CoreColor::fromToken(ink)}});
}

void KnowledgeViewsStyle::styleTabs(QObject* filter, double itemSize)
{
    // Receives the filter itself, not its style object, so the style is searched for by object
    // name among the filter's descendants. A null filter or no match leaves everything as it was.
    if (auto* look = filter ? filter->findChild<vexa_kit::FilterStyle*>(QStringLiteral("varnel.vexa_kit.filter.style")) : nullptr)
        look->setStyle(vexa_core::CoreFilterStyle{.toggleGroupStyle = vexa_core::CoreToggleGroupStyle{.itemHeight = itemSize}});
}

void KnowledgeViewsStyle::styleProgress(QObject* progressStyle)
{
    if (auto* progress = qobject_cast<vexa_kit::ProgressStyle*>(progressStyle))
        progress->setStyle(vexa_core::CoreProgressStyle{.height = 4.0});
}

void KnowledgeViewsStyle::styleStep(QObject* stepStyle, bool hideIcon)
{
    auto* step = qobject_cast<vexa_kit::StepItemStyle*>(stepStyle);
    if (!step)
        return;
    // CoreColor(0) has zero alpha, so the icon is hidden by colour while its size stays set at 16.
    // The other branch clears the record, which undoes an earlier hide on the same step.
    if (hideIcon)
        step->setStyle(vexa_core::CoreStepItemStyle{.iconStyle = vexa_core::CoreIconStyle{.size = 16.0, .color = CoreColor(0)}});
    else
        step->setStyle(std::nullopt);
}

void KnowledgeViewsStyle::styleButton(QObject* buttonStyle, double height, double radius)
{
    // The one radius is applied to all four corners.
    if (auto* button = qobject_cast<vexa_kit::ButtonStyle*>(buttonStyle))
        button->setStyle(vexa_core::CoreButtonStyle{.borderRadius = vexa_core::CoreBorderRadius{radius, radius, radius, radius},
                                                    .height = height});
}

} // namespace varnel::renewal_app
