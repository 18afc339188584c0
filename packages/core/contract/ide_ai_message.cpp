/*
 * Encodes, prints and hashes one conversation message by going through its parts in order and
 * using the variant functions for each.
 */
#include "core/contract/ide_ai_message.h"

#include <QStringList>

namespace varnel::core {

IdeAiMessage::IdeAiMessage(bool assistant, QList<IdeAiPart> parts) : assistant_(assistant), parts_(std::move(parts)) {}

Json IdeAiMessage::toJson() const
{
    Json out = Json::object();
    out["role"] = assistant_ ? "assistant" : "user";
    Json parts = Json::array();
    // The core:: qualifier is needed: inside the class the plain name finds the member toJson,
    // which takes no part.
    for (const IdeAiPart& part : parts_)
        parts.push_back(core::toJson(part));
    out["parts"] = std::move(parts);
    return out;
}

QString IdeAiMessage::toString() const
{
    QStringList parts;
    for (const IdeAiPart& part : parts_)
        parts << core::toString(part);
    return QStringLiteral("IdeAiMessage(assistant: %1, parts: [%2])")
        .arg(assistant_ ? QStringLiteral("true") : QStringLiteral("false"), parts.join(QStringLiteral(", ")));
}

size_t qHash(const IdeAiMessage& message, size_t seed)
{
    // The parts are reduced to one order-dependent hash, so the same parts in another order
    // normally hash differently.
    return qHashMulti(seed, message.assistant(), qHashRange(message.parts().begin(), message.parts().end()));
}

void PrintTo(const IdeAiMessage& message, std::ostream* out) { *out << message.toString().toStdString(); }

} // namespace varnel::core
