/*
 * Finds a commit's display name by scanning the versions in order, with a shortened hash as the
 * fallback.
 */
#include "projects_app/deployment/deployment_catalog_snapshot.h"

namespace varnel::projects_app {

QString DeploymentCatalogSnapshot::labelFor(const QString& sha) const
{
    for (const DeploymentVersion& version : versions_) {
        if (version.sha == sha)
            return version.label;
    }
    return sha.left(7);
}

} // namespace varnel::projects_app
