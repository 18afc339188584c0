#pragma once
// What is known about one open text document, measured by content hashes; the text itself lives in
// the editor. Dirty means the editor's text hashes differently from the bytes last read or saved.

#include "core/entity/document_external_change.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::core {

struct DocumentBuffer {
    // Workspace-relative path; the key under which the editor keeps the document.
    QString path;
    // The name shown for the document; the editor shows the path when there is none.
    std::optional<QString> label = std::nullopt;
    // Bare hex hash of the bytes last read from or saved to disk.
    QString diskHash;
    // Bare hex hash of the UTF-8 bytes of the editor's text; none until computed after a read.
    std::optional<QString> contentHash = std::nullopt;
    QString languageId;
    DocumentExternalChange externalChange = DocumentExternalChange::none;

    // The fields copyWith may replace; an absent field keeps its value (so a set contentHash cannot
    // be cleared this way).
    struct Changes {
        std::optional<QString> contentHash = std::nullopt;
        std::optional<QString> diskHash = std::nullopt;
        std::optional<DocumentExternalChange> externalChange = std::nullopt;
    };

    bool isDirty() const { return contentHash.has_value() && *contentHash != diskHash; }
    DocumentBuffer copyWith(const Changes& changes) const;
    DocumentBuffer copyWith() const { return *this; }

    bool operator==(const DocumentBuffer&) const = default;
    // "DocumentBuffer(<path>, dirty: <true|false>, external: <change name>)"
    QString toString() const;
};

size_t qHash(const DocumentBuffer& buffer, size_t seed = 0);
void PrintTo(const DocumentBuffer& buffer, std::ostream* out);

} // namespace varnel::core
