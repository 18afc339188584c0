#pragma once
// The update feed's entry file (app-archive.json): the published releases, each for one platform and
// channel, with where its descriptor lies; the selection of the release this client may install; and
// the support policy that declares an installed version unsupported and, after a deadline, enforces
// the update.

#include "base/iso_time.h"
#include "desktop_updater/feed/feed_json.h"
#include "desktop_updater/feed/release_signature.h"
#include "desktop_updater/version/desktop_version_info.h"

#include <QList>
#include <QUrl>
#include <optional>

namespace varnel::desktop_updater {

struct ReleaseRollout {
    qint64 percentage = 0;
    // Kept as written.
    QString salt;

    static ReleaseRollout fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ReleaseRollout&) const = default;
};

struct ReleaseFreshInstall {
    QUrl downloadUrl;
    std::optional<QString> message;

    static ReleaseFreshInstall fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ReleaseFreshInstall&) const = default;
};

struct ReleaseSupportPolicy {
    QString minimumSupportedVersion;
    varnel::Timestamp enforcedAfter{};

    static ReleaseSupportPolicy fromJson(const Json& json);
    Json toJson() const;
    // The running version is below the minimum supported one.
    bool appliesTo(const DesktopVersionInfo& currentVersion) const;
    // It applies and `now` is not before the deadline (the deadline itself counts).
    bool isEnforced(const DesktopVersionInfo& currentVersion, varnel::Timestamp now) const;
    bool operator==(const ReleaseSupportPolicy&) const = default;
};

struct ReleaseIndexItem {
    QString version;
    std::optional<qint64> buildNumber;
    QString platform;
    QString channel = QStringLiteral("stable");
    bool mandatory = false;
    // Where the release's descriptor lies; relative URLs are kept as they are.
    QUrl release;
    std::optional<ReleaseFreshInstall> freshInstall;
    std::optional<ReleaseRollout> rollout;

    static ReleaseIndexItem fromJson(const Json& json);
    Json toJson() const;
    // The version text with the build number when it is 1 or more; throws the version parser's error.
    DesktopVersionInfo versionInfo() const;
    bool operator==(const ReleaseIndexItem&) const = default;
};

struct ReleaseIndex {
    qint64 schemaVersion = 3;
    QString appName;
    QList<ReleaseIndexItem> items;
    std::optional<ReleaseSignature> signature;
    std::optional<ReleaseSupportPolicy> supportPolicy;

    static ReleaseIndex fromJson(const Json& json);
    Json toJson() const;
    // The signing form: written JSON with the signature's value blanked, keys sorted; and its bytes.
    Json toCanonicalSignatureJson() const;
    QByteArray canonicalSignatureBytes() const;
    bool operator==(const ReleaseIndex&) const = default;
};

// The newest item for this client's platform and channel, fully rolled out and newer than the running
// version; of equal ones the later in the file. Nothing when there is none.
std::optional<ReleaseIndexItem> selectReleaseIndexItem(const DesktopVersionInfo& currentVersion, const ReleaseIndex& index,
                                                      const QString& platform = QString::fromLatin1(clientPlatform));

} // namespace varnel::desktop_updater
