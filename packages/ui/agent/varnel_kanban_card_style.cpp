/*
 * Resolves the theme into the measures, colours and text styles of a board card, and sets up two
 * kit style objects to match it. The look depends on the theme alone: `resolve` passes it to the
 * free function, and nothing is kept per instance here. The spoken label takes a separate path, in
 * which loosely typed values from QML are first reduced to optionals and then joined. The two
 * styling methods write into the object they are handed and leave the look untouched.
 */
#include "ui/agent/varnel_kanban_card_style.h"

#include "ui/agent/varnel_agent_text.h"
#include "vexa_kit/button/button_style.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/progress/progress_look.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QStringList>

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;

constexpr double kCardWidth = 280;
constexpr double kCardPadding = 14;
constexpr double kCardRadius = 12;
constexpr double kCardGap = 10;
// With the icon centred in its 32 button, 6 + (32 − 16) / 2 = 14 puts the icon's right edge on the
// card's padding. These 16 then cover the icon, not the whole button, so the menu measures and the
// padding have to change together.
constexpr double kCardMenuRoom = 16;
constexpr double kCardMenuTop = 9;
constexpr double kCardMenuRight = 6;
constexpr double kCardMenuSize = 32;
constexpr double kCardMenuIcon = 16;
constexpr double kCardChipGap = 6;
constexpr double kCardChipHeight = 28;
constexpr double kCardChipRadius = 6;
constexpr double kCardChipPaddingX = 10;
constexpr double kCardChipPaddingY = 2;
constexpr double kCardAgentIcon = 13;
constexpr double kCardAgentGap = 4;
constexpr int kCardMaxLines = 2;
// A fraction of the font size, not pixels: −0.15 px for the title at 15, −0.12 px for the texts at
// 12.
constexpr double kCardLetterSpacing = -0.01;
constexpr double kCardLineHeight = 1.45;
constexpr double kCardChipLineHeight = 1.4;
constexpr quint32 kCardGrey = 0xFFB1B5BA;
constexpr quint32 kCardStatus = 0xFF90959B;

// Undefined arrives as an invalid variant and null as a null one. The empty string is caught after
// conversion, so that the label never gets an empty part for an optional text.
std::optional<QString> givenText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

QString varnelKanbanCardLabel(const VarnelKanbanCardTexts& texts)
{
    // These two and the status are added even when empty; only the optionals are left out. "Fix
    // login", "web", no agent, "running", no detail gives "Fix login · web · running".
    QStringList parts{texts.title, texts.project};
    if (texts.agentName)
        parts << *texts.agentName;
    parts << texts.status;
    if (texts.detail)
        parts << *texts.detail;
    return parts.join(QStringLiteral(" · "));
}

VarnelKanbanCardLook resolveVarnelKanbanCard(const vexa_kit::ThemeData& theme)
{
    VarnelKanbanCardLook look;
    look.width = kCardWidth;
    look.padding = kCardPadding;
    look.radius = kCardRadius;
    look.background = varnelAgentColour(theme, CoreColor::fromToken(CoreColorTokens::surfaceContainerLow));
    look.gap = kCardGap;
    look.menuRoom = kCardMenuRoom;
    look.menuTop = kCardMenuTop;
    look.menuRight = kCardMenuRight;
    look.menuSize = kCardMenuSize;
    look.menuIconSize = kCardMenuIcon;
    look.chipGap = kCardChipGap;
    look.chipHeight = kCardChipHeight;
    look.chipRadius = kCardChipRadius;
    look.chipPaddingX = kCardChipPaddingX;
    look.chipPaddingY = kCardChipPaddingY;
    look.chipColor = varnelAgentColour(theme, CoreColor::fromToken(CoreColorTokens::surfaceContainerHigh));
    // The one measure here that is resolved against the theme's geometry and scaling; the other
    // sizes are handed on as plain constants.
    look.chipBorderWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), theme.scaling());
    look.agentIconSize = kCardAgentIcon;
    look.agentGap = kCardAgentGap;
    look.maxLines = kCardMaxLines;
    look.titleStyle = varnelAgentText(theme, {.size = 15, .weight = 600, .letterSpacing = kCardLetterSpacing,
                                              .lineHeight = kCardLineHeight,
                                              .color = CoreColor::fromToken(CoreColorTokens::onSurface)});
    // At 12 × 1.4 = 16.8 per line plus 2 × 2 of padding a single line needs 20.8, so the chip's
    // height of 28 leaves it room.
    look.chipStyle = varnelAgentText(theme, {.size = 12, .weight = 400, .letterSpacing = kCardLetterSpacing,
                                             .lineHeight = kCardChipLineHeight, .color = CoreColor(kCardGrey)});
    // Differs from the chip's text only in line height: 12 × 1.45 = 17.4 instead of 16.8.
    look.greyStyle = varnelAgentText(theme, {.size = 12, .weight = 400, .letterSpacing = kCardLetterSpacing,
                                             .lineHeight = kCardLineHeight, .color = CoreColor(kCardGrey)});
    look.statusStyle = varnelAgentText(theme, {.size = 12, .weight = 400, .letterSpacing = kCardLetterSpacing,
                                               .lineHeight = kCardLineHeight, .color = CoreColor(kCardStatus)});
    return look;
}

VarnelKanbanCardStyle::VarnelKanbanCardStyle(QObject* parent) : ResolvedStyleOf(parent) {}

QString VarnelKanbanCardStyle::label(const QString& title, const QString& project, const QVariant& agentName,
                                     const QString& status, const QVariant& detail) const
{
    return varnelKanbanCardLabel({title, project, givenText(agentName), status, givenText(detail)});
}

void VarnelKanbanCardStyle::styleProgress(QObject* progressStyle) const
{
    // The cast gives null for a null pointer or another type of object, and the call then does
    // nothing.
    if (auto* progress = qobject_cast<vexa_kit::ProgressStyle*>(progressStyle))
        progress->setStyle(vexa_core::CoreProgressStyle{.trackColor = CoreColor::fromToken(CoreColorTokens::surfaceContainerHigh)});
}

void VarnelKanbanCardStyle::styleOpenButton(QObject* buttonStyle) const
{
    auto* button = qobject_cast<vexa_kit::ButtonStyle*>(buttonStyle);
    if (!button)
        return;
    const CoreColor none(0x00000000);
    // The hover fill is cleared along with the resting one, or the card would be covered while the
    // pointer is over it. A pressed scale of 1 keeps the button at the card's full size during a
    // press.
    button->setStyle(vexa_core::CoreButtonStyle{
            .backgroundColor = none,
            .borderColor = none,
            .hoverBackgroundColor = none,
            .borderWidth = 0,
            .borderRadius = vexa_core::CoreBorderRadius{kCardRadius, kCardRadius, kCardRadius, kCardRadius},
            .boxShadow = vexa_core::CoreShadowLayers{},
            .padding = vexa_core::CoreEdgeInsets(0, 0, 0, 0),
            .pressedScale = 1});
}

VarnelKanbanCardLook VarnelKanbanCardStyle::resolve(const vexa_kit::ThemeData& theme) const { return resolveVarnelKanbanCard(theme); }

} // namespace varnel::ui
