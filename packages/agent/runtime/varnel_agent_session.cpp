/*
 * Drives a conversation: send() admits one turn at a time, runTurnLoop() alternates model rounds
 * with tool calls, runRound() asks the provider and retries, and dispatch() turns a call into an
 * emitted request whose sink the loop awaits. They share the history, the map of pending sinks and
 * the turn generation. cancel() and dispose() may run while a turn is suspended; they advance the
 * generation before they wake anything, so the resumed loop finds itself outdated and stops.
 */
#include "agent/runtime/varnel_agent_session.h"

#include "agent/runtime/agent_tools.h"
#include "agent/runtime/in_process_requests.h"
#include "core/contract/ide_ai_failure.h"

#include <QRegularExpression>
#include <QSet>

namespace varnel::agent {
namespace {

const QString kCutOffNotice = QStringLiteral("답변이 길어 여기서 끊겼어요.");
const QString kCutOffCallText = QStringLiteral(
    "오류: 응답이 출력 한도에서 끊겨 이 도구 호출은 완성되지 않았다. 아무것도 실행하지 않았다. 더 작은 단계로 다시 시도하라 — "
    "파일은 여러 번에 나누어 쓰고, 명령은 짧게 한다.");

// Results are matched to calls by id, so two calls with id "c1" in one answer fail it. An answer
// without calls passes.
bool wellFormed(const QList<LlmToolCall>& calls)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    QSet<QString> ids;
    for (const LlmToolCall& call : calls) {
        if (!pattern.match(call.id).hasMatch() || !pattern.match(call.name).hasMatch() || ids.contains(call.id))
            return false;
        ids.insert(call.id);
    }
    return true;
}

// None for a missing key, a value that is not a string, or an empty string when `nonEmpty` is set.
std::optional<QString> stringArgument(const Json& arguments, const char* key, bool nonEmpty)
{
    const auto found = arguments.find(key);
    if (found == arguments.end() || !found->is_string())
        return std::nullopt;
    QString text = QString::fromStdString(found->get<std::string>());
    if (nonEmpty && text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> readPathOf(const Json& arguments)
{
    std::optional<QString> path = stringArgument(arguments, "path", true);
    // A QString can hold U+0000, but a C path ends there, so such a path could name a different
    // file once opened.
    if (path && path->contains(QChar(u'\0')))
        return std::nullopt;
    return path;
}

// One item that is not a string, or that contains U+0000, refuses the whole list. Only the first
// item must be non-empty: ["ls", ""] passes, ["", "x"] and [] do not.
std::optional<QStringList> argvOf(const Json& arguments)
{
    const auto found = arguments.find("argv");
    if (found == arguments.end() || !found->is_array() || found->empty())
        return std::nullopt;
    QStringList argv;
    for (const Json& item : *found) {
        if (!item.is_string())
            return std::nullopt;
        QString text = QString::fromStdString(item.get<std::string>());
        if (text.contains(QChar(u'\0')))
            return std::nullopt;
        argv.append(text);
    }
    if (argv.first().isEmpty())
        return std::nullopt;
    return argv;
}

core::PendingApprovalKind approvalKindOf(const Json& arguments)
{
    // The argument is not checked; a kind the contract knows is kept, anything else asks for completion.
    if (std::optional<QString> kind = stringArgument(arguments, "kind", true)) {
        if (std::optional<core::PendingApprovalKind> parsed = parseEnum<core::PendingApprovalKind>(*kind))
            return *parsed;
    }
    return core::PendingApprovalKind::completion;
}

} // namespace

// Also none for an unknown name and for tools that do not edit files, as the tool is looked up
// here from the call itself.
std::optional<core::FileEditOperation> fileEditOperationOf(const LlmToolCall& call)
{
    const std::optional<AgentToolName> tool = agentToolFromWire(call.name);
    if (!tool || !call.arguments.is_object())
        return std::nullopt;
    const Json& arguments = call.arguments;
    switch (*tool) {
    case AgentToolName::writeFile: {
        const std::optional<QString> path = stringArgument(arguments, "path", true);
        // Empty content is allowed: {"path":"a.txt","content":""} writes zero bytes, while leaving
        // out "content" breaks the schema.
        const std::optional<QString> content = stringArgument(arguments, "content", false);
        if (!path || !content)
            return std::nullopt;
        return core::WriteFileOperation{*path, content->toUtf8()};
    }
    case AgentToolName::deleteFile:
        if (const std::optional<QString> path = stringArgument(arguments, "path", true))
            return core::DeleteFileOperation{*path};
        return std::nullopt;
    case AgentToolName::renameFile: {
        const std::optional<QString> from = stringArgument(arguments, "from_path", true);
        const std::optional<QString> to = stringArgument(arguments, "to_path", true);
        if (!from || !to)
            return std::nullopt;
        return core::RenameFileOperation{*from, *to};
    }
    default:
        return std::nullopt;
    }
}

VarnelAgentSession::VarnelAgentSession(std::shared_ptr<LlmProvider> provider, QList<std::chrono::milliseconds> retryDelays,
                                       std::shared_ptr<TimerSource> timers)
    : provider_(std::move(provider)), retryDelays_(std::move(retryDelays)), timers_(std::move(timers))
{
}

QCoro::Task<void> VarnelAgentSession::send(core::UserTurn turn)
{
    if (disposed_)
        throw StateError(QStringLiteral("종료된 세션에 턴을 보낼 수 없다"));
    // cancel() does not clear busy_, so a send() right after it is still refused until the old
    // loop has ended.
    if (busy_)
        throw StateError(QStringLiteral("진행 중인 턴이 끝난 뒤 다시 보내 주세요"));
    busy_ = true;
    const quint64 generation = turnGeneration_.next();
    // Clears the flag on every way out, including an exception from the loop. It refers to the
    // member, so the session must outlive the turn.
    struct ClearBusy {
        bool& busy;
        ~ClearBusy() { busy = false; }
    } clearBusy{busy_};
    co_await runTurnLoop(std::move(turn.text), generation);
}

QCoro::Task<void> VarnelAgentSession::runTurnLoop(QString text, quint64 generation)
{
    // The user's text stays in the history even if the turn later fails or is cancelled.
    history_.append(LlmMessage::user(std::move(text)));
    // Each turn gets a fresh token. Copies share one state, so the copy passed down hears
    // fireStopSignal() although that empties the member first.
    stopSignal_ = CancelToken();
    const CancelToken cancel = *stopSignal_;
    int cutOffRounds = 0;
    for (int round = 0;; ++round) {
        // Rounds 0 to 31 may ask the model; if the last of them still brings calls, the turn
        // closes here instead of asking a 33rd time.
        if (round >= maxRounds) {
            emitEvent(core::TransportClosed{});
            co_return;
        }
        if (!isCurrent(generation))
            co_return;
        std::optional<LlmTurnResult> result;
        bool transportLost = false;
        try {
            std::optional<LlmTurnResult> answered = co_await runRound(generation, cancel);
            result = std::move(answered);
        } catch (const LlmProviderFailure&) {
            transportLost = true;
        }
        if (transportLost) {
            // An outdated turn stays silent: after dispose() the closing event has already gone
            // out, and after cancel() none is due.
            if (isCurrent(generation))
                emitEvent(core::TransportClosed{});
            co_return;
        }
        if (!result || !isCurrent(generation))
            co_return;
        // Checked before the history grows, because whatever enters it is sent again on later
        // rounds.
        if (!wellFormed(result->toolCalls))
            throw core::IdeAiFailure(core::IdeAiFailureKind::failed);
        if (!result->text.isEmpty() || !result->toolCalls.isEmpty())
            history_.append(LlmMessage::assistant(result->text, result->toolCalls));
        if (!result->text.isEmpty()) {
            // The notice is added to the shown copy only; the history keeps the model's own words.
            // With calls present the turn goes on, so no notice is due.
            QString shown = result->text;
            if (result->cutOff && result->toolCalls.isEmpty())
                shown += QStringLiteral("\n\n") + kCutOffNotice;
            // Numbering restarts with each turn: its first round is "call-1".
            emitEvent(core::MessageDelta{shown, QStringLiteral("call-%1").arg(round + 1)});
        }
        if (result->toolCalls.isEmpty()) {
            emitEvent(core::TurnEnded{});
            co_return;
        }
        if (result->cutOff) {
            // Half-written calls never run; the model is told so and gets one more chance.
            for (const LlmToolCall& call : result->toolCalls)
                history_.append(LlmMessage::toolResult(kCutOffCallText, call.id, true));
            // Thrown only after the error results are appended, so no call in the history lacks
            // its result. Two cut-off rounds in a row end the turn; cut, complete, cut does not,
            // since a completed tool round resets the count.
            if (++cutOffRounds >= 2)
                throw core::IdeAiFailure(core::IdeAiFailureKind::truncated);
            continue;
        }
        // The whole round is dispatched before the first wait, so the host can work on its
        // requests together. Awaiting the sinks in list order keeps the outcomes in call order,
        // whichever settles first.
        QList<std::shared_ptr<ToolResultSink>> sinks;
        for (const LlmToolCall& call : result->toolCalls)
            sinks.append(dispatch(call));
        QList<LlmToolOutcome> outcomes;
        for (const auto& sink : sinks) {
            // Named first: GCC 12 mishandles a co_await result passed straight into a call.
            LlmToolOutcome outcome = co_await sink->future();
            outcomes.append(std::move(outcome));
        }
        if (disposed_)
            co_return;
        // Appended before the generation check on purpose: after cancel() the pending calls have
        // error outcomes, and recording them leaves a history the next send() can continue from.
        for (const LlmToolOutcome& outcome : outcomes)
            history_.append(LlmMessage::toolResult(outcome.text, outcome.callId, outcome.isError));
        if (!isCurrent(generation))
            co_return;
        cutOffRounds = 0;
    }
}

// Gives the answer, or none if the turn became outdated, or rethrows the failure. Delays of 1 s
// and 2 s allow three attempts: the third rate-limited failure is rethrown. An empty list means no
// retry.
QCoro::Task<std::optional<LlmTurnResult>> VarnelAgentSession::runRound(quint64 generation, CancelToken cancel)
{
    for (int attempt = 0;; ++attempt) {
        std::exception_ptr failure;
        bool rateLimited = false;
        std::optional<LlmTurnResult> answered;
        // A fresh copy of the history on every attempt; named, as GCC 12 destroys a temporary inside a
        // co_await expression twice.
        LlmTurnRequest request{history_, agentTools()};
        // The failure is carried out of the handler because co_await is not allowed inside one,
        // and the retry has to sleep.
        try {
            LlmTurnResult result = co_await provider_->runTurn(std::move(request), cancel);
            answered = std::move(result);
        } catch (const core::IdeAiFailure& error) {
            failure = std::current_exception();
            rateLimited = error.kind() == core::IdeAiFailureKind::rateLimited;
        }
        if (answered)
            co_return answered;
        // A failure in an outdated turn, such as one the stop signal brings about, is dropped
        // instead of reaching the caller of send().
        if (!isCurrent(generation))
            co_return std::nullopt;
        if (!rateLimited || attempt >= retryDelays_.size())
            std::rethrow_exception(failure);
        co_await timers_->sleep(retryDelays_.at(attempt));
        // A cancel() during the sleep is noticed here, before the model is asked again.
        if (!isCurrent(generation))
            co_return std::nullopt;
    }
}

// Returns a sink for refused calls too, already completed, so the loop can await every call alike.
std::shared_ptr<ToolResultSink> VarnelAgentSession::dispatch(const LlmToolCall& call)
{
    auto sink = std::make_shared<ToolResultSink>(call.id);
    const std::optional<AgentToolName> tool = agentToolFromWire(call.name);
    if (!tool) {
        sink->deliverError(core::AgentRequestError(core::AgentRequestErrorCode::unsupported,
                                                   QStringLiteral("알 수 없는 도구 `%1`").arg(call.name)));
        return sink;
    }
    const QString requestId = QStringLiteral("req-%1").arg(++requestCounter_);
    pendingResults_->insert(requestId, sink);
    // Set before anything can complete the sink, or its entry would stay in the map. The pointer
    // is weak because the map owns the sink and the sink owns this listener; a shared one would
    // close a cycle.
    sink->onCompleted([pending = std::weak_ptr<Pending>(pendingResults_), requestId] {
        if (auto map = pending.lock())
            map->remove(requestId);
    });
    // Completing the sink also runs the listener above, which takes the entry out of the map
    // again.
    const auto refuse = [&](const QString& message) {
        sink->deliverError(core::AgentRequestError(core::AgentRequestErrorCode::unsupported, message));
        return sink;
    };
    const Json& arguments = call.arguments;
    switch (*tool) {
    case AgentToolName::readFile: {
        const std::optional<QString> path = readPathOf(arguments);
        if (!path)
            return refuse(QStringLiteral("read_file 인자가 스키마를 어겼다"));
        // A directly connected slot may settle the request during the emit, so the sink has to be
        // registered by now and can be complete on return.
        emitEvent(std::shared_ptr<core::FileReadRequested>(std::make_shared<InProcessFileReadRequest>(requestId, *path, sink)));
        break;
    }
    case AgentToolName::writeFile:
    case AgentToolName::deleteFile:
    case AgentToolName::renameFile: {
        std::optional<core::FileEditOperation> operation = fileEditOperationOf(call);
        if (!operation)
            return refuse(QStringLiteral("`%1` 의 인자가 스키마를 어겼다").arg(call.name));
        emitEvent(std::shared_ptr<core::FileEditRequested>(
            std::make_shared<InProcessFileEditRequest>(requestId, std::move(*operation), sink)));
        break;
    }
    case AgentToolName::runCommand: {
        std::optional<QStringList> argv = argvOf(arguments);
        if (!argv)
            return refuse(QStringLiteral("run_command 인자가 스키마를 어겼다"));
        emitEvent(std::shared_ptr<core::CommandRequested>(std::make_shared<InProcessCommandRequest>(requestId, *argv, sink)));
        break;
    }
    case AgentToolName::requestPermission:
        emitEvent(std::shared_ptr<core::PermissionRequested>(
            std::make_shared<InProcessPermissionRequest>(requestId, approvalKindOf(arguments), sink)));
        break;
    }
    return sink;
}

QCoro::Task<void> VarnelAgentSession::cancel()
{
    if (disposed_)
        co_return;
    // Advanced first, since firing the signal or failing a sink may resume the loop. The session
    // stays usable for another turn.
    turnGeneration_.next();
    fireStopSignal();
    failPending(core::AgentRequestError(core::AgentRequestErrorCode::refused, QStringLiteral("세션이 취소됐다 (userStopped)")));
}

QCoro::Task<void> VarnelAgentSession::dispose()
{
    if (disposed_)
        co_return;
    disposed_ = true;
    turnGeneration_.next();
    fireStopSignal();
    failPending(core::AgentRequestError(core::AgentRequestErrorCode::hostFailure, QStringLiteral("세션이 종료됐다")));
    emitEvent(core::TransportClosed{});
    // Set only after the closing event, which emitEvent() would otherwise drop.
    eventsClosed_ = true;
    emit eventsClosed();
}

void VarnelAgentSession::fireStopSignal()
{
    if (!stopSignal_)
        return;
    CancelToken signal = *stopSignal_;
    // Emptied before cancel() runs, so a nested call finds nothing left to fire.
    stopSignal_.reset();
    signal.cancel();
}

// If the host settles one of these requests later, the sink's finish() ignores the second outcome.
void VarnelAgentSession::failPending(const core::AgentRequestError& error)
{
    // The sinks complete directly: the requests the host holds stay unsettled.
    const QList<std::shared_ptr<ToolResultSink>> sinks = pendingResults_->values();
    // The loop works on a copy because each completing sink removes its id from this same map.
    pendingResults_->clear();
    for (const auto& sink : sinks)
        sink->deliverError(error);
}

void VarnelAgentSession::emitEvent(const core::AgentEvent& event)
{
    if (!eventsClosed_)
        emit eventEmitted(event);
}

} // namespace varnel::agent
