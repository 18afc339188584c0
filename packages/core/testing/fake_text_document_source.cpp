/*
 * Keeps a list of open documents and emits a signal as they change or close.
 */
#include "core/testing/fake_text_document_source.h"

namespace varnel::testing {

core::TextDocumentSnapshot FakeTextDocumentSource::put(const QString& uri, const QString& text, const QString& languageId)
{
    for (auto& document : documents_) {
        if (document.uri == uri) {
            document = {uri, document.version + 1, text, languageId};
            emit changes(document);
            return document;
        }
    }
    documents_.append({uri, 1, text, languageId});
    // Copied before the emit, so the returned snapshot stays as opened even if a listener alters
    // the list.
    const core::TextDocumentSnapshot opened = documents_.last();
    emit changes(opened);
    return opened;
}

void FakeTextDocumentSource::close(const QString& uri)
{
    // Closing a URI that is not open emits nothing.
    const auto removed = documents_.removeIf([&](const core::TextDocumentSnapshot& document) { return document.uri == uri; });
    if (removed > 0)
        emit closedDocuments(uri);
}

} // namespace varnel::testing
