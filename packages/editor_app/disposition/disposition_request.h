#pragma once
// What the dirty-disposition dialog is asked and what it answers are the application kit's values;
// the workspace close's own answer is this package's.

#include "ui/disposition/varnel_disposition_request.h"

#include "base/enum_text.h"

namespace varnel::editor_app {

using ui::VarnelBatchDisposition;
using ui::VarnelClosePurpose;
using ui::VarnelDispositionChoice;
using ui::VarnelDispositionFailure;
using ui::VarnelDispositionPhase;
using ui::VarnelDispositionRequest;
using ui::VarnelRunningSession;
using ui::VarnelSingleDisposition;

// The workspace close's answer: stay, or go on (the close then discards the buffers and stops the
// processes).
VARNEL_ENUM(WorkspaceDispositionDecision, cancel, proceed)

} // namespace varnel::editor_app
