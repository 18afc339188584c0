#pragma once
// Custom orders of the explorer tree's folders, per workspace root, kept in the preferences. A folder
// that was never reordered keeps the scanner's order; once a user drags or drops into it, its whole
// displayed list is recorded so later loads show the same order.

#include "core/contract/preferences_store.h"
#include "ui/file_tree/varnel_tree_node.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

namespace varnel::search_app {

enum class TreeOrderPosition { before, after, first };

// Folder key ("" for the root) to the relative paths of its entries, in display order. Members keep
// the order they were first added in, because the stored document lists them that way.
using TreeOrder = QList<std::pair<QString, QStringList>>;

class TreeOrderStore {
public:
    static constexpr const char* keyPrefix = "varnel.tree-order.v1:";

    // Fails when the root cannot be resolved or the preferences fail; a malformed stored value is an
    // empty order.
    static QCoro::Task<std::shared_ptr<TreeOrderStore>> open(std::shared_ptr<core::PreferencesStore> preferences,
                                                             QString workspaceDirectory);

    const QString& key() const { return key_; }
    const TreeOrder& order() const { return order_; }

    QList<ui::VarnelTreeNode> arrange(const QString& folderKey, const QList<ui::VarnelTreeNode>& nodes) const;
    QCoro::Task<bool> insertFiles(QString anchorPath, QString folderKey, QStringList newPaths,
                                  TreeOrderPosition position, QList<ui::VarnelTreeNode> folderNodes);
    QCoro::Task<bool> place(QString anchorPath, QList<ui::VarnelTreeNode> targetNodes, QString targetFolder,
                            QString newPath, TreeOrderPosition position, QString oldPath,
                            QList<ui::VarnelTreeNode> sourceNodes);
    QCoro::Task<bool> followRename(QString oldPath, QString newPath);

    static std::optional<qsizetype> insertionIndex(const QStringList& order, const QString& anchorPath,
                                                   TreeOrderPosition position);
    static QString parentOf(const QString& path);
    static QString remap(const QString& path, const QString& oldPath, const QString& newPath);
    // Members whose value is not a list of texts are left out; anything but a JSON object is empty.
    static TreeOrder decode(const QString& text);
    static QString encode(const TreeOrder& order);

private:
    TreeOrderStore(std::shared_ptr<core::PreferencesStore> preferences, QString key, TreeOrder order);
    QStringList pathsOf(const QString& folderKey, const QList<ui::VarnelTreeNode>& nodes) const;
    // Replaces the order in memory only once the preferences confirmed the write.
    QCoro::Task<bool> commit(TreeOrder next);

    std::shared_ptr<core::PreferencesStore> preferences_;
    QString key_;
    TreeOrder order_;
};

// Sets a member, keeping its place, or appends it.
void setMember(TreeOrder& order, const QString& folderKey, QStringList paths);
const QStringList* findMember(const TreeOrder& order, const QString& folderKey);

} // namespace varnel::search_app
