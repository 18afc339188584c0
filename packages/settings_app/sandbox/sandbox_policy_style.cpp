/*
 * Turns theme colour roles into the text steps and card fill that the settings dialogs use, and
 * builds the kit style objects for their panels and cards. The look is worked out from the theme
 * in a free function, which the QML-facing class calls from its resolve() override; the card fill
 * then comes back from the caller as an argument to styleCard().
 */
#include "settings_app/sandbox/sandbox_policy_style.h"

#include "vexa_core/component/contracts/card/core_card_style.h"
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"
#include "vexa_kit/layout_surface/card_style.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"

#include <QVariantMap>

namespace varnel::settings_app {

SandboxPolicyLook resolveSandboxPolicy(const vexa_kit::ThemeData& theme)
{
    const auto& scheme = theme.colorScheme();
    // Wraps a resolved colour as a one-entry map, the form in which a fixed colour goes into a
    // step list beside the plain style names.
    const auto colour = [&scheme](const auto& token) {
        return QVariantMap{{QStringLiteral("color"), vexa_kit::CoreColorToToolkit::toValue(scheme.resolve(token))}};
    };
    const QString small = QStringLiteral("bodySmall");
    const QString bold = QStringLiteral("bold");
    return {.highRiskSteps = {small, bold, colour(scheme.error())},
            .mediumRiskSteps = {small, bold, colour(scheme.warning())},
            .lowRiskSteps = {small, QStringLiteral("onSurfaceVariant")},
            .cardFill = vexa_kit::CoreColorToToolkit::toValue(scheme.resolve(scheme.surfaceContainerHigh()))};
}

SandboxPolicyStyle::SandboxPolicyStyle(QObject* parent) : ResolvedStyleOf(parent) {}

QVariant SandboxPolicyStyle::dialogStyle(double maxWidth) const
{
    vexa_core::CoreDialogStyle style;
    style.panelMaxWidth = maxWidth;
    return QVariant::fromValue(style);
}

void SandboxPolicyStyle::styleCard(QObject* cardLook, const QColor& fill) const
{
    // The cast gives null for a null object or one of another type, and the call then changes
    // nothing.
    if (auto* look = qobject_cast<vexa_kit::CardStyle*>(cardLook)) {
        vexa_core::CoreCardStyle card;
        card.padding = vexa_core::CoreEdgeInsets(20, 20, 20, 20);
        card.sizing = vexa_core::CoreCardSizing::expand;
        // rgba() packs the colour as 0xAARRGGBB, so opaque red is passed on as 0xFFFF0000.
        card.backgroundColor = vexa_core::CoreColor(quint32(fill.rgba()));
        look->setStyle(card);
    }
}

SandboxPolicyLook SandboxPolicyStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveSandboxPolicy(theme);
}

} // namespace varnel::settings_app
