/*
 * Keeps the display order of each folder as a list of paths, merges it with the nodes found on
 * disk, and saves it as one JSON text under a key made from the resolved root. open() reads and
 * decodes that text once; from then on order_ is the working copy. Each edit builds a complete new
 * order beside order_ and hands it to commit(), which writes first and swaps afterwards. An edit
 * that is refused or not written therefore leaves the order in memory as it was.
 */
#include "search_app/tree_order/tree_order_store.h"

#include "base/posix_file.h"

#include <QHash>
#include <QSet>
#include <nlohmann/json.hpp>

namespace varnel::search_app {

// The whole list is replaced, not merged. Reusing an existing entry keeps folder keys unique,
// which findMember() relies on when it stops at the first match.
void setMember(TreeOrder& order, const QString& folderKey, QStringList paths)
{
    for (auto& member : order) {
        if (member.first == folderKey) {
            member.second = std::move(paths);
            return;
        }
    }
    order.append({folderKey, std::move(paths)});
}

// The pointer leads into the given order and holds only until that order changes. Null means no
// list was recorded, which is not the same as an empty list.
const QStringList* findMember(const TreeOrder& order, const QString& folderKey)
{
    for (const auto& member : order) {
        if (member.first == folderKey)
            return &member.second;
    }
    return nullptr;
}

TreeOrderStore::TreeOrderStore(std::shared_ptr<core::PreferencesStore> preferences, QString key, TreeOrder order)
    : preferences_(std::move(preferences)), key_(std::move(key)), order_(std::move(order))
{
}

QCoro::Task<std::shared_ptr<TreeOrderStore>> TreeOrderStore::open(std::shared_ptr<core::PreferencesStore> preferences,
                                                                  QString workspaceDirectory)
{
    // Two links to one folder must share one order, so the key names the folder itself.
    const QString key = QString::fromLatin1(keyPrefix) + posix::realPath(workspaceDirectory);
    const auto stored = preferences->getString(key);
    TreeOrder order = stored ? decode(*stored) : TreeOrder{};
    // The constructor is private, so std::make_shared could not call it.
    co_return std::shared_ptr<TreeOrderStore>(new TreeOrderStore(std::move(preferences), key, std::move(order)));
}

TreeOrder TreeOrderStore::decode(const QString& text)
{
    TreeOrder order;
    // The false argument turns exceptions off: broken text comes back as a discarded value.
    // ordered_json keeps the members in document order, where the plain json type would sort them
    // by key.
    const auto document = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return order;
    for (const auto& [name, value] : document.items()) {
        if (!value.is_array())
            continue;
        QStringList paths;
        bool allTexts = true;
        for (const auto& element : value) {
            if (!element.is_string()) {
                // One element that is not text drops the whole member, so a list is never taken
                // over in part.
                allTexts = false;
                break;
            }
            paths.append(QString::fromStdString(element.get<std::string>()));
        }
        if (allTexts)
            setMember(order, QString::fromStdString(name), std::move(paths));
    }
    return order;
}

QString TreeOrderStore::encode(const TreeOrder& order)
{
    auto document = nlohmann::ordered_json::object();
    for (const auto& [folderKey, paths] : order) {
        auto list = nlohmann::ordered_json::array();
        for (const auto& path : paths)
            list.push_back(path.toStdString());
        document[folderKey.toStdString()] = std::move(list);
    }
    return QString::fromStdString(document.dump());
}

QList<ui::VarnelTreeNode> TreeOrderStore::arrange(const QString& folderKey,
                                                  const QList<ui::VarnelTreeNode>& nodes) const
{
    const QStringList* stored = findMember(order_, folderKey);
    if (!stored)
        return nodes;
    // Maps each path to its position, so that a stored path finds its node without a scan of the
    // folder.
    QHash<QString, qsizetype> byPath;
    for (qsizetype i = 0; i < nodes.size(); ++i)
        byPath.insert(nodes.at(i).path, i);
    QList<ui::VarnelTreeNode> result;
    QSet<QString> taken;
    for (const auto& path : *stored) {
        const auto it = byPath.constFind(path);
        // Skips stored paths that have no node any more and repeats of a path already placed.
        if (it == byPath.constEnd() || taken.contains(path))
            continue;
        taken.insert(path);
        result.append(nodes.at(*it));
    }
    // Nodes the stored list does not name go last, in the order they were given: stored b, a with
    // nodes a, b, c gives b, a, c.
    for (const auto& node : nodes) {
        if (!taken.contains(node.path))
            result.append(node);
    }
    return result;
}

// Edits start from this displayed order rather than the raw stored list, so stale paths drop out
// and new entries are recorded as well.
QStringList TreeOrderStore::pathsOf(const QString& folderKey, const QList<ui::VarnelTreeNode>& nodes) const
{
    QStringList paths;
    for (const auto& node : arrange(folderKey, nodes))
        paths.append(node.path);
    return paths;
}

std::optional<qsizetype> TreeOrderStore::insertionIndex(const QStringList& order, const QString& anchorPath,
                                                        TreeOrderPosition position)
{
    if (position == TreeOrderPosition::first)
        return 0;
    // For the list a, b and the anchor b, before gives 1 and after gives 2, which is the end of
    // the list and still a valid insertion point.
    const qsizetype index = order.indexOf(anchorPath);
    if (index < 0)
        return std::nullopt;
    return position == TreeOrderPosition::after ? index + 1 : index;
}

QString TreeOrderStore::parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    // POSIX dirname: "/x" is "/", and trailing slashes of the directory part go.
    QString directory = path.left(slash);
    // "lib//x" is cut to "lib/" and then to "lib". The size check leaves a lone "/" standing.
    while (directory.size() > 1 && directory.endsWith(u'/'))
        directory.chop(1);
    return directory.isEmpty() ? QStringLiteral("/") : directory;
}

QString TreeOrderStore::remap(const QString& path, const QString& oldPath, const QString& newPath)
{
    if (path == oldPath)
        return newPath;
    // The added slash limits the match to whole segments. mid() keeps that slash, so "lib/a/x.txt"
    // becomes "lib/b" followed by "/x.txt".
    if (path.startsWith(oldPath + u'/'))
        return newPath + path.mid(oldPath.size());
    return path;
}

// Every edit that changes something ends here. The store must live until the task is done, because
// order_ is assigned after the wait.
QCoro::Task<bool> TreeOrderStore::commit(TreeOrder next)
{
    const bool written = co_await preferences_->setString(key_, encode(next));
    if (written)
        order_ = std::move(next);
    co_return written;
}

QCoro::Task<bool> TreeOrderStore::insertFiles(QString anchorPath, QString folderKey, QStringList newPaths,
                                              TreeOrderPosition position, QList<ui::VarnelTreeNode> folderNodes)
{
    if (newPaths.isEmpty())
        co_return true;
    QStringList order = pathsOf(folderKey, folderNodes);
    const QSet<QString> added(newPaths.cbegin(), newPaths.cend());
    // The folder's nodes may already include the new files. They go out before the index is taken,
    // or they would appear twice and shift the position; an anchor that is itself among them is
    // then not found.
    order.removeIf([&](const QString& path) { return added.contains(path); });
    const auto index = insertionIndex(order, anchorPath, position);
    if (!index)
        co_return false;
    // Adding i keeps the given sequence: two files inserted at index 1 land at 1 and 2.
    for (qsizetype i = 0; i < newPaths.size(); ++i)
        order.insert(*index + i, newPaths.at(i));
    TreeOrder next = order_;
    setMember(next, folderKey, std::move(order));
    co_return co_await commit(std::move(next));
}

// Moves one entry, within a folder or into another, and carries along the recorded orders of
// everything below it. The index is taken after the entry has left its list, so moving a after c
// in a, b, c counts in b, c and gives 2.
QCoro::Task<bool> TreeOrderStore::place(QString anchorPath, QList<ui::VarnelTreeNode> targetNodes, QString targetFolder,
                                        QString newPath, TreeOrderPosition position, QString oldPath,
                                        QList<ui::VarnelTreeNode> sourceNodes)
{
    const QString sourceFolder = parentOf(oldPath);
    QStringList sourceOrder = pathsOf(sourceFolder, sourceNodes);
    sourceOrder.removeAll(oldPath);
    const bool sameFolder = targetFolder == sourceFolder;
    // Within one folder the target list starts from the source list without the entry, and
    // targetNodes is not read.
    QStringList targetOrder = sameFolder ? sourceOrder : pathsOf(targetFolder, targetNodes);
    if (!sameFolder) {
        targetOrder.removeAll(oldPath);
        // The target nodes may already show the entry under its new path, which would list it
        // twice after the insert.
        targetOrder.removeAll(newPath);
    }
    const auto index = insertionIndex(targetOrder, anchorPath, position);
    if (!index)
        co_return false;
    targetOrder.insert(*index, newPath);
    // Both setMember() calls at the end then use the same key, so they must carry the same list.
    if (sameFolder)
        sourceOrder = targetOrder;

    // A moved directory can appear as a folder key, as a prefix of deeper keys and inside lists,
    // so every key and path is remapped.
    TreeOrder next;
    for (const auto& [folderKey, paths] : order_) {
        QStringList moved;
        moved.reserve(paths.size());
        for (const auto& path : paths)
            moved.append(remap(path, oldPath, newPath));
        setMember(next, remap(folderKey, oldPath, newPath), std::move(moved));
    }
    // These follow the remapping, which leaves the moved entry, under its new path, in the old
    // folder's list; the lists worked out above replace that. Folders without a member yet are
    // appended, source before target.
    setMember(next, sourceFolder, std::move(sourceOrder));
    setMember(next, targetFolder, std::move(targetOrder));
    co_return co_await commit(std::move(next));
}

QCoro::Task<bool> TreeOrderStore::followRename(QString oldPath, QString newPath)
{
    TreeOrder next;
    bool changed = false;
    for (const auto& [folderKey, paths] : order_) {
        QStringList renamed;
        renamed.reserve(paths.size());
        for (const auto& path : paths)
            renamed.append(remap(path, oldPath, newPath));
        const QString key = remap(folderKey, oldPath, newPath);
        // Either a renamed key or a renamed path counts. When neither occurs, the call reports
        // success without writing to the preferences.
        changed = changed || key != folderKey || renamed != paths;
        setMember(next, key, std::move(renamed));
    }
    if (!changed)
        co_return true;
    co_return co_await commit(std::move(next));
}

} // namespace varnel::search_app
