/*
 * Encodes, prints, measures and hashes the three kinds of message part. The variant functions use
 * std::visit to reach the held kind, so each alternative must offer the same members, and a new
 * one lacking them fails to compile. In JSON the "kind" value tells the parts apart.
 */
#include "core/contract/ide_ai_part.h"

namespace varnel::core {

Json IdeAiTextPart::toJson() const
{
    Json out = Json::object();
    out["kind"] = "text";
    out["text"] = toStd(text);
    return out;
}

QString IdeAiTextPart::toString() const { return QStringLiteral("IdeAiTextPart(text: %1)").arg(text); }

Json IdeAiToolUsePart::toJson() const
{
    Json out = Json::object();
    out["kind"] = "tool_use";
    out["toolUseId"] = toStd(toolUseId);
    out["toolName"] = toStd(toolName);
    // Stays a JSON string and is not parsed or nested, so malformed input text is passed along
    // without an error here.
    out["inputJson"] = toStd(inputJson);
    return out;
}

QString IdeAiToolUsePart::toString() const
{
    return QStringLiteral("IdeAiToolUsePart(toolUseId: %1, toolName: %2, inputJson: %3)").arg(toolUseId, toolName, inputJson);
}

Json IdeAiToolResultPart::toJson() const
{
    Json out = Json::object();
    out["kind"] = "tool_result";
    out["toolUseId"] = toStd(toolUseId);
    out["text"] = toStd(text);
    out["isError"] = isError;
    return out;
}

QString IdeAiToolResultPart::toString() const
{
    // All three values go in with one arg call, so a marker such as %3 inside a tool's output is
    // not replaced.
    return QStringLiteral("IdeAiToolResultPart(toolUseId: %1, text: %2, isError: %3)")
        .arg(toolUseId, text, isError ? QStringLiteral("true") : QStringLiteral("false"));
}

Json toJson(const IdeAiPart& part)
{
    return std::visit([](const auto& p) { return p.toJson(); }, part);
}

QString toString(const IdeAiPart& part)
{
    return std::visit([](const auto& p) { return p.toString(); }, part);
}

// Counts only the variable strings, not the JSON keys, the kind name or isError. A tool use with
// id "t1", name "read" and input "{}" counts 2 + 4 + 2 = 8. IdeAiLimits::allows adds these up over
// a turn.
qsizetype characterCount(const IdeAiPart& part)
{
    struct Count {
        qsizetype operator()(const IdeAiTextPart& p) const { return p.text.size(); }
        qsizetype operator()(const IdeAiToolUsePart& p) const
        {
            return p.toolUseId.size() + p.toolName.size() + p.inputJson.size();
        }
        qsizetype operator()(const IdeAiToolResultPart& p) const { return p.toolUseId.size() + p.text.size(); }
    };
    return std::visit(Count{}, part);
}

size_t qHash(const IdeAiTextPart& part, size_t seed) { return qHash(part.text, seed); }

size_t qHash(const IdeAiToolUsePart& part, size_t seed)
{
    return qHashMulti(seed, part.toolUseId, part.toolName, part.inputJson);
}

size_t qHash(const IdeAiToolResultPart& part, size_t seed)
{
    return qHashMulti(seed, part.toolUseId, part.text, part.isError);
}

size_t qHash(const IdeAiPart& part, size_t seed)
{
    // The index keeps a tool use and a tool result apart even where their fields would hash alike.
    return std::visit([&](const auto& p) { return qHashMulti(seed, part.index(), p); }, part);
}

void PrintTo(const IdeAiTextPart& part, std::ostream* out) { *out << part.toString().toStdString(); }
void PrintTo(const IdeAiToolUsePart& part, std::ostream* out) { *out << part.toString().toStdString(); }
void PrintTo(const IdeAiToolResultPart& part, std::ostream* out) { *out << part.toString().toStdString(); }

} // namespace varnel::core
