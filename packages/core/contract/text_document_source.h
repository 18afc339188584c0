#pragma once
// The port through which the language client reads the editors' open documents: a snapshot of all of
// them on demand, and signals for every opened or changed document and every closed one. Any number
// of listeners may connect; nothing is replayed to a late one.

#include "core/entity/text_document_snapshot.h"

#include <QList>
#include <QObject>

namespace varnel::core {

class TextDocumentSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Every open text document, as it is at the time of the call.
    virtual QList<TextDocumentSnapshot> openDocuments() const = 0;

signals:
    // A fresh snapshot of a document that was opened or whose text changed.
    void changes(const varnel::core::TextDocumentSnapshot& snapshot);
    // The URI of a document that was closed.
    void closedDocuments(const QString& uri);
};

} // namespace varnel::core
