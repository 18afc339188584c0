#pragma once
// Turns one code action into an LspQuickFix. Only text edits to the problem's own document are
// applied by the program; anything else the protocol allows (other files, file operations, commands,
// annotated edits) becomes a disabled fix with the reason. Malformed protocol values raise
// FormatError.

#include "base/json.h"
#include "lsp/client/lsp_quick_fix.h"

namespace varnel::lsp {

class LspQuickFixDecoder {
public:
    // `uri`: the URI string of the problem's document, compared exactly.
    static LspQuickFix decode(const varnel::Json& action, const QString& uri);
};

} // namespace varnel::lsp
