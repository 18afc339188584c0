#pragma once
// What the update dialog and the settings page's about section show of the update session: one of a
// closed set of statuses, each an immutable value.

#include <QStringList>
#include <optional>
#include <variant>

namespace varnel::update_app {

struct VarnelUpdateIdle {
    bool operator==(const VarnelUpdateIdle&) const = default;
};
struct VarnelUpdateChecking {
    bool operator==(const VarnelUpdateChecking&) const = default;
};
struct VarnelUpdateUpToDate {
    bool operator==(const VarnelUpdateUpToDate&) const = default;
};
struct VarnelUpdateAvailable {
    QString version;
    std::optional<qint64> buildNumber;
    bool mandatory = false;
    bool operator==(const VarnelUpdateAvailable&) const = default;
};
struct VarnelUpdateBlocked {
    QString version;
    bool operator==(const VarnelUpdateBlocked&) const = default;
};
struct VarnelUpdateFreshInstall {
    QString version;
    bool operator==(const VarnelUpdateFreshInstall&) const = default;
};
struct VarnelUpdateDownloading {
    qint64 receivedBytes = 0;
    qint64 totalBytes = 0;
    // Received over total, clamped to 0..1; none when the total is not above 0.
    std::optional<double> fraction() const;
    bool operator==(const VarnelUpdateDownloading&) const = default;
};
struct VarnelUpdateReady {
    bool required = false;
    bool operator==(const VarnelUpdateReady&) const = default;
};
struct VarnelUpdateInstalling {
    bool operator==(const VarnelUpdateInstalling&) const = default;
};
struct VarnelUpdateFailed {
    QString message;
    // The failure is that of an earlier install that did not finish.
    bool interruptedInstall = false;
    bool canRetry = false;
    bool operator==(const VarnelUpdateFailed&) const = default;
};
struct VarnelUpdateNotConfigured {
    QStringList missingSettings;
    bool operator==(const VarnelUpdateNotConfigured&) const = default;
};

using VarnelUpdateStatus = std::variant<VarnelUpdateIdle, VarnelUpdateChecking, VarnelUpdateUpToDate, VarnelUpdateAvailable, VarnelUpdateBlocked,
                                        VarnelUpdateFreshInstall, VarnelUpdateDownloading, VarnelUpdateReady, VarnelUpdateInstalling,
                                        VarnelUpdateFailed, VarnelUpdateNotConfigured>;

} // namespace varnel::update_app
