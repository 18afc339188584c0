#pragma once
// A tool call the model asks for in a reply; the input stays serialised JSON text for the caller to
// decode against the tool's schema.

#include "base/json.h"

#include <QString>
#include <ostream>

namespace varnel::core {

struct IdeAiToolCall {
    QString id;
    QString name;
    QString inputJson;

    // An object whose "id", "name" and "inputJson" are all strings; anything else raises
    // FormatError("Invalid tool call").
    static IdeAiToolCall fromJson(const Json& value);
    QString toString() const;
    bool operator==(const IdeAiToolCall&) const = default;
};

size_t qHash(const IdeAiToolCall& call, size_t seed = 0);
void PrintTo(const IdeAiToolCall& call, std::ostream* out);

} // namespace varnel::core
