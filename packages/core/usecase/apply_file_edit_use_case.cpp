#include "core/usecase/apply_file_edit_use_case.h"

#include "core/contract/file_edit_failed_error.h"

#include <QLoggingCategory>

namespace varnel::core {

namespace {

Q_LOGGING_CATEGORY(logApply, "varnel.file_edit")

// The agent's side may already be gone or settled; that must never cost the caller the outcome of
// a change that did (or did not) reach the disk.
template <class Settle>
void settleQuietly(const QString& requestId, Settle settle)
{
    try {
        settle();
    } catch (const std::exception& error) {
        qCWarning(logApply).noquote() << "settling" << requestId << "failed:" << errorText(error);
    } catch (...) {
        qCWarning(logApply).noquote() << "settling" << requestId << "failed";
    }
}

} // namespace

ApplyFileEditUseCase::ApplyFileEditUseCase(WorkspaceFileGate& gate, FileEditLockRegistry& lockRegistry)
    : gate_(gate), lockRegistry_(lockRegistry) {}

QCoro::Task<FileEditResult> ApplyFileEditUseCase::call(std::shared_ptr<FileEditRequested> request, FileEditContext context)
{
    const FileEditOperation operation = request->operation();
    std::optional<FileEditResult> result;
    std::exception_ptr failure;
    try {
        // Named arguments: GCC 12 destroys a temporary argument of an awaited call twice, and with
        // the lambda the copy of the operation it holds.
        QList<QString> paths = operationPaths(operation);
        std::function<QCoro::Task<FileEditResult>()> apply = [this, operation, context] { return gate_.apply(operation, context); };
        FileEditResult applied = co_await lockRegistry_.withLeases(std::move(paths), context, std::move(apply));
        result = std::move(applied);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        settleQuietly(request->requestId(), [&] { request->fail(FileEditFailedError(operation, failure)); });
        std::rethrow_exception(failure);
    }
    settleQuietly(request->requestId(), [&] { request->complete(*result); });
    co_return std::move(*result);
}

} // namespace varnel::core
