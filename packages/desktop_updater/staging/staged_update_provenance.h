#pragma once
// The provenance marker of a stage: the stage's nonce, the package, the digests of the descriptor and
// the artifact, and an inventory of every file, folder and link in the stage. Its canonical JSON is
// the marker's exact content; the SHA-256 of those bytes is the stage's fingerprint.

#include "base/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::desktop_updater {

inline const QString stageProvenanceMarkerName = QStringLiteral(".desktop_updater_stage_provenance.json");
inline const QString releaseManifestName = QStringLiteral(".desktop_updater_release_manifest.json");
inline const QString ownedStagePrefix = QStringLiteral("desktop_updater_stage_");

struct StagedUpdateProvenanceEntry {
    QString path;
    // "file", "directory" or "symlink".
    QString kind;
    qint64 length = 0;
    std::optional<QString> sha256;
    std::optional<QString> target;

    // Throws FormatError with the marker's messages.
    static StagedUpdateProvenanceEntry fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const StagedUpdateProvenanceEntry&) const = default;
};

struct StagedUpdateProvenance {
    qint64 schemaVersion = 1;
    QString nonce;
    QString packageId;
    QString descriptorSha256;
    QString artifactSha256;
    // Unique paths, strictly ascending by UTF-8 bytes.
    QList<StagedUpdateProvenanceEntry> entries;

    static StagedUpdateProvenance fromJson(const Json& json);
    Json toJson() const;
    // The marker's content: key-sorted compact JSON, UTF-8, nothing else.
    QByteArray canonicalJson() const;
    bool operator==(const StagedUpdateProvenance&) const = default;
};

// The provenance read or written, and the lower-case hex SHA-256 of the marker's bytes.
struct StagedUpdateProvenanceState {
    StagedUpdateProvenance provenance;
    QString digest;
};

// Lower-case hex SHA-256 of a value's canonical JSON.
QString canonicalJsonSha256(const Json& value);

namespace staging {

bool isNonce(const QString& text);
bool isSha256(const QString& text);
// Throws FormatError "Invalid <label>: <path>" unless the path is a safe relative path.
void validateRelativePath(const QString& path, const QString& label);
// Byte order of the UTF-8 encodings: -1, 0 or 1.
int compareUtf8(const QString& a, const QString& b);

} // namespace staging
} // namespace varnel::desktop_updater
