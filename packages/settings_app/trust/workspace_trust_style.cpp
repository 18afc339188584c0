/*
 * Turns theme roles into lists of text steps for QML. The class's resolve() only forwards to the
 * free function, so the look can also be computed from a theme alone, without a QObject. Row cards
 * take no part in that: they are styled on request, through the object QML hands in.
 */
#include "settings_app/trust/workspace_trust_style.h"

#include "vexa_core/component/contracts/card/core_card_style.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/layout_surface/card_style.h"
#include "workspace/repository/repository_display.h"

#include <QVariantMap>

namespace varnel::settings_app {

WorkspaceTrustLook resolveWorkspaceTrust(const vexa_kit::ThemeData& theme)
{
    const auto& scheme = theme.colorScheme();
    // A colour step is a one-entry map under "color", which lets it sit in the same list as the
    // plain style names.
    const auto colour = [&scheme](const auto& token) {
        return QVariantMap{{QStringLiteral("color"), vexa_kit::CoreColorToToolkit::toValue(scheme.resolve(token))}};
    };
    const QString small = QStringLiteral("bodySmall");
    const QString semiBold = QStringLiteral("semiBold");
    // An error has two steps, not three: it keeps the normal weight.
    return {.trustedSteps = {small, semiBold, colour(scheme.success())},
            .restrictedSteps = {small, semiBold, colour(scheme.warning())},
            .errorSteps = {small, colour(scheme.error())}};
}

WorkspaceTrustStyle::WorkspaceTrustStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void WorkspaceTrustStyle::styleRow(QObject* cardLook) const
{
    // The cast gives null for a null pointer or an object of another type, and the call then
    // changes nothing.
    if (auto* look = qobject_cast<vexa_kit::CardStyle*>(cardLook)) {
        vexa_core::CoreCardStyle card;
        card.padding = vexa_core::CoreEdgeInsets(20, 20, 20, 20);
        card.sizing = vexa_core::CoreCardSizing::expand;
        look->setStyle(card);
    }
}

QString WorkspaceTrustStyle::displayPath(const QString& path)
{
    return workspace::displayRepositoryPath(path);
}

QString WorkspaceTrustStyle::displayRemote(const QString& url)
{
    return workspace::displayRemoteUrl(url);
}

WorkspaceTrustLook WorkspaceTrustStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveWorkspaceTrust(theme);
}

} // namespace varnel::settings_app
