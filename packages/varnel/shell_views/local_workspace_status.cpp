#include "varnel/shell_views/local_workspace_status.h"

#include "project_builder_app/session/builder_session_store.h"

namespace varnel::app {

LocalWorkspaceStatus::LocalWorkspaceStatus(project_builder_app::BuilderSessionStore& store, QObject* parent)
    : QObject(parent), store_(&store)
{
    connect(&store, &project_builder_app::BuilderSessionStore::saveErrorChanged, this, &LocalWorkspaceStatus::changed);
}

LocalWorkspaceStatusPlan LocalWorkspaceStatus::plan() const
{
    LocalWorkspaceStatusPlan plan;
    if (store_)
        plan.errorText = store_->saveError();
    return plan;
}

void LocalWorkspaceStatus::retry()
{
    if (store_)
        store_->retrySave();
}

} // namespace varnel::app
