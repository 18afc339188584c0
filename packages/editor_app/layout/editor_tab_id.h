#pragma once
// What a tab of the editor area shows: a file under its path key, or a tool. A tab is only this
// identity; the same file may sit in several groups. Every tool tab equals every other, so a group
// holds at most one.

#include <QString>
#include <iosfwd>
#include <variant>

namespace varnel::editor_app {

struct EditorFileTabId {
    // The workspace-relative key the document is registered under.
    QString pathKey;

    bool operator==(const EditorFileTabId&) const = default;
};

struct EditorToolTabId {
    QString toolId;

    // The live preview is the only tool, so tool ids never tell two tool tabs apart.
    bool operator==(const EditorToolTabId&) const { return true; }
};

struct EditorTabId : std::variant<EditorFileTabId, EditorToolTabId> {
    using variant::variant;

    bool operator==(const EditorTabId& other) const
    {
        return static_cast<const variant&>(*this) == static_cast<const variant&>(other);
    }
};

// The live preview's tab, tool id "preview".
EditorTabId previewToolTab();

// "file:" + path key or "tool:" + tool id; the tab views build their automation keys from it.
QString keyPart(const EditorTabId& tab);
QString toString(const EditorTabId& tab);

size_t qHash(const EditorFileTabId& tab, size_t seed = 0);
size_t qHash(const EditorToolTabId& tab, size_t seed = 0);
size_t qHash(const EditorTabId& tab, size_t seed = 0);
void PrintTo(const EditorTabId& tab, std::ostream* out);

} // namespace varnel::editor_app
