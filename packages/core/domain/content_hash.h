#pragma once
// File contents are named by their SHA-256: bare lower-case hex for editors and the human-edit writer,
// "sha256:<hex>" in stored records and journals.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

struct evp_md_ctx_st;

namespace varnel::core {

class ContentHash {
public:
    static ContentHash ofBytes(const QByteArray& bytes);
    // Exactly 64 hex digits of either case; anything else raises InvalidArgumentError named "hex".
    static ContentHash fromHex(const QString& hex);
    // "sha256:" (lower case) and exactly 64 hex digits; anything else answers nothing.
    static std::optional<ContentHash> tryParse(const QString& text);

    const QString& hex() const { return hex_; }
    QString encoded() const { return QStringLiteral("sha256:") + hex_; }
    QString fanout() const { return hex_.left(2); }
    QString toString() const { return encoded(); }

    bool operator==(const ContentHash&) const = default;

private:
    explicit ContentHash(QString hex) : hex_(std::move(hex)) {}
    QString hex_;
};

inline size_t qHash(const ContentHash& hash, size_t seed = 0) { return qHash(hash.hex(), seed); }

// The bare lower-case hex SHA-256 of the bytes.
QString contentHashOf(const QByteArray& bytes);

// contentHashOf over bytes given in pieces, for a text too large to gather into one array first.
// Both run the same SHA-256 (libcrypto's, which uses the processor's vector units where Qt's own does
// not), so a hash from disk bytes and one from pieces of the same bytes always agree.
class ContentHasher {
public:
    ContentHasher();
    ~ContentHasher();
    ContentHasher(const ContentHasher&) = delete;
    ContentHasher& operator=(const ContentHasher&) = delete;

    void addData(QByteArrayView bytes);
    // The bare lower-case hex digest of everything added; the hasher takes nothing after it.
    QString hexResult();

private:
    evp_md_ctx_st* context_;
};

} // namespace varnel::core
