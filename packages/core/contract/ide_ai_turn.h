#pragma once
// One model step sent to the hosted service: who asks (purpose), the system prompt, the conversation
// so far and the tools on offer. The output budget is fixed; callers cannot raise or lower it.

#include "base/enum_text.h"
#include "base/json.h"
#include "core/contract/ide_ai_message.h"
#include "core/contract/ide_ai_tool.h"

#include <QList>
#include <QString>
#include <ostream>

namespace varnel::core {

// The workspace chat sends `workspaceEdit` turns, the in-process agent `agent` turns.
VARNEL_ENUM(IdeAiPurpose, workspaceEdit, agent)

// "workspace_edit" or "agent", as the service expects it.
QString wireValue(IdeAiPurpose purpose);

class IdeAiTurn {
public:
    static constexpr int maxOutputTokensValue = 16384;

    IdeAiTurn(IdeAiPurpose purpose, QString system, QList<IdeAiMessage> messages, QList<IdeAiTool> tools = {});

    IdeAiPurpose purpose() const { return purpose_; }
    const QString& system() const { return system_; }
    const QList<IdeAiMessage>& messages() const { return messages_; }
    const QList<IdeAiTool>& tools() const { return tools_; }
    int maxOutputTokens() const { return maxOutputTokensValue; }

    // The request body of the service's turn call, members in wire order.
    Json toJson() const;
    QString toString() const;
    bool operator==(const IdeAiTurn&) const = default;

private:
    IdeAiPurpose purpose_;
    QString system_;
    QList<IdeAiMessage> messages_;
    QList<IdeAiTool> tools_;
};

size_t qHash(const IdeAiTurn& turn, size_t seed = 0);
void PrintTo(const IdeAiTurn& turn, std::ostream* out);

} // namespace varnel::core
