/*
 * Decodes one tool call from a reply, and prints and hashes it.
 */
#include "core/contract/ide_ai_tool_call.h"

#include "base/failures.h"

#include <QHash>

namespace varnel::core {

IdeAiToolCall IdeAiToolCall::fromJson(const Json& value)
{
    // Shared by the three fields, so each failure raises the same error. Empty strings pass, but
    // an "inputJson" sent as an object instead of a string is refused.
    auto text = [&](const char* key) {
        if (!value.is_object())
            throw FormatError(QStringLiteral("Invalid tool call"));
        const auto it = value.find(key);
        if (it == value.end() || !it->is_string())
            throw FormatError(QStringLiteral("Invalid tool call"));
        return fromStd(it->get<std::string>());
    };
    return IdeAiToolCall{text("id"), text("name"), text("inputJson")};
}

QString IdeAiToolCall::toString() const
{
    return QStringLiteral("IdeAiToolCall(id: %1, name: %2, inputJson: %3)").arg(id, name, inputJson);
}

size_t qHash(const IdeAiToolCall& call, size_t seed) { return qHashMulti(seed, call.id, call.name, call.inputJson); }

void PrintTo(const IdeAiToolCall& call, std::ostream* out) { *out << call.toString().toStdString(); }

} // namespace varnel::core
