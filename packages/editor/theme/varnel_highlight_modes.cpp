/*
 * Looks up the highlighting grammar for a language id in one fixed table and returns it as a map
 * of at most one entry. The file-name variant first turns the name into a language id and then
 * takes the same path, so both agree on a language.
 */
#include "editor/theme/varnel_highlight_modes.h"

#include "editor/lsp/varnel_language_id.h"

#include <QHash>

namespace varnel::editor {

VarnelHighlightModes varnelHighlightModesOf(const QString& languageId)
{
    using Grammar = VarnelHighlightGrammar;
    // Built on the first call and kept for later ones. The id is the key, so two ids may share a
    // grammar.
    static const QHash<QString, Grammar> grammars{
        {QStringLiteral("dart"), Grammar::dart},         {QStringLiteral("javascript"), Grammar::javascript},
        {QStringLiteral("typescript"), Grammar::typescript}, {QStringLiteral("json"), Grammar::json},
        {QStringLiteral("html"), Grammar::xml},          {QStringLiteral("xml"), Grammar::xml},
        {QStringLiteral("css"), Grammar::css},           {QStringLiteral("python"), Grammar::python},
        {QStringLiteral("shell"), Grammar::bash},        {QStringLiteral("dockerfile"), Grammar::dockerfile},
        {QStringLiteral("sql"), Grammar::sql},           {QStringLiteral("yaml"), Grammar::yaml},
        {QStringLiteral("markdown"), Grammar::markdown},
    };
    const auto found = grammars.constFind(languageId);
    // An id outside the table gives an empty map, not a fallback grammar.
    if (found == grammars.cend())
        return {};
    return {{languageId, *found}};
}

VarnelHighlightModes varnelHighlightModesForFile(const QString& fileName)
{
    return varnelHighlightModesOf(varnelLanguageIdOf(fileName));
}

} // namespace varnel::editor
