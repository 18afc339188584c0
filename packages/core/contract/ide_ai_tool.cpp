/*
 * Encodes, prints and hashes a tool offered to the model.
 */
#include "core/contract/ide_ai_tool.h"

#include <QHash>

namespace varnel::core {

Json IdeAiTool::toJson() const
{
    Json out = Json::object();
    out["name"] = toStd(name);
    out["description"] = toStd(description);
    // Sent as a string holding JSON, not as a nested object; the schema is not checked here, so a
    // malformed one goes out unchanged.
    out["inputSchemaJson"] = toStd(inputSchemaJson);
    return out;
}

QString IdeAiTool::toString() const
{
    return QStringLiteral("IdeAiTool(name: %1, description: %2, inputSchemaJson: %3)").arg(name, description, inputSchemaJson);
}

size_t qHash(const IdeAiTool& tool, size_t seed) { return qHashMulti(seed, tool.name, tool.description, tool.inputSchemaJson); }

void PrintTo(const IdeAiTool& tool, std::ostream* out) { *out << tool.toString().toStdString(); }

} // namespace varnel::core
