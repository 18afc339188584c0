#pragma once
// Where the live preview is shown: not at all, docked beside the editor, or as the editor's tool tab.

#include "base/enum_text.h"

namespace varnel::app {

VARNEL_ENUM(PreviewPlacement, hidden, dock, tab)

} // namespace varnel::app
