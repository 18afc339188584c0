#pragma once
// The documents tab: the page's documents in section order, the current one (the selection when it
// is among them, else the first) in the reading layout of the document view, with the change
// watcher's changed sources and time of the last organisation.

#include "base/iso_time.h"
#include "renewal_app/knowledge/documents/knowledge_document.h"
#include "renewal_app/knowledge/views/knowledge_document_view_model.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::renewal_app {

class KnowledgeDocumentChanges;

class KnowledgeDocumentsPaneModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // One map per document in the pane's order: path, title and current.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY changed)
    Q_PROPERTY(varnel::renewal_app::KnowledgeDocumentViewModel* documentView READ documentView CONSTANT)

public:
    explicit KnowledgeDocumentsPaneModel(QObject* parent = nullptr);

    void setDocuments(const QList<KnowledgeDocument>& documents);
    void setSelected(const std::optional<KnowledgeDocument>& selected);
    // The page's watcher, or none; not owned.
    void setChanges(KnowledgeDocumentChanges* changes);
    // The current time; the system's by default.
    void setNow(std::function<Timestamp()> now) { now_ = std::move(now); refresh(); }
    void setOnSelect(std::function<void(const KnowledgeDocument&)> onSelect) { onSelect_ = std::move(onSelect); }
    void setOnClose(std::function<void()> onClose);
    void setOnReorganize(std::function<void()> onReorganize);

    bool empty() const { return documents_.isEmpty(); }
    QVariantList entries() const;
    QString currentPath() const { return current_ ? current_->path : QString(); }
    KnowledgeDocumentViewModel* documentView() { return &view_; }

    Q_INVOKABLE static bool usesNavigation(double width, double textScale);
    // The first document of that path.
    Q_INVOKABLE void select(const QString& path);

signals:
    void changed();

private:
    void refresh();

    QList<KnowledgeDocument> documents_;
    QList<KnowledgeDocument> ordered_;
    std::optional<KnowledgeDocument> selected_;
    std::optional<KnowledgeDocument> current_;
    QPointer<KnowledgeDocumentChanges> changes_;
    std::function<Timestamp()> now_ = nowTimestamp;
    std::function<void(const KnowledgeDocument&)> onSelect_;
    KnowledgeDocumentViewModel view_;
};

} // namespace varnel::renewal_app
