#pragma once
// The explorer's pure parts: the two find modes and the side bar's tabs its menu switches to, tree
// nodes from a folder listing, the ranking of file-name matches, and which folders to expand again
// after the tree is rebuilt.

#include "base/enum_text.h"
#include "ui/file_tree/varnel_tree_node.h"
#include "workspace/scan/directory_listing.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace varnel::search_app {

VARNEL_ENUM(ExplorerFindMode, name, content)
// "파일 이름", "파일 내용".
QString explorerFindModeLabel(ExplorerFindMode mode);

VARNEL_ENUM(NavigationTab, explore, sourceControl, tasks)
struct NavigationTabInfo {
    QString label;
    // A Lucide icon name.
    QString icon;
    std::optional<QString> tooltip;
    bool operator==(const NavigationTabInfo&) const = default;
};
NavigationTabInfo navigationTabInfo(NavigationTab tab);

// One node per entry in listing order, or one unreadable node that says why.
QList<ui::VarnelTreeNode> treeNodesOf(const QString& folderKey, const workspace::DirectoryListing& listing);

struct FileNameResults {
    // At most `fileNameResultLimit`, best first.
    QStringList paths;
    qsizetype total = 0;
    bool operator==(const FileNameResults&) const = default;
};
inline constexpr qsizetype fileNameResultLimit = 200;

// 0: the file name is the query; 1: it starts with it; 2: it contains it; 3: only the path does.
std::optional<int> rankOf(const QString& lowerCasedPath, const QString& lowerCasedQuery);
// By rank, then shorter path, then code-unit order of the path as written.
FileNameResults filterFilesByName(const QStringList& paths, const QString& query);

// The file index made ready for finding by name as the user types: every path is lower-cased once,
// into one buffer, and the matches of the last query are kept, so that a query containing the last
// one ranks only those. A query is found by its rarest character in the buffer (a vectorised scan)
// and compared in place from there. The answers are those of `filterFilesByName`.
class FileNameIndex {
public:
    FileNameIndex() = default;
    explicit FileNameIndex(QStringList paths);

    const QStringList& paths() const { return paths_; }
    FileNameResults find(const QString& query);

private:
    struct Entry {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
        // Where the file name begins, from `start`.
        std::uint32_t base = 0;
        // The length of the path as written, which the order compares.
        std::uint32_t pathLength = 0;
    };
    // A lower-cased query and which of its characters the scan looks for.
    struct Needle {
        std::u16string_view text;
        std::size_t anchor = 0;
    };

    Needle needleOf(std::u16string_view query) const;
    // Where `needle` first lies wholly inside [from, end) of the buffer; npos when nowhere.
    std::size_t nextMatch(const Needle& needle, std::size_t from, std::size_t end) const;
    // The rank of entry `index` given where the needle first starts in it.
    int rankAt(const Needle& needle, std::uint32_t index, std::size_t first) const;
    void keep(std::uint32_t index, int rank);

    QStringList paths_;
    std::vector<char16_t> lowered_;
    std::vector<Entry> entries_;
    // How often each ASCII character occurs in the buffer; others count as rare.
    std::vector<std::uint32_t> asciiCounts_ = std::vector<std::uint32_t>(128, 0);
    // The lower-cased query of the last search and the indexes of all its matches, in index order.
    std::optional<QString> lastQuery_;
    std::vector<std::uint32_t> lastMatches_;
    // One key per match of the current query: rank, path length and index.
    std::vector<std::uint64_t> keys_;
};
// "250개 중 처음 200개 — 이름을 더 적어 좁혀 보세요"; empty when every match is shown.
QString fileNameResultsNote(const FileNameResults& results);

// The expanded folders with a moved folder's paths rewritten, plus the folder to reveal (the moved
// entry's new folder unless given), parents before children.
QStringList expandedPathsAfterMove(const QStringList& expanded, const std::optional<std::pair<QString, QString>>& moved,
                                   std::optional<QString> revealDirectory);

} // namespace varnel::search_app
