/*
 * Translates between the agent's model-neutral turns and the hosted IDE-AI client. A request's
 * tools and messages are encoded, sent as one turn, and the reply's text and tool calls are
 * decoded into an LlmTurnResult. JSON schemas and arguments cross this border as text, so
 * arguments are parsed again on the way back.
 */
#include "agent/provider/server_llm_provider.h"

#include "core/contract/ide_ai_turn.h"

namespace varnel::agent {
namespace {

const QString kProviderId = QStringLiteral("varnel");

// A tool message gives exactly one result part, even with empty text. Otherwise blank text is
// dropped, though kept text is sent untrimmed, and tool calls follow it.
QList<core::IdeAiPart> partsOf(const LlmMessage& message)
{
    QList<core::IdeAiPart> parts;
    if (message.role() == LlmRole::tool) {
        parts.append(core::IdeAiToolResultPart{message.toolCallId().value_or(QString()), message.text(), message.isError()});
        return parts;
    }
    if (!message.text().trimmed().isEmpty())
        parts.append(core::IdeAiTextPart{message.text()});
    for (const LlmToolCall& call : message.toolCalls())
        parts.append(core::IdeAiToolUsePart{call.id, call.name, QString::fromUtf8(dumpJson(call.arguments))});
    return parts;
}

} // namespace

core::AgentProvider ServerLlmProvider::describe() const
{
    return core::AgentProvider{kProviderId, QStringLiteral("Varnel AI"), core::AgentBackendKind::varnelAgent, QString()};
}

QCoro::Task<LlmTurnResult> ServerLlmProvider::runTurn(LlmTurnRequest request, CancelToken cancel)
{
    QList<core::IdeAiTool> tools;
    for (const LlmTool& tool : request.tools)
        tools.append(core::IdeAiTool{tool.name, tool.description, QString::fromUtf8(dumpJson(tool.inputSchema))});
    core::IdeAiTurn turn(core::IdeAiPurpose::agent, QString(), encodeMessages(request.messages), std::move(tools));
    const core::IdeAiReply reply = co_await client_->turn(std::move(turn), std::move(cancel));
    // A reply that was cut off may end in the middle of a call's arguments, so broken JSON is
    // tolerated only then. In a finished reply one bad call fails the whole turn.
    const bool lenient = reply.cutOff();
    LlmTurnResult result{reply.text(), {}, reply.cutOff()};
    for (const core::IdeAiToolCall& call : reply.toolCalls())
        result.toolCalls.append(LlmToolCall{call.id, call.name, argumentsOf(call, lenient)});
    co_return result;
}

QList<core::IdeAiMessage> ServerLlmProvider::encodeMessages(const QList<LlmMessage>& messages)
{
    struct Group {
        bool assistant;
        QList<core::IdeAiPart> parts;
    };
    QList<Group> groups;
    for (const LlmMessage& message : messages) {
        QList<core::IdeAiPart> parts = partsOf(message);
        // Skipped before grouping, so an empty message does not split its neighbours: user, blank
        // assistant, user becomes one user message.
        if (parts.isEmpty())
            continue;
        const bool assistant = message.role() == LlmRole::assistant;
        // Only assistant or not matters here. User, assistant, tool, tool becomes three messages,
        // the last holding both results.
        if (!groups.isEmpty() && groups.last().assistant == assistant)
            groups.last().parts.append(parts);
        else
            groups.append(Group{assistant, std::move(parts)});
    }
    QList<core::IdeAiMessage> encoded;
    for (Group& group : groups)
        encoded.append(core::IdeAiMessage(group.assistant, std::move(group.parts)));
    return encoded;
}

Json ServerLlmProvider::argumentsOf(const core::IdeAiToolCall& call, bool lenient)
{
    // Exceptions are turned off, so bad text comes back as a discarded value.
    const Json decoded = Json::parse(call.inputJson.toStdString(), nullptr, false);
    if (decoded.is_discarded()) {
        if (lenient)
            return Json::object();
        throw LlmProviderFailure(kProviderId, QStringLiteral("도구 인자가 JSON 이 아니다"));
    }
    // Valid JSON can still be the wrong shape, such as `[1]` or `null`.
    if (!decoded.is_object()) {
        if (lenient)
            return Json::object();
        throw LlmProviderFailure(kProviderId, QStringLiteral("도구 인자가 객체가 아니다"));
    }
    return decoded;
}

} // namespace varnel::agent
