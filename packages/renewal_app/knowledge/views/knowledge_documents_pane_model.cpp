/*
 * Picks the current document from the list and the selection and feeds it, with the change
 * watcher's data, to one embedded document view model. Changes of documents, selection, watcher
 * and clock all end in refresh(), so the derived state is made in one place. A choice made through
 * select() only calls out; the current document moves once the owner calls setSelected().
 */
#include "renewal_app/knowledge/views/knowledge_documents_pane_model.h"

#include "renewal_app/knowledge/documents/knowledge_document_changes.h"
#include "renewal_app/knowledge/views/knowledge_pane_rules.h"

#include <QVariantMap>

namespace varnel::renewal_app {

KnowledgeDocumentsPaneModel::KnowledgeDocumentsPaneModel(QObject* parent) : QObject(parent)
{
    view_.setReading(true);
}

void KnowledgeDocumentsPaneModel::setDocuments(const QList<KnowledgeDocument>& documents)
{
    // The given order serves for picking the current document and for select(); the sorted copy
    // serves only entries().
    documents_ = documents;
    ordered_ = knowledgeDocumentOrder(documents);
    refresh();
}

void KnowledgeDocumentsPaneModel::setSelected(const std::optional<KnowledgeDocument>& selected)
{
    selected_ = selected;
    refresh();
}

void KnowledgeDocumentsPaneModel::setChanges(KnowledgeDocumentChanges* changes)
{
    // Without this a replaced watcher would go on refreshing the pane. The pointer reads null once
    // the watcher is destroyed.
    if (changes_)
        disconnect(changes_, nullptr, this, nullptr);
    changes_ = changes;
    if (changes_)
        connect(changes_, &KnowledgeDocumentChanges::changed, this, &KnowledgeDocumentsPaneModel::refresh);
    refresh();
}

void KnowledgeDocumentsPaneModel::setOnClose(std::function<void()> onClose) { view_.setOnClose(std::move(onClose)); }

void KnowledgeDocumentsPaneModel::setOnReorganize(std::function<void()> onReorganize)
{
    view_.setOnReorganize(std::move(onReorganize));
}

QVariantList KnowledgeDocumentsPaneModel::entries() const
{
    QVariantList out;
    for (const KnowledgeDocument& document : ordered_)
        out.append(QVariantMap{{QStringLiteral("path"), document.path},
                               {QStringLiteral("title"), document.title},
                               {QStringLiteral("current"), current_ && current_->path == document.path}});
    return out;
}

bool KnowledgeDocumentsPaneModel::usesNavigation(double width, double textScale)
{
    return knowledgeDocumentsUseNavigation(width, textScale);
}

void KnowledgeDocumentsPaneModel::select(const QString& path)
{
    for (const KnowledgeDocument& document : std::as_const(documents_))
        if (document.path == path) {
            if (onSelect_)
                onSelect_(document);
            // With two documents of the same path the callback runs once, for the earlier one in
            // the given order.
            return;
        }
}

void KnowledgeDocumentsPaneModel::refresh()
{
    current_ = knowledgeCurrentDocument(documents_, selected_);
    // With no current document the view model keeps what it had, while currentPath() turns empty.
    if (current_) {
        view_.setDocument(*current_);
        view_.setChangedSources(changes_ ? changes_->sourcesFor(current_->path) : QStringList{});
        view_.setOrganizedAt(changes_ ? changes_->organizedAt() : std::nullopt);
        view_.setNow(changes_ ? std::optional(now_()) : std::nullopt);
    }
    emit changed();
}

} // namespace varnel::renewal_app
