/*
 * Plays back scripted replies and errors in the order they were queued, one per call.
 */
#include "core/testing/fake_ide_ai_transport.h"

#include "base/completer.h"
#include "core/contract/ide_ai_failure.h"

namespace varnel::testing {

QCoro::Task<varnel::Json> FakeIdeAiTransport::turn(varnel::CancelToken cancel, varnel::Json turnJson, QString requestKey)
{
    // Recorded before the script is consulted, so failed and cancelled calls are listed too. The
    // token is copied, not moved, because the wait below still needs it.
    calls_.append(Call{std::move(turnJson), std::move(requestKey), cancel});
    if (script_.isEmpty()) {
        varnel::Completer<> cancelled;
        cancel.onCancel([cancelled]() mutable { cancelled.complete(); });
        co_await cancelled.future();
        throw core::IdeAiFailure(core::ideAiFailureKindFromCode(QStringLiteral("IDE_AI_CANCELLED")));
    }
    auto step = script_.dequeue();
    if (auto* error = std::get_if<std::exception_ptr>(&step))
        std::rethrow_exception(*error);
    co_return std::get<varnel::Json>(std::move(step));
}

} // namespace varnel::testing
