#pragma once
// The project's deployment connection file, `.varnel/editor/deployment-connection.json`: read,
// fingerprinted and rewritten through the human-edit writer of the project folder. Nothing is
// cached, so a new store is made for every use.
#include "projects_app/deployment/deployment_configuration.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace varnel::projects_app {

// The connection file's path under the project folder, and the most it may hold.
inline constexpr char kDeploymentConnectionPath[] = ".varnel/editor/deployment-connection.json";
inline constexpr qint64 kMaxDeploymentConnectionBytes = 32768;

class DeploymentConfigurationStore {
public:
    explicit DeploymentConfigurationStore(QString root);

    // No file: none. A link on the way, a foreign entry, an oversize file or any content that does
    // not read as a configuration fails with DeploymentFailure `invalid`; a missing project folder
    // with `notFound`.
    QCoro::Task<std::optional<DeploymentConfiguration>> load() const;
    // The lowercase hex SHA-256 of the file's bytes; none without a file. Fails as `load` does.
    std::optional<QString> revision() const;
    // Writes the configuration when the file still has `expectedRevision` (none: still absent).
    // A changed file fails with `invalid` and keeps the other writer's bytes; a write the writer did
    // not apply for another reason fails with `journal`.
    QCoro::Task<void> repair(DeploymentConfiguration configuration, std::optional<QString> expectedRevision) const;

private:
    QString root_;
};

} // namespace varnel::projects_app
