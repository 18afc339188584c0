#pragma once
// The service's answer to one turn: text, the tool calls to run (in the order received) and why the
// model stopped. Members of the reply that this client does not use are ignored when decoding.

#include "base/json.h"
#include "core/contract/ide_ai_tool_call.h"

#include <QList>
#include <QString>
#include <ostream>

namespace varnel::core {

class IdeAiReply {
public:
    IdeAiReply(QString text, QList<IdeAiToolCall> toolCalls, QString stopReason);

    // "text" must be a string and "toolCalls" an array, else FormatError("Invalid reply"); a bad
    // element of "toolCalls" raises FormatError("Invalid tool call"). A missing or non-string
    // "stopReason" reads as "other".
    static IdeAiReply fromJson(const Json& map);

    const QString& text() const { return text_; }
    const QList<IdeAiToolCall>& toolCalls() const { return toolCalls_; }
    const QString& stopReason() const { return stopReason_; }
    bool finished() const;
    bool cutOff() const;

    QString toString() const;
    bool operator==(const IdeAiReply&) const = default;

private:
    QString text_;
    QList<IdeAiToolCall> toolCalls_;
    QString stopReason_;
};

size_t qHash(const IdeAiReply& reply, size_t seed = 0);
void PrintTo(const IdeAiReply& reply, std::ostream* out);

} // namespace varnel::core
