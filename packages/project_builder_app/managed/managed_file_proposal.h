#pragma once
// A file change an agent proposed through the file bridge, from review to its end.

#include "base/enum_text.h"
#include "project_builder_app/managed/managed_agent_request_context.h"

#include <QList>
#include <QString>

namespace varnel::project_builder_app {

VARNEL_ENUM(ManagedEditPhase, reviewing, awaitingApproval, applying, applied, refused, failed)

struct ManagedFileProposal {
    ManagedAgentRequestContext context;
    QList<QString> paths;
    ManagedEditPhase phase = ManagedEditPhase::reviewing;
};

} // namespace varnel::project_builder_app
