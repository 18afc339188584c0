/*
 * Turns a problem entry into a snapshot of its open document through a fixed chain of waits: open,
 * flush, capture, one turn of the event loop, then the look-up in the registry. The caller's test
 * is asked again after each wait, so an overtaken request ends with a null snapshot.
 * flushPendingInput can also be called alone, by a caller that already holds a snapshot and must
 * learn whether typed input has outdated it.
 */
#include "language_app/problems/problem_quick_fix_use_case.h"

#include "base/completer.h"

#include <QTimer>

namespace varnel::language_app {

namespace {
// One turn of the event loop, so notifications already queued are delivered first.
QCoro::Task<void> yieldToEventLoop()
{
    varnel::Completer<> turn;
    QTimer::singleShot(0, [turn]() mutable { turn.complete(); });
    co_await turn.future();
}
} // namespace

ProblemQuickFixUseCase::ProblemQuickFixUseCase(editor::DocumentBufferRegistry* registry, editor::EditorDocumentSource* source, Hooks hooks)
    : registry_(registry), source_(source), hooks_(std::move(hooks)) {}

QCoro::Task<std::shared_ptr<ProblemQuickFixSnapshot>> ProblemQuickFixUseCase::prepare(ui::VarnelProblemEntry entry,
                                                                                     std::function<bool()> isCurrent)
{
    if (!isCurrent())
        co_return std::shared_ptr<ProblemQuickFixSnapshot>();
    const bool opened = co_await hooks_.openProblem(entry, isCurrent);
    if (!opened || !isCurrent())
        co_return std::shared_ptr<ProblemQuickFixSnapshot>();
    // Flushing comes before the capture, so text still held by an editor view has reached the
    // document when the views are captured.
    co_await flushPendingInput(entry.path);
    if (!isCurrent())
        co_return std::shared_ptr<ProblemQuickFixSnapshot>();
    std::optional<ProblemQuickFixSnapshot::ViewList> views = co_await hooks_.captureEditorDocuments(entry.path);
    if (!isCurrent())
        co_return std::shared_ptr<ProblemQuickFixSnapshot>();
    co_await yieldToEventLoop();
    // The registry may have been destroyed during a wait; the QPointer is null then.
    if (!isCurrent() || !registry_)
        co_return std::shared_ptr<ProblemQuickFixSnapshot>();
    auto document = registry_->find(entry.path);
    if (!document)
        co_return std::shared_ptr<ProblemQuickFixSnapshot>();
    // No view list becomes an empty one, and the snapshot then depends on the document and its
    // version alone.
    co_return std::make_shared<ProblemQuickFixSnapshot>(registry_.data(), source_.data(), std::move(document),
                                                        views.value_or(ProblemQuickFixSnapshot::ViewList()));
}

QCoro::Task<lsp::LspQuickFixResult> ProblemQuickFixUseCase::call(QString uri, core::Diagnostic diagnostic)
{
    co_return co_await hooks_.requestQuickFixes(std::move(uri), std::move(diagnostic));
}

QCoro::Task<void> ProblemQuickFixUseCase::flushPendingInput(QString pathKey)
{
    co_await hooks_.flushEditorInput(pathKey);
    if (!registry_)
        co_return;
    if (auto document = registry_->find(pathKey))
        document->settleNow();
}

QMetaObject::Connection ProblemQuickFixUseCase::addListener(QObject* context, std::function<void()> listener)
{
    // Without a registry the connection is empty, and disconnecting an empty one does nothing.
    if (!registry_)
        return {};
    return QObject::connect(registry_.data(), &editor::DocumentBufferRegistry::changed, context, std::move(listener));
}

void ProblemQuickFixUseCase::removeListener(const QMetaObject::Connection& connection) { QObject::disconnect(connection); }

} // namespace varnel::language_app
