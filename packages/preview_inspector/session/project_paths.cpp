/*
 * Decides whether a file URI lies under the project root by comparing path segments. The
 * constructor splits the root into segments once and builds the matching directory URI from them;
 * relativize cuts a URI the same way and returns what is left below the root.
 */
#include "preview_inspector/session/project_paths.h"

#include "base/failures.h"

#include <QRegularExpression>
#include <QUrl>

namespace varnel::preview_inspector {

namespace {

// The characters a URI path segment carries unescaped besides letters, digits and "-._~".
const QByteArray kSegmentSafe = QByteArrayLiteral("!$&'()*+,;=:@");

} // namespace

ProjectPaths::ProjectPaths(const QString& root)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    driveLetter_ = drive.match(root).hasMatch();
    if (!driveLetter_ && !root.startsWith(QLatin1Char('/')))
        throw InvalidArgumentError(QStringLiteral("projectRoot"), root, QStringLiteral("절대 경로여야 합니다"));
    QString path = root;
    if (driveLetter_)
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        segments_.append(segment);
    rootUri_ = QStringLiteral("file:///");
    for (const QString& segment : segments_)
        rootUri_ += QString::fromLatin1(QUrl::toPercentEncoding(segment, kSegmentSafe)) + QLatin1Char('/');
}

std::optional<QString> ProjectPaths::relativize(const std::optional<QString>& fileUri) const
{
    if (!fileUri)
        return std::nullopt;
    const QUrl url(*fileUri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("file"))
        return std::nullopt;
    // Split while still encoded, then decoded piece by piece, so an escaped %2F does not cut a
    // segment in two.
    QString path = url.path(QUrl::FullyEncoded);
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const QList<QString> parts = path.split(QLatin1Char('/'));
    if (parts.size() <= segments_.size())
        return std::nullopt;
    const Qt::CaseSensitivity sensitivity = driveLetter_ ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QList<QString> rest;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString segment = QUrl::fromPercentEncoding(parts.at(i).toUtf8());
        if (i < segments_.size()) {
            if (segment.compare(segments_.at(i), sensitivity) != 0)
                return std::nullopt;
        } else if (segment.isEmpty()) {
            return std::nullopt;
        } else {
            rest.append(segment);
        }
    }
    return rest.join(QLatin1Char('/'));
}

} // namespace varnel::preview_inspector
