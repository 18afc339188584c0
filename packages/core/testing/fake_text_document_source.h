#pragma once
// An editor's document source for tests: documents are opened, changed and closed by hand, and each
// step emits what the editors' source would.

#include "core/contract/text_document_source.h"

#include <QList>

namespace varnel::testing {

class FakeTextDocumentSource final : public core::TextDocumentSource {
public:
    QList<core::TextDocumentSnapshot> openDocuments() const override { return documents_; }

    // Opens (version 1) or changes (next version) the document and emits the new snapshot.
    core::TextDocumentSnapshot put(const QString& uri, const QString& text, const QString& languageId = QStringLiteral("dart"));
    // Opens without telling listeners, as a document already open before anyone listened.
    void preload(const core::TextDocumentSnapshot& snapshot) { documents_.append(snapshot); }
    void close(const QString& uri);

private:
    QList<core::TextDocumentSnapshot> documents_;
};

} // namespace varnel::testing
