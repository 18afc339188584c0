#include "search_app/explorer/explorer_functions.h"

#include <QSet>
#include <algorithm>

namespace varnel::search_app {

QString explorerFindModeLabel(ExplorerFindMode mode)
{
    return mode == ExplorerFindMode::name ? QStringLiteral("파일 이름") : QStringLiteral("파일 내용");
}

NavigationTabInfo navigationTabInfo(NavigationTab tab)
{
    switch (tab) {
    case NavigationTab::explore:
        return {QStringLiteral("탐색기"), QStringLiteral("folder"), std::nullopt};
    case NavigationTab::sourceControl:
        return {QStringLiteral("소스 제어"), QStringLiteral("git-branch"), std::nullopt};
    case NavigationTab::tasks:
        break;
    }
    return {QStringLiteral("작업"), QStringLiteral("list-checks"), std::nullopt};
}

namespace {

QString unreadableReason(const workspace::DirectoryUnreadable& unreadable)
{
    switch (unreadable.refusal) {
    case workspace::DirectoryScanRefusal::notPermitted:
        return QStringLiteral("권한 없음");
    case workspace::DirectoryScanRefusal::notFound:
        return QStringLiteral("사라짐");
    case workspace::DirectoryScanRefusal::outsideWorkspace:
        return QStringLiteral("워크스페이스 밖");
    case workspace::DirectoryScanRefusal::ioFailure:
        break;
    }
    return unreadable.message;
}

// The POSIX directory part: "." for a path without a "/".
QString directoryOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

QList<ui::VarnelTreeNode> treeNodesOf(const QString& folderKey, const workspace::DirectoryListing& listing)
{
    QList<ui::VarnelTreeNode> nodes;
    if (const auto* unreadable = std::get_if<workspace::DirectoryUnreadable>(&listing)) {
        ui::VarnelTreeNode node;
        const QString mark = QStringLiteral("(읽을 수 없음)");
        node.path = folderKey.isEmpty() ? mark : folderKey + u'/' + mark;
        node.kind = ui::VarnelNodeKind::unreadable;
        node.reason = unreadableReason(*unreadable);
        nodes.append(node);
        return nodes;
    }
    for (const auto& entry : std::get<workspace::DirectoryEntries>(listing).entries) {
        ui::VarnelTreeNode node;
        node.path = entry.path;
        node.kind = entry.isDirectory ? ui::VarnelNodeKind::directory : ui::VarnelNodeKind::file;
        nodes.append(node);
    }
    return nodes;
}

namespace {

// Compared without lower-casing a copy of every path: finding by name ranks the whole index on each
// keystroke.
std::optional<int> rankIgnoringCase(QStringView path, QStringView query)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QStringView base = slash < 0 ? path : path.mid(slash + 1);
    if (base.size() == query.size() && base.compare(query, Qt::CaseInsensitive) == 0)
        return 0;
    if (base.startsWith(query, Qt::CaseInsensitive))
        return 1;
    if (base.contains(query, Qt::CaseInsensitive))
        return 2;
    if (path.contains(query, Qt::CaseInsensitive))
        return 3;
    return std::nullopt;
}

} // namespace

std::optional<int> rankOf(const QString& lowerCasedPath, const QString& lowerCasedQuery)
{
    return rankIgnoringCase(lowerCasedPath, lowerCasedQuery);
}

FileNameResults filterFilesByName(const QStringList& paths, const QString& query)
{
    const QString lowered = query.trimmed().toLower();
    if (lowered.isEmpty())
        return {};
    // Rank and index only: a short query matches most of the index, and only the best 200 are sorted.
    QList<std::pair<int, qsizetype>> kept;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (const auto rank = rankIgnoringCase(paths.at(i), lowered))
            kept.append({*rank, i});
    }
    const auto better = [&paths](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        const QString& left = paths.at(a.second);
        const QString& right = paths.at(b.second);
        if (left.size() != right.size())
            return left.size() < right.size();
        // QString's operator< compares code units, as the order must.
        return left < right;
    };
    const qsizetype shown = std::min(kept.size(), fileNameResultLimit);
    std::partial_sort(kept.begin(), kept.begin() + shown, kept.end(), better);
    FileNameResults results;
    results.total = kept.size();
    results.paths.reserve(shown);
    for (qsizetype i = 0; i < shown; ++i)
        results.paths.append(paths.at(kept.at(i).second));
    return results;
}

QString fileNameResultsNote(const FileNameResults& results)
{
    if (results.total <= results.paths.size())
        return {};
    return QString::number(results.total) + QStringLiteral("개 중 처음 ") + QString::number(results.paths.size())
        + QStringLiteral("개 — 이름을 더 적어 좁혀 보세요");
}

QStringList expandedPathsAfterMove(const QStringList& expanded, const std::optional<std::pair<QString, QString>>& moved,
                                   std::optional<QString> revealDirectory)
{
    if (!revealDirectory && moved)
        revealDirectory = directoryOf(moved->second);
    QStringList result;
    QSet<QString> seen;
    const auto add = [&](const QString& path) {
        if (!seen.contains(path)) {
            seen.insert(path);
            result.append(path);
        }
    };
    for (const auto& path : expanded) {
        if (moved && (path == moved->first || path.startsWith(moved->first + u'/')))
            add(moved->second + path.mid(moved->first.size()));
        else
            add(path);
    }
    if (revealDirectory && *revealDirectory != QStringLiteral("."))
        add(*revealDirectory);
    // Stable, so folders of one depth keep the order they were expanded in.
    std::stable_sort(result.begin(), result.end(),
                     [](const QString& a, const QString& b) { return a.count(u'/') < b.count(u'/'); });
    return result;
}

} // namespace varnel::search_app
