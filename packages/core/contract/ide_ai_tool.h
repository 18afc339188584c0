#pragma once
// A tool the model may call during a turn; the input schema travels as serialised JSON text.

#include "base/json.h"

#include <QString>
#include <ostream>

namespace varnel::core {

struct IdeAiTool {
    QString name;
    QString description;
    QString inputSchemaJson;

    Json toJson() const;
    QString toString() const;
    bool operator==(const IdeAiTool&) const = default;
};

size_t qHash(const IdeAiTool& tool, size_t seed = 0);
void PrintTo(const IdeAiTool& tool, std::ostream* out);

} // namespace varnel::core
