// The web engine reads its schemes once, before the application object exists; the shared test main
// makes that object, so the scheme is registered while the binary's statics start.

#include "editor/webeditor/varnel_monaco_scheme.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    varnel::editor::registerVarnelMonacoScheme();
    return true;
}();

} // namespace
