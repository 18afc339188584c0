/*
 * Maps each syntax slot to its scheme token and to its fixed hue, if it has one.
 */
#include "vexa_core/color/core_syntax_slot.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::vexa_core {

const CoreColorToken& tokenOf(CoreSyntaxSlot slot)
{
    switch (slot) {
    case CoreSyntaxSlot::keyword:
        return CoreColorTokens::syntaxKeyword;
    case CoreSyntaxSlot::type:
        return CoreColorTokens::syntaxType;
    case CoreSyntaxSlot::function:
        return CoreColorTokens::syntaxFunction;
    case CoreSyntaxSlot::string:
        // The string case leaves the switch so that the final return serves both it and a value
        // outside the enum, and every path returns.
        break;
    }
    return CoreColorTokens::syntaxString;
}

std::optional<CoreSyntaxHue> hueOf(CoreSyntaxSlot slot)
{
    switch (slot) {
    case CoreSyntaxSlot::keyword:
        return CoreSyntaxHue::purple;
    case CoreSyntaxSlot::type:
        return CoreSyntaxHue::yellow;
    case CoreSyntaxSlot::function:
        return std::nullopt;
    case CoreSyntaxSlot::string:
        break;
    }
    return CoreSyntaxHue::lime;
}

} // namespace varnel::vexa_core
