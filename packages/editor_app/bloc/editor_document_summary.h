#pragma once
// What a tab strip needs of one open entry: a registered document, or without a document an image
// to preview or a failed open to explain (then exactly one of `imagePath` and `openFailure` is set).

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::editor_app {

struct EditorDocumentSummary {
    QString pathKey;
    QString displayName;
    std::optional<QString> openFailure;
    // Kept until a save succeeds.
    std::optional<QString> saveFailure;
    // Kept until a reload succeeds or the person keeps the edits.
    std::optional<QString> reloadFailure;
    // Absolute.
    std::optional<QString> imagePath;

    struct Changes {
        bool clearReloadFailure = false;
        bool clearSaveFailure = false;
        std::optional<QString> displayName;
        std::optional<QString> reloadFailure;
        std::optional<QString> saveFailure;
    };

    // Path key and image path stay; a clear flag wins over a given failure; the open failure is
    // never carried, so an entry merged with a registered document loses it.
    EditorDocumentSummary copyWith(const Changes& changes) const;

    bool operator==(const EditorDocumentSummary&) const = default;
    // "EditorDocumentSummary(a.txt, name: a.txt, openFailure: …, …)"; absent fields are left out.
    QString toString() const;
};

size_t qHash(const EditorDocumentSummary& summary, size_t seed = 0);
void PrintTo(const EditorDocumentSummary& summary, std::ostream* out);

} // namespace varnel::editor_app
