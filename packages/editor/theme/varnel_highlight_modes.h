#pragma once
// Which highlighting grammar colours a language: one grammar per language id that has one ("html"
// and "xml" share the XML grammar); "plaintext" and unknown ids have none. The grammars themselves
// belong to the highlighting engine; these are their names.

#include "base/enum_text.h"

#include <QMap>
#include <QString>

namespace varnel::editor {

VARNEL_ENUM(VarnelHighlightGrammar, dart, javascript, typescript, json, xml, css, python, bash, dockerfile, sql, yaml,
            markdown)

// Language id → grammar: one entry, or empty when the language is not highlighted.
using VarnelHighlightModes = QMap<QString, VarnelHighlightGrammar>;

VarnelHighlightModes varnelHighlightModesOf(const QString& languageId);
VarnelHighlightModes varnelHighlightModesForFile(const QString& fileName);

} // namespace varnel::editor
