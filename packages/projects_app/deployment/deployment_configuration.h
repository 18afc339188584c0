#pragma once
// A project's deployment connection with the public address of its deployed app in each
// environment, as the project's connection file holds them.
#include "base/json.h"
#include "projects_app/deployment/deployment_connection.h"
#include "projects_app/deployment/deployment_values.h"

#include <QByteArray>
#include <QUrl>
#include <map>

namespace varnel::projects_app {

class DeploymentConfiguration {
public:
    // At least one address, each passing validateApplicationUrl; otherwise DeploymentFailure `invalid`.
    DeploymentConfiguration(DeploymentConnection connection, std::map<DeploymentEnvironment, QUrl> applicationUrls);
    // Only the connection, without addresses or checks: for reaching a run whose connection is not
    // the one in the file. Never written.
    static DeploymentConfiguration connectionOnly(DeploymentConnection connection);

    // Any failure to read, whatever its cause, is DeploymentFailure `invalid`.
    static DeploymentConfiguration fromJson(const Json& json);
    // Addresses in environment order, only the environments that have one.
    Json toJson() const;
    // The compact text of toJson: equal fingerprints make configurations interchangeable.
    QByteArray fingerprint() const;

    const DeploymentConnection& connection() const { return connection_; }
    const std::map<DeploymentEnvironment, QUrl>& applicationUrls() const { return applicationUrls_; }

    bool operator==(const DeploymentConfiguration&) const = default;

private:
    struct Unchecked {};
    DeploymentConfiguration(Unchecked, DeploymentConnection connection) : connection_(std::move(connection)) {}

    DeploymentConnection connection_;
    std::map<DeploymentEnvironment, QUrl> applicationUrls_;
};

} // namespace varnel::projects_app
