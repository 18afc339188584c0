#pragma once
// A project's log connections, one to three, each for one deployment environment.
#include "base/json.h"
#include "projects_app/deployment/deployment_values.h"
#include "projects_app/operational_logs/operational_log_connection.h"

#include <map>

namespace varnel::projects_app {

class OperationalLogConfiguration {
public:
    // Fails with OperationalLogFailure `invalid` without an entry.
    explicit OperationalLogConfiguration(std::map<DeploymentEnvironment, OperationalLogConnection> connections);

    const std::map<DeploymentEnvironment, OperationalLogConnection>& connections() const { return connections_; }

    // {"schema":1,"environments":{...}} with the environments in their order.
    Json toJson() const;
    // Anything but that shape, schema 1 and valid connections is `invalid`.
    static OperationalLogConfiguration fromJson(const Json& json);

    bool operator==(const OperationalLogConfiguration&) const = default;

private:
    std::map<DeploymentEnvironment, OperationalLogConnection> connections_;
};

} // namespace varnel::projects_app
