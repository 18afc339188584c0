#pragma once
// One message of an IDE-AI conversation: the model's own earlier output (`assistant`) or the user
// side, which also carries the results of tool calls.

#include "base/json.h"
#include "core/contract/ide_ai_part.h"

#include <QList>
#include <QString>
#include <ostream>

namespace varnel::core {

class IdeAiMessage {
public:
    IdeAiMessage(bool assistant, QList<IdeAiPart> parts);

    bool assistant() const { return assistant_; }
    const QList<IdeAiPart>& parts() const { return parts_; }

    // {"role": "assistant" | "user", "parts": [...]}
    Json toJson() const;
    QString toString() const;
    bool operator==(const IdeAiMessage&) const = default;

private:
    bool assistant_;
    QList<IdeAiPart> parts_;
};

size_t qHash(const IdeAiMessage& message, size_t seed = 0);
void PrintTo(const IdeAiMessage& message, std::ostream* out);

} // namespace varnel::core
