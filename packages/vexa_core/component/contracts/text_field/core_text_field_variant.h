#pragma once
// The looks of a text field. A field that is enabled and shows an error takes the error look; a
// disabled one keeps the look it was given.

#include "base/enum_text.h"

#include <optional>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreTextFieldVariant, defaultVariant, error, plain, filled)

// The variant a text field resolves with.
constexpr CoreTextFieldVariant textFieldVariantOf(bool enabled, bool hasError, std::optional<CoreTextFieldVariant> variant)
{
    if (enabled && hasError)
        return CoreTextFieldVariant::error;
    return variant.value_or(CoreTextFieldVariant::defaultVariant);
}

} // namespace varnel::vexa_core
