#include "settings_app/preview/preview_settings_store.h"

#include <ostream>

namespace varnel::settings_app {

QString PreviewDisplayPreferences::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("PreviewDisplayPreferences(keepLastGood: %1, showAgentFiles: %2)")
        .arg(flag(keepLastGood), flag(showAgentFiles));
}

void PrintTo(const PreviewDisplayPreferences& preferences, std::ostream* out)
{
    *out << preferences.toString().toStdString();
}

} // namespace varnel::settings_app
