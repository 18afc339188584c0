#pragma once
// The sizes a turn may have before it is sent. Checking locally spares the service a request it would
// refuse and gives the caller the same `tooLarge` answer at once.

#include "core/contract/ide_ai_turn.h"

namespace varnel::core {

class IdeAiLimits {
public:
    static constexpr qsizetype maxMessages = 400;
    static constexpr qsizetype maxTools = 32;
    static constexpr qsizetype maxPartsPerMessage = 128;
    static constexpr qsizetype maxParts = 4000;
    // UTF-16 code units over the system text, the tools and every part.
    static constexpr qsizetype maxCharacters = 1000000;

    static bool allows(const IdeAiTurn& turn);
};

} // namespace varnel::core
