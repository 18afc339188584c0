#pragma once
// What one line of a unified diff is; the diff view colours a row by it.

#include "base/enum_text.h"

namespace varnel::ui {

VARNEL_ENUM(VarnelDiffLineKind, fileHeader, hunkHeader, context, added, removed, meta)

} // namespace varnel::ui
