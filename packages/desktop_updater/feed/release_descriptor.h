#pragma once
// A release's descriptor (release.json): the package, version and platform of one release, the one
// artifact to download, how it is installed, and its signature. Reading validates it completely;
// writing fills in every default, because the signing bytes are built from what is written.

#include "base/iso_time.h"
#include "desktop_updater/feed/release_artifact.h"
#include "desktop_updater/feed/release_install.h"
#include "desktop_updater/feed/release_signature.h"

#include <QList>
#include <optional>
#include <utility>

namespace varnel::desktop_updater {

struct ReleaseIndexItem;

struct ReleaseDescriptor {
    qint64 schemaVersion = 0;
    QString packageId;
    QString appName;
    QString version;
    std::optional<qint64> buildNumber;
    QString platform;
    QString channel = QStringLiteral("stable");
    ReleaseArtifact artifact;
    ReleaseInstall install;
    std::optional<ReleaseSignature> signature;
    QString minimumUpdaterVersion;
    // Platform name to minimum OS version text, in the file's order.
    QList<std::pair<QString, QString>> minimumOS;
    QList<ReleaseDeltaArtifact> deltaArtifacts;
    varnel::Timestamp generatedAt{};

    // Reads every field, then validates; throws FormatError, JsonTypeError on refusal.
    static ReleaseDescriptor fromJson(const Json& json);
    // The rules in order; throws the first refusal.
    void validate() const;
    Json toJson() const;
    std::optional<QString> minimumOSForPlatform(const QString& platform) const;
    // The signing form: written JSON with the signature's value blanked, keys sorted; and its bytes.
    Json toCanonicalSignatureJson() const;
    QByteArray canonicalSignatureBytes() const;
    bool operator==(const ReleaseDescriptor&) const = default;
};

// Throws unless the URL may be fetched: UnsupportedOperationError for a scheme other than https,
// http or file; FormatError for a web URL without a host.
void verifyArtifactUrl(const QUrl& url);

// Throws FormatError unless the descriptor repeats the index item's identity.
void verifyDescriptorMatchesIndexItem(const ReleaseDescriptor& descriptor, const ReleaseIndexItem& item);

} // namespace varnel::desktop_updater
