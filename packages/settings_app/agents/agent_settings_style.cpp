/*
 * Resolves the one theme colour the agents section needs and fills in the looks of its cards. The
 * colour reaches QML through the resolved value, and the view passes it back as `fill`; the
 * styling methods read nothing from the theme themselves. Each call builds a fresh card style and
 * replaces the look's style with it.
 */
#include "settings_app/agents/agent_settings_style.h"

#include "vexa_core/component/contracts/card/core_card_style.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/layout_surface/card_style.h"

namespace varnel::settings_app {

AgentSettingsLook resolveAgentSettings(const vexa_kit::ThemeData& theme)
{
    const auto& scheme = theme.colorScheme();
    return {.overviewFill = vexa_kit::CoreColorToToolkit::toValue(scheme.resolve(scheme.surfaceContainerLow()))};
}

AgentSettingsStyle::AgentSettingsStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void AgentSettingsStyle::styleOverviewCard(QObject* cardLook, const QColor& fill) const
{
    // The cast gives null for a null object or one of another type, and the call then does
    // nothing.
    if (auto* look = qobject_cast<vexa_kit::CardStyle*>(cardLook)) {
        vexa_core::CoreCardStyle card;
        card.padding = vexa_core::CoreEdgeInsets(24, 22, 24, 22);
        card.borderRadius = vexa_core::CoreBorderRadius{16, 16, 16, 16};
        card.borderWidth = 0.0;
        card.sizing = vexa_core::CoreCardSizing::expand;
        // `rgba()` packs the colour as 0xAARRGGBB, so opaque red is passed on as 0xFFFF0000.
        card.backgroundColor = vexa_core::CoreColor(quint32(fill.rgba()));
        vexa_core::CoreTextStyle text;
        text.fontSize = 14;
        text.lineHeight = 1.4;
        text.fontWeight = 400;
        card.textStyle = text;
        look->setStyle(card);
    }
}

void AgentSettingsStyle::styleAgentCard(QObject* cardLook) const
{
    if (auto* look = qobject_cast<vexa_kit::CardStyle*>(cardLook)) {
        // Fill, border, radius and text are left as a new `CoreCardStyle` has them.
        vexa_core::CoreCardStyle card;
        card.padding = vexa_core::CoreEdgeInsets(20, 20, 20, 20);
        card.sizing = vexa_core::CoreCardSizing::expand;
        look->setStyle(card);
    }
}

AgentSettingsLook AgentSettingsStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveAgentSettings(theme);
}

} // namespace varnel::settings_app
