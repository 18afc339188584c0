/*
 * Wraps an icon body in an svg element after giving its ids a prefix that is new for each call.
 * The prefix comes from a shared counter without a lock, so calls must not run in parallel.
 */
#include "vexa_core/icon/icon_svg_text.h"

#include "base/number_text.h"

#include <QRegularExpression>
#include <QStringList>

namespace varnel::vexa_core {

QString buildSvgString(const QString& body, int width, int height, double size)
{
    const QString sizeText = varnel::realText(size);
    // The body is appended rather than passed to `arg`, so percent signs in it stay as they are.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" width=\"%3\" height=\"%3\" "
                          "aria-hidden=\"true\" role=\"img\">")
                   .arg(QString::number(width), QString::number(height), sizeText)
            + replaceIDs(body) + QStringLiteral("</svg>");
}

QString replaceIDs(const QString& svg)
{
    static quint64 counter = 0;
    const QString prefix = QStringLiteral("vexa-icon-%1-").arg(counter++);

    static const QRegularExpression idAttribute(QStringLiteral("id=\"([^\"]+)\""));
    QStringList ids;
    for (auto it = idAttribute.globalMatch(svg); it.hasNext();) {
        const QString id = it.next().captured(1);
        // An id is listed once, in order of first appearance.
        if (!ids.contains(id))
            ids << id;
    }
    if (ids.isEmpty())
        return svg;

    QString out = svg;
    for (const QString& id : ids) {
        // The quotes or brackets around the searched text keep id "a" from matching inside "ab".
        // With counter 0, "a" becomes "vexa-icon-0-a" and url(#a) follows it.
        const QString fresh = prefix + id;
        // Plain text replacement: ids may hold characters that mean something in a pattern.
        out.replace(QStringLiteral("id=\"%1\"").arg(id), QStringLiteral("id=\"%1\"").arg(fresh));
        out.replace(QStringLiteral("url(#%1)").arg(id), QStringLiteral("url(#%1)").arg(fresh));
        out.replace(QStringLiteral("href=\"#%1\"").arg(id), QStringLiteral("href=\"#%1\"").arg(fresh));
        out.replace(QStringLiteral("xlink:href=\"#%1\"").arg(id), QStringLiteral("xlink:href=\"#%1\"").arg(fresh));
    }
    return out;
}

} // namespace varnel::vexa_core
