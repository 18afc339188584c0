/*
 * Supplies the explorer's labels, turns directory listings into tree nodes, finds files by name
 * and carries expanded folders over a move. The name search lower-cases all paths into one buffer
 * when the index is built; find() then scans that buffer, packs each match into a sortable number
 * and orders only the results it returns. The index remembers the last query and all its matches,
 * so a longer query that contains it checks just those. find() therefore changes the index, and
 * calls on one index must not overlap.
 */
#include "search_app/explorer/explorer_functions.h"

#include <QSet>
#include <algorithm>
#include <string_view>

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
    // Leaves the switch for the return below, which also answers for a value outside the
    // enumeration.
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
    // A slash at position 0 is the root itself; left(0) would give an empty path.
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

// An unreadable folder gets one placeholder child, such as `lib/(읽을 수 없음)` for the key `lib`, so
// it differs from an empty folder, which gets no nodes. Entries keep the order of the listing.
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

// Both lower-cased already: a keystroke compares code units and folds nothing.
std::optional<int> rankLowered(std::u16string_view path, std::size_t base, std::u16string_view query)
{
    // Lower is better: 0 is the whole file name, 1 its start, 2 elsewhere in it, 3 a match that
    // needs the directory part. In `src/main.cpp` the base is 4, so `main.cpp` gives 0, `main` 1,
    // `cpp` 2, and both `src` and `c/m` give 3.
    const std::size_t first = path.find(query);
    if (first == std::u16string_view::npos)
        return std::nullopt;
    const std::size_t inBase = first >= base ? first : path.find(query, base);
    if (inBase == std::u16string_view::npos)
        return 3;
    if (inBase != base)
        return 2;
    return path.size() - base == query.size() ? 0 : 1;
}

// The view borrows the string's memory, so the string must outlive it and stay unchanged.
std::u16string_view viewOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

std::size_t baseOf(std::u16string_view path)
{
    const std::size_t slash = path.rfind(u'/');
    return slash == std::u16string_view::npos ? 0 : slash + 1;
}

} // namespace

// An empty query counts as found at the start of the name, whereas FileNameIndex::find() returns
// nothing for one.
std::optional<int> rankOf(const QString& lowerCasedPath, const QString& lowerCasedQuery)
{
    const auto path = viewOf(lowerCasedPath);
    return rankLowered(path, baseOf(path), viewOf(lowerCasedQuery));
}

// Builds a whole index for a single query; repeated queries over the same paths should keep a
// FileNameIndex.
FileNameResults filterFilesByName(const QStringList& paths, const QString& query)
{
    return FileNameIndex(paths).find(query);
}

// Paths lie in the buffer without a separator: `a/B.txt` and `c` become `a/b.txtc`, with starts 0
// and 7. An entry's base counts from its own start, and its path length is that of the original
// text. Offsets are 32-bit, which bounds the buffer's total size.
FileNameIndex::FileNameIndex(QStringList paths) : paths_(std::move(paths))
{
    entries_.reserve(std::size_t(paths_.size()));
    for (const QString& path : paths_) {
        const QString lowered = path.toLower();
        const auto view = viewOf(lowered);
        // Lower case may change a path's length, so the name's start is found in the lower-cased text.
        entries_.push_back({std::uint32_t(lowered_.size()), std::uint32_t(view.size()), std::uint32_t(baseOf(view)),
                            std::uint32_t(path.size())});
        lowered_.insert(lowered_.end(), view.begin(), view.end());
        for (const char16_t unit : view)
            if (unit < 128)
                ++asciiCounts_[unit];
    }
}

FileNameIndex::Needle FileNameIndex::needleOf(std::u16string_view query) const
{
    // The scan stops at every occurrence of the anchor, so the rarest character makes the fewest stops.
    Needle needle{query, 0};
    // Characters outside ASCII are not counted and report 0, so they are preferred as anchors.
    const auto countOf = [this](char16_t unit) { return unit < 128 ? asciiCounts_[unit] : 0; };
    for (std::size_t i = 1; i < query.size(); ++i)
        if (countOf(query[i]) < countOf(query[needle.anchor]))
            needle.anchor = i;
    return needle;
}

// Returns the buffer offset of the first match that lies wholly within `from` to `end`, or npos.
// The needle must not be empty, since its anchor character is read.
std::size_t FileNameIndex::nextMatch(const Needle& needle, std::size_t from, std::size_t end) const
{
    const std::size_t size = needle.text.size();
    // The order is checked first because the unsigned subtraction would wrap.
    if (end < from || end - from < size)
        return std::u16string_view::npos;
    // Candidates end before `end`, so their anchors lie before `end - size + anchor + 1`.
    const QStringView text(lowered_.data(), qsizetype(end - size + needle.anchor + 1));
    const QChar anchor(needle.text[needle.anchor]);
    for (qsizetype at = qsizetype(from + needle.anchor);;) {
        const qsizetype hit = text.indexOf(anchor, at);
        if (hit < 0)
            return std::u16string_view::npos;
        const std::size_t start = std::size_t(hit) - needle.anchor;
        if (std::u16string_view(lowered_.data() + start, size) == needle.text)
            return start;
        // Moves on by one unit rather than by the needle's length, so overlapping candidates are
        // tried, as for `aab` in `aaab`.
        at = hit + 1;
    }
}

// Gives the same ranks as rankLowered() and must stay in step with it. `first` counts from the
// entry's start, while nextMatch() works in buffer offsets.
int FileNameIndex::rankAt(const Needle& needle, std::uint32_t index, std::size_t first) const
{
    const Entry& entry = entries_[index];
    std::size_t inBase = first;
    if (first < entry.base) {
        const std::size_t later = nextMatch(needle, entry.start + entry.base, entry.start + entry.length);
        if (later == std::u16string_view::npos)
            return 3;
        inBase = later - entry.start;
    }
    if (inBase != entry.base)
        return 2;
    return entry.length - entry.base == needle.text.size() ? 0 : 1;
}

// The rank sits from bit 56 up, the length in bits 32 to 55 and the index in the low 32. Capping
// the length keeps it from spilling into the rank: a huge path of rank 1 still sorts before a
// short one of rank 2.
void FileNameIndex::keep(std::uint32_t index, int rank)
{
    // Rank and length compare as one number; only paths equal in both compare as text.
    constexpr std::uint64_t longest = (std::uint64_t(1) << 24) - 1;
    const std::uint64_t length = std::min<std::uint64_t>(entries_[index].pathLength, longest);
    keys_.push_back(std::uint64_t(rank) << 56 | length << 32 | index);
}

FileNameResults FileNameIndex::find(const QString& query)
{
    const QString lowered = query.trimmed().toLower();
    if (lowered.isEmpty()) {
        // Forgetting the last query makes the next one scan the whole buffer.
        lastQuery_.reset();
        return {};
    }
    const Needle needle = needleOf(viewOf(lowered));
    keys_.clear();
    // A path that holds the new query holds every part of it, the last query too.
    if (lastQuery_ && lowered.contains(*lastQuery_)) {
        for (const std::uint32_t index : lastMatches_) {
            const Entry& entry = entries_[index];
            const std::size_t first = nextMatch(needle, entry.start, entry.start + entry.length);
            if (first != std::u16string_view::npos)
                keep(index, rankAt(needle, index, first - entry.start));
        }
    } else {
        // One scan over the whole buffer; a match that runs from one path into the next is none.
        std::uint32_t index = 0;
        for (std::size_t from = 0;;) {
            const std::size_t start = nextMatch(needle, from, lowered_.size());
            if (start == std::u16string_view::npos)
                break;
            // Matches come in rising order, so the index only moves forward. Empty paths are
            // skipped too, as they end where they start.
            while (entries_[index].start + entries_[index].length <= start)
                ++index;
            const Entry& entry = entries_[index];
            const std::size_t end = entry.start + entry.length;
            // With `a/b` and `c` stored as `a/bc`, the query `bc` matches at 2 and would end at 4,
            // past the first path's end at 3.
            if (start + needle.text.size() > end) {
                from = start + 1;
                continue;
            }
            keep(index, rankAt(needle, index, start - entry.start));
            // One match per path is enough, because rankAt() looks for a better one in the name
            // itself.
            from = end;
        }
    }
    lastQuery_ = lowered;
    lastMatches_.clear();
    // Takes every match, not just those shown, or a longer query would lose paths beyond the
    // limit. The cast keeps the low 32 bits, the index.
    for (const std::uint64_t key : keys_)
        lastMatches_.push_back(std::uint32_t(key));

    const auto rankAndLength = [](std::uint64_t key) { return key >> 32; };
    const auto pathOf = [this](std::uint64_t key) -> const QString& { return paths_.at(qsizetype(std::uint32_t(key))); };
    // QString's operator< compares code units, as the order must.
    const auto byPath = [&](std::uint64_t a, std::uint64_t b) { return pathOf(a) < pathOf(b); };
    const auto better = [&](std::uint64_t a, std::uint64_t b) {
        return rankAndLength(a) != rankAndLength(b) ? rankAndLength(a) < rankAndLength(b) : byPath(a, b);
    };
    // Only the best 200 are put in order: a short query matches most of the index.
    const std::size_t shown = std::min(keys_.size(), std::size_t(fileNameResultLimit));
    if (shown < keys_.size()) {
        const auto cut = keys_.begin() + std::ptrdiff_t(shown);
        std::nth_element(keys_.begin(), cut - 1, keys_.end(),
                         [&](std::uint64_t a, std::uint64_t b) { return rankAndLength(a) < rankAndLength(b); });
        // The last shown place's rank and length: those better are all shown, those equal to it
        // (on either side of the cut) compete for the places left by their paths.
        const std::uint64_t edge = rankAndLength(*(cut - 1));
        const auto ties = std::partition(keys_.begin(), cut, [&](std::uint64_t key) { return rankAndLength(key) < edge; });
        const auto tiesEnd = std::partition(cut, keys_.end(), [&](std::uint64_t key) { return rankAndLength(key) == edge; });
        // With 200 places, 150 better paths and 120 tied ones, 50 ties stand before the cut and 70
        // after it; this puts the 50 that come first by path before the cut.
        std::partial_sort(ties, cut, tiesEnd, byPath);
    }
    std::sort(keys_.begin(), keys_.begin() + std::ptrdiff_t(shown), better);
    FileNameResults results;
    results.total = qsizetype(keys_.size());
    results.paths.reserve(qsizetype(shown));
    for (std::size_t i = 0; i < shown; ++i)
        results.paths.append(pathOf(keys_[i]));
    return results;
}

QString fileNameResultsNote(const FileNameResults& results)
{
    if (results.total <= results.paths.size())
        return {};
    return QString::number(results.total) + QStringLiteral("개 중 처음 ") + QString::number(results.paths.size())
        + QStringLiteral("개 — 이름을 더 적어 좁혀 보세요");
}

// Folders that moved are renamed, and the directory to reveal is added without its ancestors. A
// given `revealDirectory` wins over the parent of the move's destination. Sorting by the number of
// slashes puts parents before their children.
QStringList expandedPathsAfterMove(const QStringList& expanded, const std::optional<std::pair<QString, QString>>& moved,
                                   std::optional<QString> revealDirectory)
{
    if (!revealDirectory && moved)
        revealDirectory = directoryOf(moved->second);
    QStringList result;
    QSet<QString> seen;
    // Renaming can produce a path that is already expanded, so repeats are dropped here.
    const auto add = [&](const QString& path) {
        if (!seen.contains(path)) {
            seen.insert(path);
            result.append(path);
        }
    };
    for (const auto& path : expanded) {
        // The added slash keeps a move of `lib` from touching `library`. Moving `lib` to `src/lib`
        // turns `lib/ui` into `src/lib/ui`.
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
