/*
 * Holds the toolbar's state, and passes choices made in QML to the owner's callbacks. The
 * materials menu is derived from the documents, so it is refilled whenever either the documents or
 * the menu host is replaced.
 */
#include "renewal_app/knowledge/views/knowledge_toolbar_model.h"

#include "renewal_app/knowledge/views/knowledge_pane_rules.h"

namespace varnel::renewal_app {

void KnowledgeToolbarModel::setTitle(const QString& title)
{
    title_ = title;
    emit changed();
}

void KnowledgeToolbarModel::setDocuments(const QList<KnowledgeDocument>& documents)
{
    documents_ = documents;
    // The entries carry labels and indexes of the old list, so they are replaced before listeners
    // hear of the change.
    fillMenu();
    emit changed();
}

void KnowledgeToolbarModel::setTabs(const QStringList& tabs, int currentTab)
{
    tabs_ = tabs;
    currentTab_ = currentTab;
    emit changed();
}

void KnowledgeToolbarModel::setLoading(bool loading)
{
    loading_ = loading;
    emit changed();
}

QString KnowledgeToolbarModel::avatarText() const { return knowledgeAvatarText(title_); }

QStringList KnowledgeToolbarModel::documentTitles() const
{
    QStringList titles;
    for (const KnowledgeDocument& document : documents_)
        titles.append(document.title);
    return titles;
}

bool KnowledgeToolbarModel::oneRow(double width, double textScale) { return knowledgeToolbarOneRow(width, textScale); }

double KnowledgeToolbarModel::tabItemSize(double textScale) { return knowledgeTabItemSize(textScale); }

void KnowledgeToolbarModel::chooseTab(int index)
{
    // The index is passed on unchecked, unlike in chooseDocument; the callback receives whatever
    // QML sent.
    if (onTab_)
        onTab_(index);
}

void KnowledgeToolbarModel::chooseDocument(int index)
{
    // Menu entries hold only an index, so it is checked against the documents present at the
    // moment of choice.
    if (index >= 0 && index < documents_.size() && onDocument_)
        onDocument_(documents_[index]);
}

void KnowledgeToolbarModel::setMaterialsMenu(vexa_kit::DropdownMenuHost* host)
{
    if (materialsMenu_ == host)
        return;
    materialsMenu_ = host;
    fillMenu();
    emit changed();
}

void KnowledgeToolbarModel::fillMenu()
{
    // The host may not be set yet, or may have been destroyed; setMaterialsMenu fills a new one
    // later.
    if (!materialsMenu_)
        return;
    // The entries live in the host, which can outlast this model; the guarded pointer turns a late
    // choice into a no-op.
    const QPointer<KnowledgeToolbarModel> self(this);
    QList<vexa_kit::MenuItemRecord> items;
    for (int i = 0; i < documents_.size(); ++i)
        items.append({.label = documents_[i].title, .onSelected = [self, i] {
                          if (self)
                              self->chooseDocument(i);
                      }});
    materialsMenu_->setItems(items);
}

void KnowledgeToolbarModel::reorganize()
{
    if (onReorganize_)
        onReorganize_();
}

} // namespace varnel::renewal_app
