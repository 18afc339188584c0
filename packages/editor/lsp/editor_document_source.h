#pragma once
// The open documents of a registry as the language client reads them: a snapshot of each on demand,
// `changes` with a new version whenever a document opens or its settled text changes, and
// `closedDocuments` when one leaves the registry. Documents notify only when their buffer changes,
// so typing reaches the language server once per settling; a change of the disk hash or the external
// mark that leaves the text's hash alone is not pushed. A document opened again starts at version 1.

#include "core/contract/text_document_source.h"
#include "editor/buffer/document_buffer_registry.h"

#include <QHash>
#include <functional>
#include <optional>

namespace varnel::editor {

class EditorDocumentSource : public core::TextDocumentSource {
    Q_OBJECT
public:
    // `uriOf` gives a path key's document URI. The registry must outlive the source or be disposed
    // with it.
    EditorDocumentSource(DocumentBufferRegistry& registry, std::function<QString(const QString&)> uriOf,
                         QObject* parent = nullptr);
    ~EditorDocumentSource() override;

    // In opening order, each at its last pushed version.
    QList<core::TextDocumentSnapshot> openDocuments() const override;
    // The version last pushed for the path key, or none.
    std::optional<qint64> versionOf(const QString& pathKey) const;
    // Stops following the registry and its documents; nothing is emitted afterwards.
    void dispose();

private:
    struct Tracked {
        std::weak_ptr<EditorDocument> document;
        QMetaObject::Connection listener;
        qint64 version = 0;
        QString hash;
    };

    void syncOpenSet();
    void push(const std::shared_ptr<EditorDocument>& document, const QString& pathKey);
    static QString hashOf(const EditorDocument& document);
    void onDocumentChanged(const QString& pathKey);

    DocumentBufferRegistry& registry_;
    std::function<QString(const QString&)> uriOf_;
    QMetaObject::Connection registryListener_;
    QHash<QString, Tracked> tracked_;
    bool disposed_ = false;
};

} // namespace varnel::editor
