#pragma once
// How the source view colours a file: the highlighting chosen by the file's extension, the view's own
// colours of code, and the code surface's style made of both.

#include "editor/theme/varnel_editor_theme.h"
#include "editor/theme/varnel_highlight_modes.h"
#include "editor/theme/varnel_syntax_scheme.h"

#include <QString>

namespace varnel::customer_app {

// The lower-case text after the path's last "." picks the grammar of the few languages an app's
// sources are mostly written in; any other file gets the editors' modes for its name (maybe none).
editor::VarnelHighlightModes customerSourceSyntax(const QString& path);
const editor::VarnelSyntaxScheme& customerSourceSyntaxScheme();
// 13 px mono text in 21 px lines on a clear background, so the selection band drawn under the
// surface shows through; no highlighting when `modes` is empty.
editor::VarnelEditorStyle customerSourceEditorStyle(const editor::VarnelHighlightModes& modes);

} // namespace varnel::customer_app
