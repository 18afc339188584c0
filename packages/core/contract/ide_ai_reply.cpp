/*
 * Decodes the service's answer to a turn and interprets its stop reason. Decoding is all or
 * nothing: the first bad member throws and no partial reply is returned, which IdeAiClient::turn
 * reports as a failed turn.
 */
#include "core/contract/ide_ai_reply.h"

#include "base/failures.h"

#include <QHash>
#include <QStringList>

namespace varnel::core {

IdeAiReply::IdeAiReply(QString text, QList<IdeAiToolCall> toolCalls, QString stopReason)
    : text_(std::move(text)), toolCalls_(std::move(toolCalls)), stopReason_(std::move(stopReason))
{
}

IdeAiReply IdeAiReply::fromJson(const Json& map)
{
    const FormatError invalid(QStringLiteral("Invalid reply"));
    if (!map.is_object())
        throw invalid;
    const auto text = map.find("text");
    // Must be present, but may be empty, as may the array of calls below.
    if (text == map.end() || !text->is_string())
        throw invalid;
    const auto calls = map.find("toolCalls");
    if (calls == map.end() || !calls->is_array())
        throw invalid;

    QList<IdeAiToolCall> toolCalls;
    toolCalls.reserve(qsizetype(calls->size()));
    for (const Json& call : *calls)
        toolCalls.append(IdeAiToolCall::fromJson(call));

    const auto stop = map.find("stopReason");
    // The end check comes first because the iterator may not be dereferenced when the key is
    // missing. The fallback "other" makes both finished and cutOff false.
    const QString stopReason = stop != map.end() && stop->is_string() ? fromStd(stop->get<std::string>()) : QStringLiteral("other");
    return IdeAiReply(fromStd(text->get<std::string>()), std::move(toolCalls), stopReason);
}

// Not the opposite of cutOff: for any stop reason besides "end_turn" and "max_tokens" both are
// false.
bool IdeAiReply::finished() const { return stopReason_ == QLatin1String("end_turn"); }

bool IdeAiReply::cutOff() const { return stopReason_ == QLatin1String("max_tokens"); }

QString IdeAiReply::toString() const
{
    QStringList calls;
    for (const IdeAiToolCall& call : toolCalls_)
        calls << call.toString();
    return QStringLiteral("IdeAiReply(text: %1, toolCalls: [%2], stopReason: %3)")
        .arg(text_, calls.join(QStringLiteral(", ")), stopReason_);
}

size_t qHash(const IdeAiReply& reply, size_t seed)
{
    return qHashMulti(seed, reply.text(), qHashRange(reply.toolCalls().begin(), reply.toolCalls().end()), reply.stopReason());
}

void PrintTo(const IdeAiReply& reply, std::ostream* out) { *out << reply.toString().toStdString(); }

} // namespace varnel::core
