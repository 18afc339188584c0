/*
 * Applies a quick fix to the captured editor views first and to the shared document last, so a
 * view that refuses the edit stops it before the document is touched. isCurrent compares the live
 * document with what the constructor captured, and applyKept asks it again, together with the
 * caller's test, as it moves from step to step. An exception after the first commit attempt leads
 * to compensate, which undoes the views and ends by throwing.
 */
#include "language_app/problems/problem_quick_fix_snapshot.h"

#include "base/failures.h"
#include "editor/webeditor/varnel_monaco_transaction_unresolved.h"

namespace varnel::language_app {

namespace {
[[noreturn]] void stale() { throw varnel::StateError(QStringLiteral("The Quick Fix snapshot is stale.")); }

// An exception_ptr cannot be inspected directly, so its type is tested by rethrowing it; the
// pointer must not be null.
template <class E>
bool isA(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
}

void releaseAll(const QList<std::shared_ptr<editor::VarnelMonacoEditSnapshot>>& views)
{
    for (const auto& view : views)
        view->release();
}
} // namespace

// The text and version are read through document_, because the parameter has been moved from by
// then. This relies on document_ being declared before text_ and version_.
ProblemQuickFixSnapshot::ProblemQuickFixSnapshot(editor::DocumentBufferRegistry* registry, editor::EditorDocumentSource* source,
                                                 std::shared_ptr<editor::EditorDocument> document, ViewList views)
    : registry_(registry), source_(source), document_(std::move(document)), views_(std::move(views)), text_(document_->text()),
      version_(source ? source->versionOf(document_->pathKey()) : std::nullopt) {}

bool ProblemQuickFixSnapshot::isCurrent() const
{
    if (!registry_ || !source_)
        return false;
    const QString pathKey = document_->pathKey();
    // The document is compared by identity, so one closed and reopened with the same text is
    // refused.
    if (registry_->find(pathKey) != document_ || document_->text() != text_ || source_->versionOf(pathKey) != version_)
        return false;
    return std::all_of(views_.begin(), views_.end(), [this](const auto& view) { return view->isCurrent() && view->text() == text_; });
}

QCoro::Task<bool> ProblemQuickFixSnapshot::apply(lsp::LspQuickFix fix, std::function<void()> willApply, std::function<bool()> isCurrent)
{
    return applyKept(shared_from_this(), std::move(fix), std::move(willApply), std::move(isCurrent));
}

QCoro::Task<bool> ProblemQuickFixSnapshot::applyKept(std::shared_ptr<ProblemQuickFixSnapshot> self, lsp::LspQuickFix fix,
                                                     std::function<void()> willApply, std::function<bool()> callerIsCurrent)
{
    // Copies what it reads: a view may keep its commit test after this call has ended.
    const std::function<bool()> valid = [self, fixVersion = fix.documentVersion, callerIsCurrent] {
        // A fix without a version passes; one computed for version 7 fails against a snapshot of
        // version 8.
        return self->isCurrent() && callerIsCurrent() && (!fixVersion || fixVersion == self->version_);
    };
    if (!valid())
        stale();
    if (!fix.isEnabled())
        throw varnel::StateError(QStringLiteral("The Quick Fix is disabled."));
    // Invalid edits throw here, before a view has been committed, so there is nothing to
    // compensate.
    const QString newText = document_->previewTextEdits(fix.edits, text_);

    QList<Held> held;
    std::exception_ptr failure;
    bool changed = false;
    try {
        for (const auto& view : views_) {
            if (!valid())
                stale();
            // The view is recorded before its commit, so a commit that throws midway is still
            // compensated, with no version.
            held.append({view, std::nullopt});
            std::optional<qint64> version;
            if (view->isCurrent() && valid()) {
                std::function<bool()> test = [view, valid] { return view->isCurrent() && valid(); };
                version = co_await view->commit(newText, test);
            }
            if (!version)
                throw varnel::StateError(QStringLiteral("The native Quick Fix snapshot is stale."));
            held.last().version = version;
        }
        if (!valid())
            stale();
        for (const auto& committed : held) {
            if (!committed.view->isCurrent())
                throw varnel::StateError(QStringLiteral("The native snapshot binding changed."));
            committed.view->settle(newText, *committed.version);
        }
        if (!valid())
            stale();
        willApply();
        // willApply runs the caller's code, so the test is repeated before the edit.
        if (!valid())
            stale();
        changed = document_->applyTextEdits(fix.edits, text_);
    } catch (...) {
        failure = std::current_exception();
    }

    // A coroutine cannot wait inside a handler, so the compensation runs here; it always fails.
    if (failure)
        co_await compensate(held, newText, failure);
    QList<std::shared_ptr<editor::VarnelMonacoEditSnapshot>> views;
    for (const auto& entry : held)
        views.append(entry.view);
    releaseAll(views);
    co_return changed;
}

QCoro::Task<void> ProblemQuickFixSnapshot::compensate(QList<Held> held, QString newText, std::exception_ptr failure)
{
    QList<std::exception_ptr> errors;
    // Errors are collected rather than thrown, so one failing view does not keep the others from
    // being undone.
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        try {
            co_await it->view->compensate(newText, it->version);
        } catch (...) {
            errors.append(std::current_exception());
        }
    }

    QList<std::shared_ptr<editor::VarnelMonacoEditSnapshot>> views;
    for (const auto& entry : held)
        views.append(entry.view);
    const auto fail = [&views](std::exception_ptr error) {
        releaseAll(views);
        std::rethrow_exception(error);
    };

    // An unresolved transaction goes out unchanged and ahead of other errors, so callers can
    // recognise it by type.
    for (const auto& error : errors) {
        if (isA<editor::VarnelMonacoTransactionUnresolved>(error))
            fail(error);
    }
    if (!errors.isEmpty()) {
        QStringList texts;
        for (const auto& error : errors)
            texts.append(varnel::currentExceptionText(error));
        fail(std::make_exception_ptr(
            varnel::StateError(QStringLiteral("Native compensation failed: [") + texts.join(QStringLiteral(", ")) + u']')));
    }
    // By now every compensation has succeeded, so an unresolved commit is no longer in doubt and
    // is reported as a plain StateError; other failures keep their type.
    if (!isA<editor::VarnelMonacoTransactionUnresolved>(failure))
        fail(failure);
    fail(std::make_exception_ptr(varnel::StateError(QStringLiteral("Native acknowledgement failed; the edit was compensated."))));
}

} // namespace varnel::language_app
