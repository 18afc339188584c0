#include "settings_app/preview/preview_settings_store.h"

namespace varnel::settings_app {

QString PreviewDisplayPreferences::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("PreviewDisplayPreferences(keepLastGood: %1, showAgentFiles: %2)")
        .arg(flag(keepLastGood), flag(showAgentFiles));
}

} // namespace varnel::settings_app
