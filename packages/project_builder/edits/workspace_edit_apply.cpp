// WorkspaceEditor's writing half: a proposal (or its undo) goes through the root's file gate, inside
// the root's mutation lane, all or nothing as far as the disk allows.

#include "project_builder/edits/workspace_editor.h"

#include "base/posix_file.h"
#include "project_builder/edits/project_files.h"
#include "project_builder/edits/edit_refusals.h"
#include "project_builder/edits/workspace_edit_failure.h"
#include "workspace/gate/workspace_gates.h"
#include "workspace/gate/workspace_mutation_lane.h"

#include <chrono>
#include <exception>

namespace varnel::project_builder {

namespace {

QString currentText(const QString& root, const QString& path)
{
    return detail::readUtf8(detail::projectFile(root, path));
}

// One task id per apply, so the gate's records group its writes and rollback writes together.
QString nextTaskId()
{
    static quint64 sequence = 0;
    const qint64 micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return QStringLiteral("workspace-chat-%1-%2").arg(micros).arg(++sequence);
}

void failUnlessApplied(const core::FileEditResult& result)
{
    if (std::holds_alternative<core::FileEditApplied>(result))
        return;
    if (const auto* rejected = std::get_if<core::FileEditRejected>(&result))
        throw WorkspaceEditFailure(rejected->message);
    if (const auto* conflict = std::get_if<core::FileEditConflict>(&result))
        throw WorkspaceEditFailure(conflict->message);
    throw WorkspaceEditFailure(refusals::notApplied);
}

// Writes back, last first, every written file that still holds what this apply wrote; true when
// each of them was restored. A file someone changed since is left as it is.
QCoro::Task<bool> rollBack(workspace::FileWorkspaceGate& gate, QString root, QList<QString> written, const FileTexts& expected,
                           const FileTexts& target, core::FileEditContext context)
{
    bool complete = true;
    for (auto path = written.crbegin(); path != written.crend(); ++path) {
        bool restored = false;
        try {
            if (currentText(root, *path) == target.value(*path)) {
                core::FileEditOperation write = core::WriteFileOperation{*path, expected.value(*path).toUtf8()};
                const core::FileEditResult result = co_await gate.apply(std::move(write), context);
                restored = std::holds_alternative<core::FileEditApplied>(result);
            }
        } catch (...) {
            restored = false;
        }
        complete = complete && restored;
    }
    co_return complete;
}

QCoro::Task<void> applyInLane(QString root, WorkspaceEdit edit, std::function<bool()> canWrite, bool undo)
{
    if (root != edit.directory)
        throw WorkspaceEditFailure(refusals::otherRoot);
    const FileTexts expected = undo ? edit.after : edit.before;
    const FileTexts target = undo ? edit.before : edit.after;
    if (!canWrite())
        throw WorkspaceEditFailure(refusals::unsaved);
    for (const FileTexts::Entry& entry : expected.entries())
        if (currentText(root, entry.first) != entry.second)
            throw WorkspaceEditFailure(refusals::changed);

    const std::shared_ptr<workspace::FileWorkspaceGate> gate = co_await WorkspaceEditor::gateForRoot(root);
    const core::FileEditContext context(nextTaskId());
    QList<QString> written;
    std::exception_ptr error;
    // Named values only around each co_await: GCC 12 destroys some temporaries of an awaited
    // expression twice, and mislays structured bindings that live across one.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString path = expected.entries().at(i).first;
        try {
            if (!canWrite() || currentText(root, path) != expected.entries().at(i).second)
                throw WorkspaceEditFailure(refusals::changed);
            core::FileEditOperation write = core::WriteFileOperation{path, target.value(path).toUtf8()};
            const core::FileEditResult result = co_await gate->apply(std::move(write), context);
            failUnlessApplied(result);
            written.append(path);
        } catch (...) {
            error = std::current_exception();
            break;
        }
    }
    if (!error)
        co_return;

    if (!co_await rollBack(*gate, root, written, expected, target, context))
        throw WorkspaceEditFailure(refusals::rollbackIncomplete);
    try {
        std::rethrow_exception(error);
    } catch (const WorkspaceEditFailure&) {
        throw;
    } catch (...) {
        throw WorkspaceEditFailure(refusals::rolledBack);
    }
}

} // namespace

QCoro::Task<void> WorkspaceEditor::apply(QString projectPath, WorkspaceEdit edit, std::function<bool()> canWrite, bool undo)
{
    const QString root = posix::realPath(projectPath);
    workspace::WorkspaceMutationLane lane(root);
    std::function<QCoro::Task<void>()> action = [root, edit = std::move(edit), canWrite = std::move(canWrite), undo] {
        return applyInLane(root, edit, canWrite, undo);
    };
    co_await lane.run<void>(std::move(action));
}

QCoro::Task<std::shared_ptr<workspace::FileWorkspaceGate>> WorkspaceEditor::gateForRoot(QString root)
{
    return workspace::WorkspaceGates::gateFor(posix::realPath(root));
}

} // namespace varnel::project_builder
