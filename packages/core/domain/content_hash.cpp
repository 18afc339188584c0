/*
 * Computes SHA-256 digests through libcrypto and reads them back from text. Every ContentHash
 * holds lower-case hex, whether computed or parsed, so comparing the strings is enough for
 * equality. A ContentHasher takes any number of addData calls and then one hexResult.
 */
#include "core/domain/content_hash.h"

#include "base/failures.h"

#include <openssl/evp.h>

namespace varnel::core {

namespace {
bool isHex64(QStringView text)
{
    if (text.size() != 64)
        return false;
    for (QChar c : text) {
        // Compares with the ASCII ranges, so digits from other scripts, which QChar::isDigit would
        // accept, are refused.
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}
} // namespace

ContentHasher::ContentHasher() : context_(EVP_MD_CTX_new())
{
    if (!context_ || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) {
        // The destructor does not run when the constructor throws, so the context is freed here;
        // EVP_MD_CTX_free accepts null, which covers a failed allocation.
        EVP_MD_CTX_free(context_);
        throw StateError(QStringLiteral("SHA-256 is not available."));
    }
}

ContentHasher::~ContentHasher() { EVP_MD_CTX_free(context_); }

void ContentHasher::addData(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        EVP_DigestUpdate(context_, bytes.data(), size_t(bytes.size()));
}

QString ContentHasher::hexResult()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_, digest, &length);
    // fromRawData borrows the stack buffer without copying; toHex makes its own array before the
    // buffer goes away. The 32 digest bytes become 64 digits.
    return QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

QString contentHashOf(const QByteArray& bytes)
{
    ContentHasher hasher;
    hasher.addData(bytes);
    return hasher.hexResult();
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
