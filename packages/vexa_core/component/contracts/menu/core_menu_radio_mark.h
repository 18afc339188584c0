#pragma once
// The mark a selected radio entry draws, each with its icon. Only `check` is used; views branch on
// the index, so `dot` keeps position 0.

#include "base/enum_text.h"
#include "vexa_core/icon/icon_name.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreMenuRadioMark, dot, check)

IconName radioMarkIcon(CoreMenuRadioMark mark);

} // namespace varnel::vexa_core
