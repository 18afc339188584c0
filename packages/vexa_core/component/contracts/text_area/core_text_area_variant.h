#pragma once
// The looks of a text area; an area that shows an error takes the error look.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreTextAreaVariant, defaultVariant, error, filled)

constexpr CoreTextAreaVariant textAreaVariantOf(bool hasError)
{
    return hasError ? CoreTextAreaVariant::error : CoreTextAreaVariant::defaultVariant;
}

} // namespace varnel::vexa_core
