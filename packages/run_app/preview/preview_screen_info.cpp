/*
 * Gives the value its readable text, its hash and a stream printer that reuses the text.
 */
#include "run_app/preview/preview_screen_info.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::run_app {

QString PreviewScreenInfo::toString() const
{
    // One arg() call fills all places in a single pass, so a "%2" inside the app name stays as it
    // is.
    return QStringLiteral("PreviewScreenInfo(appName: %1, device: %2, width: %3, height: %4, theme: %5)")
            .arg(appName, device, QString::number(width), QString::number(height), theme);
}

size_t qHash(const PreviewScreenInfo& info, size_t seed)
{
    return qHashMulti(seed, info.appName, info.device, info.width, info.height, info.theme);
}

void PrintTo(const PreviewScreenInfo& info, std::ostream* out)
{
    *out << info.toString().toStdString();
}

} // namespace varnel::run_app
