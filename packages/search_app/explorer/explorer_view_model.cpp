/*
 * Keeps the values the workbench sets and derives from them what the explorer's view shows. A
 * setter stores its value and emits the one `changed` signal that the notifying properties share,
 * so QML reads them again together. The find text and the file index also go through `rank()`
 * before the signal, so that `results_` fits both when it is read. User actions run the other way:
 * the invokables check or parse their argument and call a callback, and apart from the find text
 * nothing is stored until the workbench sets it.
 */
#include "search_app/explorer/explorer_view_model.h"

#include "ui/file_tree/varnel_file_tree_state.h"
#include "ui/file_tree/varnel_file_tree_style.h"

#include <QDir>
#include <QVariantMap>

namespace varnel::search_app {

ExplorerViewModel::ExplorerViewModel(QObject* parent) : QObject(parent) {}

void ExplorerViewModel::setCallbacks(ExplorerCallbacks callbacks)
{
    // The can... properties test these functions for being set, so replacing them has to emit
    // `changed` as well.
    callbacks_ = std::move(callbacks);
    emit changed();
}

void ExplorerViewModel::setMode(ExplorerFindMode mode)
{
    mode_ = mode;
    emit changed();
}

void ExplorerViewModel::setFindText(const QString& text)
{
    // Also ends the echo of an edit: when the workbench answers `findChanged` by setting the same
    // text, nothing is ranked or signalled twice.
    if (findText_ == text)
        return;
    findText_ = text;
    rank();
    emit changed();
}

void ExplorerViewModel::setWorkspaceDirectory(std::optional<QString> directory)
{
    workspace_ = std::move(directory);
    emit changed();
}

// No value means the index is not there yet and `nameResultsKind` gives "reading"; an empty list
// makes a real index without matches and gives "none".
void ExplorerViewModel::setFileIndex(std::optional<QStringList> paths)
{
    // `emplace` builds a new index instead of changing the old one, whose kept matches are
    // positions in the old path list.
    if (paths)
        index_.emplace(std::move(*paths));
    else
        index_.reset();
    rank();
    emit changed();
}

void ExplorerViewModel::setTreeReady(bool ready)
{
    treeReady_ = ready;
    emit changed();
}

void ExplorerViewModel::setTreeError(std::optional<QString> error)
{
    treeError_ = std::move(error);
    emit changed();
}

void ExplorerViewModel::setNotice(std::optional<QString> text, bool isError)
{
    notice_ = std::move(text);
    noticeIsError_ = isError;
    emit changed();
}

void ExplorerViewModel::setBusy(bool busy)
{
    busy_ = busy;
    emit changed();
}

void ExplorerViewModel::setIgnoreFallback(bool fallback)
{
    ignoreFallback_ = fallback;
    emit changed();
}

void ExplorerViewModel::setSelectedPath(std::optional<QString> path)
{
    selected_ = std::move(path);
    emit changed();
}

// `find` changes the index's kept query and matches, so it runs here on a change and the const
// getters read the stored `results_`.
void ExplorerViewModel::rank()
{
    results_ = index_ ? index_->find(findText_) : FileNameResults{};
}

QString ExplorerViewModel::workspaceName() const
{
    return workspace_ ? QDir(*workspace_).dirName() : QString();
}

QString ExplorerViewModel::bodyKind() const
{
    // Content mode wins over the find text. In name mode, text of spaces only still shows the
    // tree.
    if (mode_ == ExplorerFindMode::content)
        return QStringLiteral("content");
    return findText_.trimmed().isEmpty() ? QStringLiteral("tree") : QStringLiteral("nameResults");
}

QString ExplorerViewModel::treeKind() const
{
    // Readiness wins: an error set while the tree is ready does not replace it.
    if (treeReady_)
        return QStringLiteral("tree");
    return treeError_ ? QStringLiteral("error") : QStringLiteral("preparing");
}

QString ExplorerViewModel::nameResultsKind() const
{
    if (!index_)
        return QStringLiteral("reading");
    return results_.paths.isEmpty() ? QStringLiteral("none") : QStringLiteral("results");
}

QVariantList ExplorerViewModel::nameResults() const
{
    QVariantList rows;
    rows.reserve(results_.paths.size());
    for (const auto& path : results_.paths) {
        // "src/ui/a.cpp" splits into name "a.cpp" and folder "src/ui"; "a.cpp" has no slash, so
        // the whole path is the name.
        const qsizetype slash = path.lastIndexOf(u'/');
        rows.append(QVariantMap{{QStringLiteral("path"), path},
                                {QStringLiteral("name"), slash < 0 ? path : path.mid(slash + 1)},
                                {QStringLiteral("folder"), slash < 0 ? QString() : path.left(slash)},
                                {QStringLiteral("key"), QStringLiteral("varnel.explorer.name_result.") + path}});
    }
    return rows;
}

QVariantList ExplorerViewModel::tabEntries() const
{
    QVariantList entries;
    // `explore` is left out. The enum name stored under `tab` is the string `selectTab` parses
    // back.
    for (const auto tab : {NavigationTab::sourceControl, NavigationTab::tasks}) {
        const auto info = navigationTabInfo(tab);
        entries.append(QVariantMap{{QStringLiteral("tab"), enumName(tab)},
                                   {QStringLiteral("label"), info.label},
                                   {QStringLiteral("icon"), info.icon}});
    }
    return entries;
}

bool ExplorerViewModel::findBlockShown(bool focused) const
{
    return mode_ == ExplorerFindMode::content || !findText_.isEmpty() || focused;
}

void ExplorerViewModel::editFind(const QString& text)
{
    // Stored before the callback runs, so code called from there already sees the new text and its
    // ranking.
    setFindText(text);
    if (callbacks_.findChanged)
        callbacks_.findChanged(text);
}

void ExplorerViewModel::submitFind()
{
    // Ranking goes on in content mode too, so `results_` may hold matches there; the mode check
    // keeps Enter from opening one.
    if (mode_ != ExplorerFindMode::name || results_.paths.isEmpty())
        return;
    selectResult(results_.paths.first());
}

// A string that names no mode is ignored. `mode_` stays as it is until the workbench calls
// `setMode`.
void ExplorerViewModel::chooseMode(const QString& mode)
{
    const auto chosen = parseEnum<ExplorerFindMode>(mode);
    if (chosen && callbacks_.switchMode)
        callbacks_.switchMode(*chosen);
}

void ExplorerViewModel::selectResult(const QString& path)
{
    if (!callbacks_.selectNode)
        return;
    // Only the path and the kind are filled in; the node's other fields keep their defaults.
    ui::VarnelTreeNode node;
    node.path = path;
    node.kind = ui::VarnelNodeKind::file;
    callbacks_.selectNode(node);
}

void ExplorerViewModel::openFolder()
{
    if (callbacks_.openFolder)
        callbacks_.openFolder();
}

void ExplorerViewModel::retry()
{
    if (callbacks_.retry)
        callbacks_.retry();
}

void ExplorerViewModel::collapseAll()
{
    if (callbacks_.collapseAll)
        callbacks_.collapseAll();
}

void ExplorerViewModel::refresh()
{
    if (callbacks_.refresh)
        callbacks_.refresh();
}

void ExplorerViewModel::pickFiles()
{
    // Covers both an unset callback, which would throw when called, and the busy state.
    if (canPickFiles())
        callbacks_.pickFiles();
}

void ExplorerViewModel::selectTab(const QString& tab)
{
    const auto chosen = parseEnum<NavigationTab>(tab);
    if (chosen && callbacks_.selectTab)
        callbacks_.selectTab(*chosen);
}

void ExplorerViewModel::lookAsExplorer(QObject* fileTreeState) const
{
    // The cast gives null for a null pointer or an object of another type, and the call then does
    // nothing.
    if (auto* state = qobject_cast<ui::VarnelFileTreeState*>(fileTreeState))
        state->setStyle(ui::varnelExplorerTreeStyle());
}

} // namespace varnel::search_app
