#pragma once
// The editors' document source (what the language client reads) with the one thing the quick fixes
// need beyond it: the version last sent to the language server for a document.

#include "core/contract/text_document_source.h"

#include <optional>

namespace varnel::language_app {

class EditorDocumentSource : public core::TextDocumentSource {
    Q_OBJECT
public:
    using core::TextDocumentSource::TextDocumentSource;

    // The version last pushed for the path key, or none when nothing was pushed yet.
    virtual std::optional<qint64> versionOf(const QString& pathKey) const = 0;
};

} // namespace varnel::language_app
