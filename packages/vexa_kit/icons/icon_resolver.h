#pragma once
// Turns icon ids ("prefix:name") into SVG data: icons registered or already resolved, the built-in
// Lucide table, icon sets loaded from the disk cache, and last the icon-set web service, whose answers
// it caches on disk. The application builds one at start, registers its own icons in it and hands it
// to its QML engine (VexaKitServices); tests build their own. A resolver without a cache folder or a
// service address knows the built-in table and what is registered, and touches neither disk nor
// network.
//
// Ids become file names and URLs, so prefix and name are kebab-case words of [a-z0-9] only. Icons
// from the disk or the service that link outside the document (href or xlink:href to anything but a
// local "#id") count as unknown. Two callers asking for the same unknown icon each run their own
// load and fetch. UI thread only.

#include "base/lifetime.h"
#include "vexa_core/icon/icon_svg_data.h"
#include "vexa_core/icon/iconify_json.h"
#include "vexa_kit/icons/disk_cache_io.h"
#include "vexa_kit/icons/icon_set_client.h"

#include <QHash>
#include <QSslConfiguration>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;

namespace varnel::vexa_kit {

class IconResolver {
public:
    // The preference that holds the service's base address, and its value when unset.
    static constexpr const char* serviceBaseUrlPreference = "varnel.icons.service_base_url";
    static constexpr const char* defaultServiceBaseUrl = "https://api.iconify.design/";

    struct Setup {
        // Empty: no disk cache.
        QString cacheFolder;
        // The address the prefix and ".json" are appended to; empty: no service. Only https is fetched.
        QUrl serviceBase;
        // Not owned; the resolver makes its own when it first fetches and none is given.
        QNetworkAccessManager* network = nullptr;
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        std::chrono::milliseconds timeout{10000};
        // What the time-out runs on; the real timers when null.
        varnel::TimerSource* timers = nullptr;
    };

    // The built-in table and registered icons only.
    IconResolver();
    explicit IconResolver(Setup setup);
    ~IconResolver();
    IconResolver(const IconResolver&) = delete;
    IconResolver& operator=(const IconResolver&) = delete;

    // The data of `id`, or nothing when it is not known yet. InvalidArgumentError for an invalid id
    // that is neither registered nor built in.
    std::optional<vexa_core::IconSvgData> get(const QString& id);
    bool has(const QString& id) { return get(id).has_value(); }
    // Makes every id known that the cache or the service can supply; fails with InvalidArgumentError
    // before any work when one id is invalid.
    QCoro::Task<void> preload(QStringList ids);
    // (prefix, name); InvalidArgumentError with the message
    // Invalid icon ID "<id>". Expected format: "prefix:name" (e.g., "lucide:home").
    static std::pair<QString, QString> parseIconId(const QString& id);
    // Adds one icon; it wins over a built-in icon of the same id. (`register` is a C++ keyword.)
    void registerIcon(const QString& id, const vexa_core::IconSvgData& data);

private:
    // True when every name was found in the cached set.
    bool loadFromDisk(const QString& prefix, const QStringList& names);
    QCoro::Task<void> fetchFromService(QString prefix, QStringList names);
    // Adds the names `set` holds to the resolved icons; true when it held all of them.
    bool takeFrom(const vexa_core::IconifyJson& set, const QString& prefix, const QStringList& names);

    std::optional<IconDiskCache> cache_;
    QUrl serviceBase_;
    IconSetClient client_;
    QHash<QString, vexa_core::IconifyJson> loadedSets_;
    QHash<QString, vexa_core::IconSvgData> resolved_;
    varnel::Lifetime lifetime_{QStringLiteral("the icon resolver")};
};

} // namespace varnel::vexa_kit
