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

// Made only by the bridge's library, through ManagedFileProposalMaker; everyone else reads copies.
class ManagedFileProposal {
public:
    ManagedAgentRequestContext context;
    // The reviewed workspace-relative paths, in review order (a rename's source, then its target).
    QList<QString> paths;
    ManagedEditPhase phase = ManagedEditPhase::pending;
    // "<session>/<request>/<bridge's proposal number>"
    QString id;
    // For the person, when the apply failed.
    std::optional<QString> message;
    // What the gate saw before any decision; null only in proposals a test double makes.
    std::shared_ptr<const workspace::WorkspaceFileReview> review;
    std::shared_ptr<core::FileEditRequested> request;
    // Whether the one decision has been given.
    bool decided = false;

    bool pending() const { return phase == ManagedEditPhase::pending && !decided; }

private:
    friend struct ManagedFileProposalMaker;
    ManagedFileProposal(ManagedAgentRequestContext context, QList<QString> paths, QString id,
                        std::shared_ptr<const workspace::WorkspaceFileReview> review,
                        std::shared_ptr<core::FileEditRequested> request)
        : context(std::move(context)),
          paths(std::move(paths)),
          id(std::move(id)),
          review(std::move(review)),
          request(std::move(request))
    {
    }
};

// The bridge's library's own way to make a proposal, pending and undecided: the bridge uses it, and
// so do the test doubles that stand in for the bridge.
struct ManagedFileProposalMaker {
    static ManagedFileProposal make(ManagedAgentRequestContext context, QList<QString> paths, QString id,
                                    std::shared_ptr<const workspace::WorkspaceFileReview> review = nullptr,
                                    std::shared_ptr<core::FileEditRequested> request = nullptr)
    {
        return ManagedFileProposal(std::move(context), std::move(paths), std::move(id), std::move(review), std::move(request));
    }
};

} // namespace varnel::project_builder_app
