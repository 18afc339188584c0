#pragma once
// What the project detail reads of the deployment feature for one project: the connected
// repository and workflow, and the production release's last observation. The window hands the
// detail a source of these readings; it notifies whenever the deployment controller does.

#include "base/iso_time.h"

#include <QObject>
#include <QString>
#include <optional>

namespace varnel::renewal_app {

struct RenewalReleaseObservation {
    bool healthy = false;
    // UTC, when the observation was made.
    Timestamp observedAt;
    bool operator==(const RenewalReleaseObservation&) const = default;
};

struct RenewalDeploymentConnection {
    // "owner/name".
    QString repository;
    QString workflowRef;
    bool operator==(const RenewalDeploymentConnection&) const = default;
};

struct RenewalDeploymentReading {
    // None while the project is not connected.
    std::optional<RenewalDeploymentConnection> configuration;
    std::optional<RenewalReleaseObservation> production;
    bool operator==(const RenewalDeploymentReading&) const = default;
};

class RenewalDeploymentSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // The reading of the last refresh for that project path, or none.
    virtual std::optional<RenewalDeploymentReading> forProject(const QString& path) const = 0;

signals:
    void changed();
};

// Live: a healthy production observation made at most 30 seconds before `now` and not after it.
bool isRenewalProjectLive(const std::optional<RenewalReleaseObservation>& production, Timestamp now);

} // namespace varnel::renewal_app
