/*
 * Derives a capture's device kind and display title from its file name.
 */
#include "projects_app/screens/project_screen_capture.h"

#include <QRegularExpression>

namespace varnel::projects_app {

ProjectScreenKind ProjectScreenCapture::kind() const
{
    // "02_tablet_home.png" gives tablet; "home.png" has no prefix and gives phone.
    static const QRegularExpression prefix(QStringLiteral("^\\d+_(phone|tablet|landscape)_"));
    const QRegularExpressionMatch match = prefix.match(fileName);
    if (!match.hasMatch())
        return ProjectScreenKind::phone;
    return parseEnum<ProjectScreenKind>(match.captured(1)).value_or(ProjectScreenKind::phone);
}

QString projectScreenTitleOf(const QString& fileName)
{
    static const QRegularExpression prefix(QStringLiteral("^\\d+_(?:phone|tablet|landscape)_"));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    QString title = dot < 0 ? fileName : fileName.left(dot);
    // The prefix must go before underscores become blanks, as the pattern needs them:
    // "02_phone_my_page.png" ends as "my page".
    title.remove(prefix);
    return title.replace(u'_', u' ');
}

} // namespace varnel::projects_app
