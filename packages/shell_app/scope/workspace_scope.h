#pragma once
// The lifecycle of one open workspace's services: it opens them in their fixed order and closes them
// by the one close protocol (question, confirmation, teardown in reverse order of opening). It owns
// no service; the workbench creates each one when asked and stops it through its close actions.
//
// Only one close runs at a time: a close asked for while another runs (a quit while a project switch
// waits at the question) joins that close and answers its outcome or failure without asking again,
// so no service is torn down twice. A close asked for after an earlier one ended runs the whole
// protocol again with the present state.

#include "base/async.h"
#include "base/lifetime.h"
#include "shell_app/scope/workspace_close_actions.h"
#include "shell_app/scope/workspace_close_prompt.h"
#include "shell_app/scope/workspace_scope_enums.h"

#include <QList>
#include <functional>
#include <memory>

namespace varnel::shell_app {

class WorkspaceScope {
public:
    using CreateService = std::function<QCoro::Task<void>(WorkspaceScopeService)>;
    // The last word before teardown (the workbench stops the agents there); false calls the close off.
    using Confirm = std::function<QCoro::Task<bool>()>;
    using Ask = std::function<QCoro::Task<WorkspaceCloseDecision>(WorkspaceClosePrompt)>;

    explicit WorkspaceScope(std::shared_ptr<WorkspaceCloseActions> actions);

    // For diagnostics: the services opened so far, in opening order.
    const QList<WorkspaceScopeService>& openedServices() const { return opened_; }
    // For diagnostics: the steps the latest close took, in order.
    const QList<WorkspaceCloseStep>& closeSteps() const { return steps_; }

    // Creates the services one after another in declaration order. A failure ends the opening with
    // that failure; the services after it are not asked for.
    QCoro::Task<void> open(CreateService createService);

    // Asks `ask` only when there are unsaved documents or running sessions; a cancel there, or a
    // `confirm` that answers false, ends the close as cancelled with every service untouched. A
    // failure of `ask`, `confirm` or a teardown step ends the close with that failure.
    QCoro::Task<WorkspaceCloseOutcome> close(Confirm confirm, Ask ask);

private:
    QCoro::Task<WorkspaceCloseOutcome> runClose(Confirm confirm, Ask ask);

    std::shared_ptr<WorkspaceCloseActions> actions_;
    QList<WorkspaceScopeService> opened_;
    QList<WorkspaceCloseStep> steps_;
    varnel::SharedOperation<WorkspaceCloseOutcome> closing_;
    varnel::Lifetime lifetime_{QStringLiteral("the workspace scope")};
};

} // namespace varnel::shell_app
