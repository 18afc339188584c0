#pragma once
// Turns one chat request into one verified proposal of literal file edits, and writes a proposal (or
// its undo) into the project through the root's file gate and mutation lane. The editor reads files
// while proposing and never writes them then; it keeps no state between calls, so one editor serves
// one chat's requests one after another and several chats may propose at once.

#include "core/contract/process_launcher.h"
#include "project_builder/completion/access_checked_completer.h"
#include "project_builder/edits/builder_request.h"
#include "project_builder/edits/workspace_edit.h"
#include "workspace/gate/workspace_file_gate.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace varnel::project_builder {

class WorkspaceEditor {
public:
    // Both must outlive the editor and every call of it.
    WorkspaceEditor(const AccessCheckedCompleter& completer, core::ProcessLauncher& launcher)
        : completer_(completer), launcher_(launcher)
    {
    }

    // One completion of purpose workspaceEdit over the git-listed sources that pass the filter and
    // the budget, the picked files first. `onPlanning` runs once, after the sources are chosen and
    // before the model is asked; never on the answer-only path (no repository, no usable source).
    // Fails with WorkspaceEditFailure, IdeAiFailure or the error met.
    QCoro::Task<WorkspaceEdit> propose(BuilderRequest request, QList<QString> conversation, std::function<void()> onPlanning = {});

    // Writes `edit.after` over `edit.before` (or back, for an undo) inside the root's mutation lane,
    // after checking every file still holds the expected text; a failed write restores the files
    // already written that still hold what this call wrote. `canWrite` is asked before the check and
    // before each write. Fails with WorkspaceEditFailure, or with the file-system error when the
    // project folder is gone.
    static QCoro::Task<void> apply(QString projectPath, WorkspaceEdit edit, std::function<bool()> canWrite, bool undo = false);

    // The process's one file gate of the real root behind `root`, shared with the agent sessions and
    // the workbench so that every agent-side write to a project passes one serial queue.
    static QCoro::Task<std::shared_ptr<workspace::FileWorkspaceGate>> gateForRoot(QString root);

private:
    const AccessCheckedCompleter& completer_;
    core::ProcessLauncher& launcher_;
};

} // namespace varnel::project_builder
