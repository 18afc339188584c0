#pragma once
// What a menu entry is: a heading, a choosable action, a toggle, one of a set, a divider line, or an
// empty gap of no height.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreMenuItemKind, label, action, checkbox, radio, divider, spacer)

} // namespace varnel::vexa_core
