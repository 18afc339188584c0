#pragma once
// The editors' open documents by path key, as the quick fixes use them. `changed` fires whenever the
// set of open documents changes and whenever any open document notifies.

#include "language_app/problems/editor_document.h"

#include <QObject>
#include <memory>

namespace varnel::language_app {

class DocumentBufferRegistry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The open document for the path key, or null.
    virtual std::shared_ptr<EditorDocument> find(const QString& pathKey) const = 0;

signals:
    void changed();
};

} // namespace varnel::language_app
