#pragma once
// The web editor's language id of a file, from its name alone: the page colours by it and nothing else.

#include <QString>

namespace varnel::editor {

QString varnelMonacoLanguageOf(const QString& path);

} // namespace varnel::editor
