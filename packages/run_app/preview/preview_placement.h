#pragma once
// Where the live preview is shown: not at all (its page still running), docked beside or below the
// editor area, or as the editor's tool tab.

#include "base/enum_text.h"

namespace varnel::run_app {

VARNEL_ENUM(PreviewPlacement, hidden, dock, tab)

} // namespace varnel::run_app
