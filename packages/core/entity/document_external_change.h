#pragma once
// What happened to an open document's file on disk behind the editor.

#include "base/enum_text.h"

namespace varnel::core {

// modified: the file changed while the buffer held unsaved edits, or reloading it failed, so the
// person has to choose; deleted and renamed: the file left its path on disk.
VARNEL_ENUM(DocumentExternalChange, none, modified, deleted, renamed)

} // namespace varnel::core
