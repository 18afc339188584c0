/*
 * Gives tab identities their text form and their hashes, choosing by the alternative the variant
 * holds. The hashes must agree with the equality operators, so a file tab hashes its path key
 * while a tool tab leaves its tool id out. PrintTo is the function GoogleTest looks up to print a
 * value in a failed assertion.
 */
#include "editor_app/layout/editor_tab_id.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::editor_app {

EditorTabId previewToolTab() { return EditorToolTabId{QStringLiteral("preview")}; }

QString keyPart(const EditorTabId& tab)
{
    if (const auto* file = std::get_if<EditorFileTabId>(&tab))
        return QStringLiteral("file:") + file->pathKey;
    return QStringLiteral("tool:") + std::get<EditorToolTabId>(tab).toolId;
}

QString toString(const EditorTabId& tab) { return keyPart(tab); }

// The 0 here and the 1 for tool tabs mix the kind into the hash, so a file with the path key
// "preview" does not feed in the same values as a tool tab.
size_t qHash(const EditorFileTabId& tab, size_t seed) { return qHashMulti(seed, 0, tab.pathKey); }

// Equal tool tabs must hash alike whatever their tool id says.
size_t qHash(const EditorToolTabId&, size_t seed) { return qHashMulti(seed, 1, QStringLiteral("preview")); }

size_t qHash(const EditorTabId& tab, size_t seed)
{
    return std::visit([seed](const auto& id) { return qHash(id, seed); }, tab);
}

void PrintTo(const EditorTabId& tab, std::ostream* out) { *out << keyPart(tab).toStdString(); }

} // namespace varnel::editor_app
