#pragma once
// The open documents of one workspace by path key, in opening order; the one source of truth about
// open files. It owns its documents (shared, so one still held elsewhere is seen disposed once
// released) and fires `changed` once per document added or removed, once per `releaseAll`, and
// whenever one of its documents notifies.

#include "base/clock.h"
#include "editor/buffer/editor_document.h"

#include <QList>
#include <QObject>
#include <memory>

namespace varnel::editor {

class DocumentBufferRegistry : public QObject {
    Q_OBJECT
public:
    // `timers` drives the documents' settling and must outlive the registry.
    explicit DocumentBufferRegistry(varnel::TimerSource& timers = varnel::RealTimerSource::instance(),
                                    QObject* parent = nullptr);
    ~DocumentBufferRegistry() override;

    // The document under `pathKey`; an open key gives its document unchanged (the other arguments are
    // ignored) and notifies nothing.
    std::shared_ptr<EditorDocument> open(const QString& diskHash, const QString& displayName,
                                         const QString& languageId, const QString& pathKey, const QString& text);
    std::shared_ptr<EditorDocument> find(const QString& pathKey) const;
    bool isOpen(const QString& pathKey) const { return find(pathKey) != nullptr; }
    QList<QString> openPathKeys() const;
    // The settled state: an edit that has not settled yet is not counted.
    QList<QString> dirtyPathKeys() const;
    QList<core::DocumentBuffer> buffers() const;

    // Disposes and drops the document. A dirty one stays unless `discardEdits`:
    // DirtyDocumentDiscardedError. An unknown key does nothing.
    void release(const QString& pathKey, bool discardEdits);
    // Drops every document without a dirty check.
    void releaseAll();
    void dispose();

signals:
    void changed();

private:
    varnel::TimerSource& timers_;
    QList<std::shared_ptr<EditorDocument>> documents_;
    bool disposed_ = false;
};

} // namespace varnel::editor
