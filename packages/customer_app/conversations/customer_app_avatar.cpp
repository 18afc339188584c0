/*
 * Cuts the name at the first boundary Qt's finder reports, or after one UTF-16 unit when it
 * reports none past the start.
 */
#include "customer_app/conversations/customer_app_avatar.h"

#include <QTextBoundaryFinder>

namespace varnel::customer_app {

QString customerAppAvatarText(const QString& appName)
{
    if (appName.isEmpty())
        return QStringLiteral("앱");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, appName);
    const qsizetype end = graphemes.toNextBoundary();
    return appName.left(end > 0 ? end : 1);
}

} // namespace varnel::customer_app
