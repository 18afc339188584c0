#include "core/domain/content_hash.h"

#include "base/failures.h"

#include <QCryptographicHash>

namespace varnel::core {

namespace {
bool isHex64(QStringView text)
{
    if (text.size() != 64)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}
} // namespace

QString contentHashOf(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

ContentHash ContentHash::ofBytes(const QByteArray& bytes) { return ContentHash(contentHashOf(bytes)); }

ContentHash ContentHash::fromHex(const QString& hex)
{
    if (!isHex64(hex))
        throw InvalidArgumentError(QStringLiteral("hex"), hex, QStringLiteral("SHA-256 16진 64자여야 한다"));
    return ContentHash(hex.toLower());
}

std::optional<ContentHash> ContentHash::tryParse(const QString& text)
{
    static const QString prefix = QStringLiteral("sha256:");
    if (!text.startsWith(prefix))
        return std::nullopt;
    const QStringView rest = QStringView(text).mid(prefix.size());
    if (!isHex64(rest))
        return std::nullopt;
    return ContentHash(rest.toString().toLower());
}

} // namespace varnel::core
