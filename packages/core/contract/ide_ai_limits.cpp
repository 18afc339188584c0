/*
 * Decides whether a turn is small enough to send, stopping early when a simple count is already
 * too high.
 */
#include "core/contract/ide_ai_limits.h"

namespace varnel::core {

bool IdeAiLimits::allows(const IdeAiTurn& turn)
{
    // Limits are inclusive: 400 messages pass, 401 do not.
    if (turn.messages().size() > maxMessages || turn.tools().size() > maxTools)
        return false;

    qsizetype characters = turn.system().size();
    for (const IdeAiTool& tool : turn.tools())
        characters += tool.name.size() + tool.description.size() + tool.inputSchemaJson.size();

    qsizetype parts = 0;
    for (const IdeAiMessage& message : turn.messages()) {
        if (message.parts().size() > maxPartsPerMessage)
            return false;
        for (const IdeAiPart& part : message.parts())
            characters += characterCount(part);
        parts += message.parts().size();
    }
    // The total needs its own check, as 400 messages of 128 parts would make 51200.
    return parts <= maxParts && characters <= maxCharacters;
}

} // namespace varnel::core
