#pragma once
// Where this build looks for updates and which keys it trusts. The feed's host, the key id and the
// key are build settings filled in by the release pipeline; a build without them checks nothing and
// says which settings are missing.

#include "desktop_updater/signing/release_public_keys.h"

#include <QStringList>
#include <QUrl>
#include <optional>

namespace varnel::update_app {

struct VarnelUpdateConfig {
    inline static const QString feedPath = QStringLiteral("/desktop/updates/app-archive.json");

    QString feed;
    desktop_updater::ReleasePublicKeys releasePublicKeys;
    QString linuxPackageId = QStringLiteral("com.varnel.linux.varnel");
    QString macosPackageId = QStringLiteral("com.varnel.mac.varnel");
    QString channel = QStringLiteral("stable");

    // The build's settings: https://<host>/desktop/updates/app-archive.json and the one release key,
    // each empty when the build was given none.
    static VarnelUpdateConfig fromBuildSettings();
    static VarnelUpdateConfig of(const QString& feedHost, const QString& keyId, const QString& key);

    // The trimmed feed text when it is an absolute https address with a host.
    std::optional<QUrl> feedUri() const;
    // The platform's package identifier, trimmed; none when empty or for an unknown platform.
    std::optional<QString> packageIdOn(const QString& platform) const;
    // "피드 주소", "서명 공개키" and "패키지 ID", in that order, for what is missing.
    QStringList missingOn(const QString& platform) const;
};

} // namespace varnel::update_app
