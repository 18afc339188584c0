/*
 * Builds a whole turn and encodes it for the transport. The turn's toJson, toString and qHash walk
 * its messages and tools in order and rely on the same operations of those types. IdeAiClient
 * checks the limits before it encodes, since nothing is checked here.
 */
#include "core/contract/ide_ai_turn.h"

#include <QStringList>

namespace varnel::core {

QString wireValue(IdeAiPurpose purpose)
{
    switch (purpose) {
    case IdeAiPurpose::workspaceEdit: return QStringLiteral("workspace_edit");
    case IdeAiPurpose::agent: return QStringLiteral("agent");
    }
    // Reached only for a value without a case above, which then goes out under its enum name; a
    // purpose whose wire spelling differs, as workspaceEdit does, needs its own case.
    return enumName(purpose);
}

IdeAiTurn::IdeAiTurn(IdeAiPurpose purpose, QString system, QList<IdeAiMessage> messages, QList<IdeAiTool> tools)
    : purpose_(purpose), system_(std::move(system)), messages_(std::move(messages)), tools_(std::move(tools))
{
}

Json IdeAiTurn::toJson() const
{
    Json messages = Json::array();
    for (const IdeAiMessage& message : messages_)
        messages.push_back(message.toJson());
    Json tools = Json::array();
    for (const IdeAiTool& tool : tools_)
        tools.push_back(tool.toJson());

    Json out = Json::object();
    out["purpose"] = toStd(wireValue(purpose_));
    out["system"] = toStd(system_);
    out["messages"] = std::move(messages);
    // Present even without tools, as an empty array.
    out["tools"] = std::move(tools);
    out["maxOutputTokens"] = maxOutputTokensValue;
    return out;
}

QString IdeAiTurn::toString() const
{
    QStringList messages, tools;
    for (const IdeAiMessage& message : messages_)
        messages << message.toString();
    for (const IdeAiTool& tool : tools_)
        tools << tool.toString();
    // Shows the purpose through core::toString, not the wire value, so this text is no guide to
    // what is sent.
    return QStringLiteral("IdeAiTurn(purpose: %1, system: %2, messages: [%3], tools: [%4], maxOutputTokens: %5)")
        .arg(core::toString(purpose_), system_, messages.join(QStringLiteral(", ")), tools.join(QStringLiteral(", ")),
             QString::number(maxOutputTokensValue));
}

size_t qHash(const IdeAiTurn& turn, size_t seed)
{
    // The output token limit is printed and sent but not hashed; it is not a constructor argument.
    return qHashMulti(seed, int(turn.purpose()), turn.system(), qHashRange(turn.messages().begin(), turn.messages().end()),
                      qHashRange(turn.tools().begin(), turn.tools().end()));
}

void PrintTo(const IdeAiTurn& turn, std::ostream* out) { *out << turn.toString().toStdString(); }

} // namespace varnel::core
