/*
 * Implements the value types of the conversation history: messages with a role, and the tool calls
 * an assistant message carries. Factory functions fill in the fields that fit each role, and
 * equality, hashing and text output let messages be compared, used as hash keys and printed by
 * GoogleTest through PrintTo.
 */
#include "agent/wire/llm_message.h"

#include <QHashFunctions>

namespace varnel::agent {

QString LlmToolCall::toString() const
{
    return QStringLiteral("LlmToolCall(%1#%2)").arg(name, id);
}

// Arguments are left out. Calls that differ only there collide, but equal calls still hash alike,
// as a hash container requires.
size_t qHash(const LlmToolCall& call, size_t seed)
{
    return qHashMulti(seed, call.id, call.name);
}

void PrintTo(const LlmToolCall& call, std::ostream* out)
{
    *out << call.toString().toStdString();
}

LlmMessage::LlmMessage(LlmRole role, QString text, std::optional<QString> toolCallId, QList<LlmToolCall> calls, bool isError)
    : role_(role), text_(std::move(text)), toolCallId_(std::move(toolCallId)), toolCalls_(std::move(calls)), isError_(isError)
{
}

LlmMessage LlmMessage::user(QString text)
{
    return LlmMessage(LlmRole::user, std::move(text), std::nullopt, {}, false);
}

LlmMessage LlmMessage::assistant(QString text, const QList<LlmToolCall>& calls)
{
    // A copy of each call: Json is a value type, so the history owns arguments nobody else can change.
    QList<LlmToolCall> frozen;
    frozen.reserve(calls.size());
    // Arguments that are not an object, such as null or [1], are stored as an empty object, so
    // readers of the history can count on an object.
    for (const LlmToolCall& call : calls)
        frozen.append(LlmToolCall{call.id, call.name, call.arguments.is_object() ? call.arguments : Json::object()});
    return LlmMessage(LlmRole::assistant, std::move(text), std::nullopt, std::move(frozen), false);
}

LlmMessage LlmMessage::toolResult(QString text, std::optional<QString> toolCallId, bool isError)
{
    return LlmMessage(LlmRole::tool, std::move(text), std::move(toolCallId), {}, isError);
}

bool LlmMessage::operator==(const LlmMessage& other) const
{
    return role_ == other.role_ && text_ == other.text_ && toolCallId_ == other.toolCallId_ && isError_ == other.isError_
        && toolCalls_ == other.toolCalls_;
}

QString LlmMessage::toString() const
{
    QStringList calls;
    for (const LlmToolCall& call : toolCalls_)
        calls.append(call.toString());
    // The multi-argument arg() substitutes in one pass, so a "%3" inside the message text is
    // printed as it is and not replaced by the call id.
    return QStringLiteral("LlmMessage(%1, %2, toolCallId: %3, calls: [%4], isError: %5)")
        .arg(enumName(role_), text_, toolCallId_.value_or(QStringLiteral("null")), calls.join(QStringLiteral(", ")),
             isError_ ? QStringLiteral("true") : QStringLiteral("false"));
}

size_t qHash(const LlmMessage& message, size_t seed)
{
    size_t calls = 0;
    // The running value seeds the next step, so the order of the calls affects the hash.
    for (const LlmToolCall& call : message.toolCalls())
        calls = qHashMulti(calls, call);
    // has_value() is hashed separately because value_or() turns a missing id into the same empty
    // string as an id that is present but empty, and operator== tells the two apart.
    return qHashMulti(seed, int(message.role()), message.text(), message.toolCallId().has_value(),
                      message.toolCallId().value_or(QString()), message.isError(), calls);
}

void PrintTo(const LlmMessage& message, std::ostream* out)
{
    *out << message.toString().toStdString();
}

} // namespace varnel::agent
