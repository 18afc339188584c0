#pragma once
// The design system a theme belongs to. Every theme of the system is a `vexa` theme.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(DesignSystem, vexa)

} // namespace varnel::vexa_core
