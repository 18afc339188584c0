#pragma once
// A file change an agent proposed through the file bridge, from review to its end. The bridge hands
// out copies: a proposal read from `proposals()` is how it stood at that moment.

#include "base/enum_text.h"
#include "core/contract/file_edit_requested.h"
#include "project_builder_app/managed/managed_agent_request_context.h"
#include "workspace/gate/workspace_file_review.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace varnel::project_builder_app {

VARNEL_ENUM(ManagedEditPhase, pending, applying, applied, rejected, held, failed)

struct ManagedFileProposal {
    ManagedAgentRequestContext context;
    // The reviewed workspace-relative paths, in review order (a rename's source, then its target).
    QList<QString> paths;
    ManagedEditPhase phase = ManagedEditPhase::pending;
    // "<session>/<request>/<bridge's proposal number>"
    QString id;
    // For the person, when the apply failed.
    std::optional<QString> message;
    // What the gate saw before any decision; null only in proposals a test builds by hand.
    std::shared_ptr<const workspace::WorkspaceFileReview> review;
    std::shared_ptr<core::FileEditRequested> request;
    // Whether the one decision has been given.
    bool decided = false;

    bool pending() const { return phase == ManagedEditPhase::pending && !decided; }
};

} // namespace varnel::project_builder_app
