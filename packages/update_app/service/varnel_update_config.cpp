/*
 * Turns the build's macros into an update configuration and tells whether it is complete. of()
 * assembles the feed address and the key list, and missingOn() judges them through feedUri() and
 * packageIdOn(), so a setting is reported as missing by the same tests that its readers go
 * through.
 */
#include "update_app/service/varnel_update_config.h"

#ifndef VARNEL_UPDATE_FEED_HOST
#define VARNEL_UPDATE_FEED_HOST ""
#endif
#ifndef VARNEL_UPDATE_KEY_ID
#define VARNEL_UPDATE_KEY_ID ""
#endif
#ifndef VARNEL_UPDATE_KEY
#define VARNEL_UPDATE_KEY ""
#endif

namespace varnel::update_app {

VarnelUpdateConfig VarnelUpdateConfig::fromBuildSettings()
{
    // Each macro must expand to a quoted string literal, because QStringLiteral builds its data at
    // compile time.
    return of(QStringLiteral(VARNEL_UPDATE_FEED_HOST), QStringLiteral(VARNEL_UPDATE_KEY_ID), QStringLiteral(VARNEL_UPDATE_KEY));
}

VarnelUpdateConfig VarnelUpdateConfig::of(const QString& feedHost, const QString& keyId, const QString& key)
{
    VarnelUpdateConfig config;
    // The host is trimmed for the test as well, so one made of spaces leaves the feed empty
    // instead of giving an address without a host.
    if (!feedHost.trimmed().isEmpty())
        config.feed = QStringLiteral("https://") + feedHost.trimmed() + feedPath;
    // A half-given key stays in the map, so that its refusal is shown rather than taken for "not configured".
    if (!keyId.isEmpty() || !key.isEmpty())
        config.releasePublicKeys.append({keyId, key});
    return config;
}

std::optional<QUrl> VarnelUpdateConfig::feedUri() const
{
    const QUrl url(feed.trimmed(), QUrl::StrictMode);
    // QUrl lower-cases the scheme while parsing, so one written in capitals passes too.
    if (!url.isValid() || url.isRelative() || url.scheme() != QStringLiteral("https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QString> VarnelUpdateConfig::packageIdOn(const QString& platform) const
{
    QString id;
    if (platform == QStringLiteral("linux"))
        id = linuxPackageId.trimmed();
    else if (platform == QStringLiteral("macos"))
        id = macosPackageId.trimmed();
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

QStringList VarnelUpdateConfig::missingOn(const QString& platform) const
{
    QStringList missing;
    if (!feedUri())
        missing.append(QStringLiteral("피드 주소"));
    if (releasePublicKeys.isEmpty())
        missing.append(QStringLiteral("서명 공개키"));
    if (!packageIdOn(platform))
        missing.append(QStringLiteral("패키지 ID"));
    return missing;
}

} // namespace varnel::update_app
