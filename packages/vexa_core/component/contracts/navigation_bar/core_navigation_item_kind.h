#pragma once
// What a navigation entry is: a selectable entry, a section heading, a divider line or a blank gap.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreNavigationItemKind, item, section, divider, spacer)

} // namespace varnel::vexa_core
