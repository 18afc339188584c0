#pragma once
// The pieces of one IDE-AI message: plain text, a replayed tool call of the model, or the result the
// host gave for such a call. The family is closed; callers branch with std::visit.

#include "base/json.h"

#include <QHash>
#include <QString>
#include <ostream>
#include <variant>

namespace varnel::core {

struct IdeAiTextPart {
    QString text;

    Json toJson() const;
    QString toString() const;
    bool operator==(const IdeAiTextPart&) const = default;
};

// Replays, in an assistant message, a tool call the model made; `inputJson` is the call's input as
// serialised JSON, carried as text.
struct IdeAiToolUsePart {
    QString toolUseId;
    QString toolName;
    QString inputJson;

    Json toJson() const;
    QString toString() const;
    bool operator==(const IdeAiToolUsePart&) const = default;
};

struct IdeAiToolResultPart {
    QString toolUseId;
    QString text;
    bool isError = false;

    Json toJson() const;
    QString toString() const;
    bool operator==(const IdeAiToolResultPart&) const = default;
};

using IdeAiPart = std::variant<IdeAiTextPart, IdeAiToolUsePart, IdeAiToolResultPart>;

Json toJson(const IdeAiPart& part);
QString toString(const IdeAiPart& part);
// The UTF-16 code units the part adds to a turn's size.
qsizetype characterCount(const IdeAiPart& part);

size_t qHash(const IdeAiTextPart& part, size_t seed = 0);
size_t qHash(const IdeAiToolUsePart& part, size_t seed = 0);
size_t qHash(const IdeAiToolResultPart& part, size_t seed = 0);
size_t qHash(const IdeAiPart& part, size_t seed = 0);

void PrintTo(const IdeAiTextPart& part, std::ostream* out);
void PrintTo(const IdeAiToolUsePart& part, std::ostream* out);
void PrintTo(const IdeAiToolResultPart& part, std::ostream* out);

} // namespace varnel::core
