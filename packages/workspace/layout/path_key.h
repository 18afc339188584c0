#pragma once
// The key under which a workspace-relative path's history is filed: the SHA-256 of its normalised
// text, so that spellings the volume treats as one file share one chain.

#include <QHash>
#include <QString>
#include <optional>

namespace varnel::workspace {

class VolumeCaseSensitivity;

class PathKey {
public:
    explicit PathKey(QString hex) : hex_(std::move(hex)) {}
    const QString& hex() const { return hex_; }
    QString toString() const { return hex_; }
    bool operator==(const PathKey&) const = default;

private:
    QString hex_;
};

inline size_t qHash(const PathKey& key, size_t seed = 0) { return qHash(key.hex(), seed); }

class PathKeyNormalizer {
public:
    explicit PathKeyNormalizer(bool foldsCase) : foldsCase_(foldsCase) {}
    static PathKeyNormalizer forVolume(const VolumeCaseSensitivity& volume);

    bool foldsCase() const { return foldsCase_; }
    // Refuses unsafe relative paths (InvalidArgumentError named "relativePath"); otherwise NFC and,
    // on a case-folding volume, full lower case.
    QString normalize(const QString& relativePath) const;
    PathKey keyOf(const QString& relativePath) const;
    // The refusal reason for the path (after back-slashes become '/'), or nothing; never throws.
    std::optional<QString> invalidReasonOf(const QString& relativePath) const;

    QString toString() const;
    bool operator==(const PathKeyNormalizer&) const = default;

private:
    bool foldsCase_;
};

// The path relative to `root` (lexical), with back-slashes turned into '/'; no validation.
QString relativePathKeyFrom(const QString& absolutePath, const QString& root);
QString toRelativePathKey(const QString& path);

} // namespace varnel::workspace
