#pragma once
// The agent's side of a model conversation: one entry of a session's history and the tool calls an
// assistant entry carries. Entries are values; a call's arguments are copied when the entry is made,
// so later changes to the decoded reply never reach the history.
#include "base/enum_text.h"
#include "base/json.h"

#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::agent {

VARNEL_ENUM(LlmRole, user, assistant, tool)

struct LlmToolCall {
    QString id;
    // The tool's wire name.
    QString name;
    // The decoded argument object.
    Json arguments = Json::object();

    // Arguments take no part: a call is known by its id and tool.
    bool operator==(const LlmToolCall& other) const { return id == other.id && name == other.name; }
    // "LlmToolCall(<name>#<id>)"
    QString toString() const;
};
size_t qHash(const LlmToolCall& call, size_t seed = 0);
void PrintTo(const LlmToolCall& call, std::ostream* out);

class LlmMessage {
public:
    static LlmMessage user(QString text);
    static LlmMessage assistant(QString text, const QList<LlmToolCall>& calls);
    static LlmMessage toolResult(QString text, std::optional<QString> toolCallId, bool isError);

    LlmRole role() const { return role_; }
    const QString& text() const { return text_; }
    // Set on tool messages only.
    const std::optional<QString>& toolCallId() const { return toolCallId_; }
    const QList<LlmToolCall>& toolCalls() const { return toolCalls_; }
    bool isError() const { return isError_; }

    bool operator==(const LlmMessage& other) const;
    QString toString() const;

private:
    LlmMessage(LlmRole role, QString text, std::optional<QString> toolCallId, QList<LlmToolCall> calls, bool isError);

    LlmRole role_;
    QString text_;
    std::optional<QString> toolCallId_;
    QList<LlmToolCall> toolCalls_;
    bool isError_ = false;
};
size_t qHash(const LlmMessage& message, size_t seed = 0);
void PrintTo(const LlmMessage& message, std::ostream* out);

struct LlmTool {
    QString name;
    QString description;
    // A JSON-schema object with "type", "properties" and "required" in this order.
    Json inputSchema;
};

struct LlmTurnRequest {
    QList<LlmMessage> messages;
    QList<LlmTool> tools;
};

struct LlmTurnResult {
    QString text;
    QList<LlmToolCall> toolCalls;
    // The reply stopped at the output limit.
    bool cutOff = false;
};

} // namespace varnel::agent
