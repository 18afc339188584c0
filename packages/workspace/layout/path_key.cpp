/*
 * Reduces the spellings of a workspace-relative path to one text and hashes that text into a
 * PathKey. keyOf() calls normalize(), which first asks invalidReasonOf() and throws if it gets a
 * reason; both convert back-slashes first, so either separator gives the same result. The
 * case-folding flag is the normaliser's whole state, and changing it changes the key of a path
 * that contains capitals.
 */
#include "workspace/layout/path_key.h"

#include "base/failures.h"
#include "workspace/layout/volume_case_sensitivity.h"

#include <QCryptographicHash>
#include <QDir>

namespace varnel::workspace {

PathKeyNormalizer PathKeyNormalizer::forVolume(const VolumeCaseSensitivity& volume)
{
    return PathKeyNormalizer(volume.caseInsensitive());
}

std::optional<QString> PathKeyNormalizer::invalidReasonOf(const QString& relativePath) const
{
    const QString path = toRelativePathKey(relativePath);
    if (path.isEmpty())
        return QStringLiteral("비어 있을 수 없다");
    if (path.startsWith(QLatin1Char('/')))
        return QStringLiteral("워크스페이스 상대 경로여야 한다 — 절대 경로는 받지 않는다");
    // Refuses `C:/x` and also `C:x`; `1:x` passes, since the first character must be an ASCII
    // letter.
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).unicode() < 128 && path.at(0).isLetter())
        return QStringLiteral("워크스페이스 상대 경로여야 한다 — 드라이브 문자를 받지 않는다");
    // split() keeps empty parts, so `a//b` yields an empty middle segment and `a/` an empty last
    // one.
    for (const QString& segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty())
            return QStringLiteral("빈 경로 구간을 담을 수 없다(`//` 또는 끝의 `/`)");
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return QStringLiteral("`.`·`..` 구간을 담을 수 없다 — 정규화가 아니라 거부다");
    }
    return std::nullopt;
}

QString PathKeyNormalizer::normalize(const QString& relativePath) const
{
    if (auto reason = invalidReasonOf(relativePath))
        throw varnel::InvalidArgumentError(QStringLiteral("relativePath"), relativePath, *reason);
    // Composition makes `e` plus a combining accent equal to the single accented letter.
    // `Src\A.txt` ends as `src/a.txt` when folding and as `Src/A.txt` otherwise.
    QString text = toRelativePathKey(relativePath).normalized(QString::NormalizationForm_C);
    return foldsCase_ ? text.toLower() : text;
}

PathKey PathKeyNormalizer::keyOf(const QString& relativePath) const
{
    return PathKey(QString::fromLatin1(
        QCryptographicHash::hash(normalize(relativePath).toUtf8(), QCryptographicHash::Sha256).toHex()));
}

QString PathKeyNormalizer::toString() const
{
    return QStringLiteral("PathKeyNormalizer(foldsCase: %1)").arg(foldsCase_ ? QStringLiteral("true") : QStringLiteral("false"));
}

QString relativePathKeyFrom(const QString& absolutePath, const QString& root)
{
    // A path outside root comes back with leading `..` segments, which normalize() later refuses.
    return toRelativePathKey(QDir(root).relativeFilePath(absolutePath));
}

QString toRelativePathKey(const QString& path)
{
    QString out = path;
    return out.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace varnel::workspace
