/*
 * Mirrors the registry's open documents in a table of versions and text hashes, and turns
 * differences into signals for the language client. A registry change leads to syncOpenSet, which
 * reports closed documents first and then tracks and pushes new ones. A change of a tracked
 * document leads to a push if its hash differs from the last one pushed. Receivers of these
 * signals may call back into this object, so state is updated before a signal goes out and checked
 * again after it.
 */
#include "editor/lsp/editor_document_source.h"

namespace varnel::editor {

EditorDocumentSource::EditorDocumentSource(DocumentBufferRegistry& registry,
                                           std::function<QString(const QString&)> uriOf, QObject* parent)
    : core::TextDocumentSource(parent), registry_(registry), uriOf_(std::move(uriOf))
{
    registryListener_ = connect(&registry_, &DocumentBufferRegistry::changed, this, &EditorDocumentSource::syncOpenSet);
    // Picks up documents that were open before this object existed.
    syncOpenSet();
}

EditorDocumentSource::~EditorDocumentSource()
{
    dispose();
}

QList<core::TextDocumentSnapshot> EditorDocumentSource::openDocuments() const
{
    QList<core::TextDocumentSnapshot> snapshots;
    for (const QString& pathKey : registry_.openPathKeys()) {
        const std::shared_ptr<EditorDocument> document = registry_.find(pathKey);
        snapshots.append({.uri = uriOf_(pathKey),
                          .version = versionOf(pathKey).value_or(1),
                          .text = document->text(),
                          .languageId = document->buffer().languageId});
    }
    return snapshots;
}

std::optional<qint64> EditorDocumentSource::versionOf(const QString& pathKey) const
{
    const auto found = tracked_.constFind(pathKey);
    if (found == tracked_.cend())
        return std::nullopt;
    return found->version;
}

void EditorDocumentSource::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    disconnect(registryListener_);
    for (const Tracked& tracked : std::as_const(tracked_))
        disconnect(tracked.listener);
    tracked_.clear();
}

void EditorDocumentSource::syncOpenSet()
{
    if (disposed_)
        return;
    const QList<QString> open = registry_.openPathKeys();
    // URIs are gathered first and signalled after the loop, because a receiver that changes the
    // table would invalidate the iterator.
    QList<QString> closed;
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        // A key whose object was replaced counts as closed and opened again.
        const std::shared_ptr<EditorDocument> document = registry_.find(it.key());
        // The weak pointer does not keep a closed document alive. The null test comes first
        // because a missing document and an expired pointer would otherwise compare equal.
        if (document && document == it->document.lock()) {
            ++it;
            continue;
        }
        disconnect(it->listener);
        closed.append(uriOf_(it.key()));
        it = tracked_.erase(it);
    }
    for (const QString& uri : std::as_const(closed)) {
        // A receiver of the previous signal may have disposed this source.
        if (disposed_)
            return;
        Q_EMIT closedDocuments(uri);
    }
    for (const QString& pathKey : open) {
        const std::shared_ptr<EditorDocument> document = registry_.find(pathKey);
        // The key list was taken before any signal, so a document may since have been released, or
        // tracked by a nested call.
        if (disposed_ || !document || tracked_.contains(pathKey))
            continue;
        // The entry is made before the push, which counts its version up from 0 to 1.
        Tracked& tracked = tracked_[pathKey];
        tracked.document = document;
        tracked.listener = connect(document.get(), &EditorDocument::changed, this,
                                   [this, pathKey] { onDocumentChanged(pathKey); });
        push(document, pathKey);
    }
}

void EditorDocumentSource::push(const std::shared_ptr<EditorDocument>& document, const QString& pathKey)
{
    if (disposed_)
        return;
    Tracked& tracked = tracked_[pathKey];
    tracked.version += 1;
    // Recorded before the signal, so a notification caused by a receiver finds the hash already up
    // to date.
    tracked.hash = hashOf(*document);
    Q_EMIT changes({.uri = uriOf_(pathKey),
                    .version = tracked.version,
                    .text = document->text(),
                    .languageId = document->buffer().languageId});
}

QString EditorDocumentSource::hashOf(const EditorDocument& document)
{
    // Uses the hash stored in the buffer when there is one and asks the document for it otherwise.
    const std::optional<QString>& settled = document.buffer().contentHash;
    return settled ? *settled : document.currentContentHash();
}

void EditorDocumentSource::onDocumentChanged(const QString& pathKey)
{
    const std::shared_ptr<EditorDocument> document = registry_.find(pathKey);
    const auto found = tracked_.constFind(pathKey);
    if (disposed_ || !document || found == tracked_.cend())
        return;
    if (hashOf(*document) != found->hash)
        push(document, pathKey);
}

} // namespace varnel::editor
