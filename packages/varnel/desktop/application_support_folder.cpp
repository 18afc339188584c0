/*
 * Asks Qt for the generic data location, which, unlike the application-specific one, doesn't
 * depend on the application name set in Qt.
 */
#include "varnel/desktop/application_support_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace varnel::app {

QString applicationSupportFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("varnel"));
}

} // namespace varnel::app
