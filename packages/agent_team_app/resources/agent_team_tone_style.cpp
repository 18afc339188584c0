/*
 * Maps slots of a theme's colour scheme to the tones of one look value and adds the monospace font
 * with its line height. Nothing is cached here: AgentTeamToneStyle calls this from resolve() and
 * gets a fresh value for the theme passed in.
 */
#include "agent_team_app/resources/agent_team_tone_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/display/display_text_style.h"

namespace varnel::agent_team_app {

namespace {

constexpr double kMonoSize = 13;
constexpr double kMonoLines = 1.8;

} // namespace

AgentTeamToneLook resolveAgentTeamTone(const vexa_kit::ThemeData& theme)
{
    using vexa_core::CoreColorSlot;
    const auto colour = [&theme](CoreColorSlot slot) { return vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().slot(slot)); };
    AgentTeamToneLook look;
    look.success = colour(CoreColorSlot::success);
    look.error = colour(CoreColorSlot::error);
    look.warning = colour(CoreColorSlot::warning);
    look.muted = colour(CoreColorSlot::onSurfaceVariant);
    look.text = colour(CoreColorSlot::onSurface);
    look.highlight = colour(CoreColorSlot::primary);
    look.outline = colour(CoreColorSlot::outlineVariant);
    look.card = colour(CoreColorSlot::surfaceContainer);
    look.track = colour(CoreColorSlot::surfaceContainerHighest);
    vexa_kit::DisplayTextStyle mono;
    mono.style.fontFamily = QStringLiteral("Geist Mono");
    // The fallback families are tried in this order when the first one is absent or lacks a glyph.
    mono.style.fontFamilyFallback = {QStringLiteral("packages/vexa_kit/GeistMono"), QStringLiteral("Pretendard")};
    mono.style.fontSize = kMonoSize;
    look.monoFont = mono.font();
    // 13 × 1.8 = 23.4, taken from the same constant as the font size so that the two change
    // together.
    look.monoLineHeight = kMonoSize * kMonoLines;
    return look;
}

} // namespace varnel::agent_team_app
