#include "project_builder/completion/server_completer.h"

#include "core/contract/ide_ai_failure.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <variant>

namespace varnel::project_builder {

namespace {

// What one request's runner and its stream share. The runner may outlive the stream: once the stream
// is gone it only records that the answer was dropped.
struct PendingAnswer {
    CancelToken cancel;
    std::optional<std::variant<QString, std::exception_ptr>> outcome;
    std::coroutine_handle<> waiter;
    bool dropped = false;

    void settle(std::variant<QString, std::exception_ptr> result)
    {
        if (dropped || outcome)
            return;
        outcome = std::move(result);
        if (const std::coroutine_handle<> next = std::exchange(waiter, {}))
            next.resume();
    }
};

// Awaited by the stream's body; never registers itself anywhere but in the shared state, which the
// stream's guard clears when the stream's frame is destroyed while waiting.
struct AnswerAwaiter {
    std::shared_ptr<PendingAnswer> pending;
    bool await_ready() const noexcept { return pending->outcome.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { pending->waiter = handle; }
    void await_resume() const noexcept {}
};

struct DropGuard {
    std::shared_ptr<PendingAnswer> pending;
    ~DropGuard()
    {
        if (pending->outcome)
            return;
        pending->dropped = true;
        pending->waiter = {};
        pending->cancel.cancel();
    }
};

QCoro::Task<void> runTurn(core::IdeAiClient& client, core::IdeAiTurn turn, std::shared_ptr<PendingAnswer> pending)
{
    try {
        const core::IdeAiReply reply = co_await client.turn(std::move(turn), pending->cancel);
        if (reply.text().isEmpty())
            throw core::IdeAiFailure(core::IdeAiFailureKind::failed);
        if (reply.stopReason() == QStringLiteral("max_tokens"))
            throw core::IdeAiFailure(core::IdeAiFailureKind::truncated);
        if (reply.stopReason() != QStringLiteral("end_turn"))
            throw core::IdeAiFailure(core::IdeAiFailureKind::failed);
        pending->settle(reply.text());
    } catch (...) {
        pending->settle(std::current_exception());
    }
}

} // namespace

QCoro::AsyncGenerator<QString> ServerCompleter::complete(QString text, QString system) const
{
    auto pending = std::make_shared<PendingAnswer>();
    const DropGuard guard{pending};
    core::IdeAiTurn turn(core::IdeAiPurpose::workspaceEdit, std::move(system),
                         {core::IdeAiMessage(false, {core::IdeAiTextPart{std::move(text)}})});
    // The runner settles the shared state; its task is left to finish on its own.
    (void)runTurn(client_, std::move(turn), pending);
    // A named awaiter: GCC 12 destroys a braced temporary of an awaited expression twice, which
    // released the shared state one time too many.
    AnswerAwaiter answer{pending};
    co_await answer;
    if (auto* error = std::get_if<std::exception_ptr>(&*pending->outcome))
        std::rethrow_exception(*error);
    co_yield std::get<QString>(*pending->outcome);
}

} // namespace varnel::project_builder
