#pragma once
// The language id of a file name: stored in the document's buffer, sent to the language server and
// used to pick a highlighting grammar. Unknown names are "plaintext".

#include <QString>

namespace varnel::editor {

QString varnelLanguageIdOf(const QString& fileName);

} // namespace varnel::editor
