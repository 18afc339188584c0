/*
 * Keeps at most one open document per path key and shares it with callers. Each document's changed
 * signal is passed on as the registry's own, which also fires when documents are opened or
 * released. Every way out cuts that link first and then disposes the document, so a caller still
 * holding the pointer is left with a disposed one.
 */
#include "editor/buffer/document_buffer_registry.h"

#include "core/entity/dirty_document_discarded_error.h"

namespace varnel::editor {

// The timer source is kept by reference and handed to each document, so it must outlive the
// registry.
DocumentBufferRegistry::DocumentBufferRegistry(varnel::TimerSource& timers, QObject* parent)
    : QObject(parent), timers_(timers)
{
}

DocumentBufferRegistry::~DocumentBufferRegistry()
{
    // Snapshots may still hold documents; they must see them disposed, not live and unowned.
    for (const std::shared_ptr<EditorDocument>& document : std::as_const(documents_)) {
        // Cut before disposing, so nothing a document emits on the way reaches a registry being
        // destroyed.
        disconnect(document.get(), nullptr, this, nullptr);
        document->dispose();
    }
}

std::shared_ptr<EditorDocument> DocumentBufferRegistry::open(const QString& diskHash, const QString& displayName,
                                                             const QString& languageId, const QString& pathKey,
                                                             const QString& text)
{
    // The first opening wins: for a key already open, the new hash, name, language and text are
    // ignored and no signal is sent.
    if (std::shared_ptr<EditorDocument> open = find(pathKey))
        return open;
    auto document = std::make_shared<EditorDocument>(diskHash, displayName, languageId, pathKey, text, timers_);
    connect(document.get(), &EditorDocument::changed, this, &DocumentBufferRegistry::changed);
    documents_.append(document);
    // Sent after the append, so a listener that looks the document up finds it.
    Q_EMIT changed();
    return document;
}

std::shared_ptr<EditorDocument> DocumentBufferRegistry::find(const QString& pathKey) const
{
    for (const std::shared_ptr<EditorDocument>& document : documents_)
        if (document->pathKey() == pathKey)
            return document;
    return nullptr;
}

QList<QString> DocumentBufferRegistry::openPathKeys() const
{
    QList<QString> keys;
    for (const std::shared_ptr<EditorDocument>& document : documents_)
        keys.append(document->pathKey());
    return keys;
}

QList<QString> DocumentBufferRegistry::dirtyPathKeys() const
{
    QList<QString> keys;
    for (const std::shared_ptr<EditorDocument>& document : documents_)
        if (document->buffer().isDirty())
            keys.append(document->pathKey());
    return keys;
}

QList<core::DocumentBuffer> DocumentBufferRegistry::buffers() const
{
    QList<core::DocumentBuffer> buffers;
    for (const std::shared_ptr<EditorDocument>& document : documents_)
        buffers.append(document->buffer());
    return buffers;
}

void DocumentBufferRegistry::release(const QString& pathKey, bool discardEdits)
{
    // This pointer keeps the document alive after it leaves the list. An unknown key is a quiet
    // no-op.
    const std::shared_ptr<EditorDocument> document = find(pathKey);
    if (!document)
        return;
    // Thrown before anything changes, so a refused release leaves the document open and connected.
    if (document->buffer().isDirty() && !discardEdits)
        throw core::DirtyDocumentDiscardedError(pathKey);
    documents_.removeOne(document);
    disconnect(document.get(), nullptr, this, nullptr);
    document->dispose();
    Q_EMIT changed();
}

// Drops unsaved edits without asking, unlike release.
void DocumentBufferRegistry::releaseAll()
{
    // The list is emptied first, so code that calls back while a document is disposed finds none
    // open and cannot disturb this loop.
    const QList<std::shared_ptr<EditorDocument>> released = std::exchange(documents_, {});
    for (const std::shared_ptr<EditorDocument>& document : released) {
        disconnect(document.get(), nullptr, this, nullptr);
        document->dispose();
    }
    // One signal for the whole batch, sent even when nothing was open.
    Q_EMIT changed();
}

void DocumentBufferRegistry::dispose()
{
    if (disposed_)
        return;
    // Runs before the disconnect below, so listeners still receive the final change.
    releaseAll();
    disposed_ = true;
    disconnect(this, &DocumentBufferRegistry::changed, nullptr, nullptr);
}

} // namespace varnel::editor
