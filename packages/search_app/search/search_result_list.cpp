/*
 * Presents the collector's hits as a flat list model: one row per file, followed by that file's
 * hit rows unless it is collapsed. Collector changes are gathered into one refresh, which appends
 * new rows where it can and rebuilds the list otherwise; both paths end in `afterRowsChanged`,
 * which looks after the cursor. Hit rows hold an index into the collector rather than a copy, so
 * they depend on its order. Keys and taps move the cursor and start coroutines that check that the
 * file still exists before previewing or opening it.
 */
#include "search_app/search/search_result_list.h"

#include "base/async.h"
#include "search_app/search/search_panel_text.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QTimer>
#include <algorithm>

namespace varnel::search_app {

using workspace::SearchHit;

SearchResultList::SearchResultList(QObject* parent) : QAbstractListModel(parent) {}

SearchResultList::~SearchResultList()
{
    // Ended before the members are destroyed, so waiting coroutines can tell that the list is
    // gone.
    lifetime_.end();
}

void SearchResultList::setCollector(SearchResultCollector* collector)
{
    if (collector_ == collector)
        return;
    QObject::disconnect(collectorConnection_);
    collector_ = collector;
    if (collector_)
        collectorConnection_ = connect(collector_, &SearchResultCollector::changed, this, [this] { scheduleRefresh(); });
    // Counts from the new collector, so that the next refresh does not compare against the old
    // one's total.
    lastCount_ = collector_ ? collector_->hits().size() : 0;
    rebuild();
}

void SearchResultList::scheduleRefresh()
{
    // Many hits arriving before the next frame cost one refresh: the first schedules it and the
    // rest return here.
    if (refreshPending_)
        return;
    refreshPending_ = true;
    const auto takeHits = [this] {
        // A refresh that has already run by another path lowers the flag, and this callback then
        // has nothing to do.
        if (refreshPending_)
            refresh();
    };
    if (scheduler_)
        scheduler_->addPostFrameCallback(this, takeHits);
    else
        QTimer::singleShot(0, this, takeHits);
}

void SearchResultList::followFramesOf(QObject* view)
{
    if (view)
        setFrameScheduler(vexa_kit::VexaKitServices::of(view).frameScheduler());
}

void SearchResultList::refresh()
{
    refreshPending_ = false;
    const qsizetype count = collector_ ? collector_->hits().size() : 0;
    // A count that fell means a new run or a clear: what was found missing belongs to the old run.
    if (count < lastCount_) {
        gone_.clear();
        setMissingPath(std::nullopt);
        lastCount_ = count;
        rebuild();
        return;
    }
    lastCount_ = count;
    if (!appendArrived())
        rebuild();
}

void SearchResultList::setShowEmpty(bool showEmpty)
{
    if (showEmpty_ == showEmpty)
        return;
    showEmpty_ = showEmpty;
    emit showEmptyChanged();
}

// Groups by path in order of first hit. Hits for a, b, a give: group a with count 2, hit 0, hit 2,
// group b with count 1, hit 1.
void SearchResultList::rebuild()
{
    // Must come before `rows_` is touched, as views may still hold indexes into the old rows.
    beginResetModel();
    rows_.clear();
    groupRows_.clear();
    lastGroupPath_.clear();
    const QList<SearchHit> hits = collector_ ? collector_->hits() : QList<SearchHit>{};
    QList<QString> order;
    QHash<QString, QList<qsizetype>> byPath;
    for (qsizetype i = 0; i < hits.size(); ++i) {
        auto it = byPath.find(hits.at(i).path);
        if (it == byPath.end()) {
            order.append(hits.at(i).path);
            it = byPath.insert(hits.at(i).path, {});
        }
        it->append(i);
    }
    for (const auto& path : order) {
        const auto& indexes = byPath.value(path);
        groupRows_.insert(path, int(rows_.size()));
        rows_.append({path, -1, indexes.size()});
        // A collapsed file keeps its group row and full count but gets no hit rows.
        if (!collapsed_.contains(path)) {
            for (const qsizetype index : indexes)
                rows_.append({path, index, 0});
        }
    }
    // The last group is the one `appendArrived` can extend at the end of the list.
    if (!order.isEmpty())
        lastGroupPath_ = order.last();
    builtHits_ = hits.size();
    endResetModel();
    afterRowsChanged();
}

// Adds rows for the hits from `builtHits_` onwards. Returns false, with nothing changed, when a
// new hit belongs to a listed group other than the last: with groups a and b shown, a hit for a
// needs a rebuild, while one for b or an unlisted c can go at the end.
bool SearchResultList::appendArrived()
{
    const QList<SearchHit> hits = collector_ ? collector_->hits() : QList<SearchHit>{};
    if (hits.size() == builtHits_)
        return true;
    // Hits arrive file after file; one for an earlier file than the last needs the whole list again.
    for (qsizetype i = builtHits_; i < hits.size(); ++i) {
        const QString& path = hits.at(i).path;
        if (path != lastGroupPath_ && groupRows_.contains(path))
            return false;
    }
    for (qsizetype i = builtHits_; i < hits.size(); ++i) {
        const QString& path = hits.at(i).path;
        if (path != lastGroupPath_) {
            const int groupRow = int(rows_.size());
            beginInsertRows({}, groupRow, groupRow);
            groupRows_.insert(path, groupRow);
            // The count starts at 0 because the hit that opened the group is counted just below,
            // like those after it.
            rows_.append({path, -1, 0});
            lastGroupPath_ = path;
            endInsertRows();
        }
        const int groupRow = groupRows_.value(path);
        ++rows_[groupRow].count;
        emit dataChanged(index(groupRow), index(groupRow), {CountRole});
        // In a collapsed group only the count grows.
        if (!collapsed_.contains(path)) {
            const int row = int(rows_.size());
            beginInsertRows({}, row, row);
            rows_.append({path, i, 0});
            endInsertRows();
        }
    }
    builtHits_ = hits.size();
    afterRowsChanged();
    return true;
}

void SearchResultList::afterRowsChanged()
{
    emit rowsRebuilt();
    // Rows may have shrunk under the cursor, for instance after a collapse.
    if (cursor_ >= rows_.size())
        setCursor(firstHitRow());
    // An empty list rearms the placement, so the next rows to arrive put the cursor on their first
    // hit.
    if (rows_.isEmpty())
        cursorPlaced_ = false;
    // The cursor lands on the first hit once per run and then stays where the user moves it.
    if (!cursorPlaced_ && !rows_.isEmpty()) {
        setCursor(firstHitRow());
        cursorPlaced_ = true;
    }
}

// Row 0 is a group row, so the result is normally 1. Collapsed groups are passed over, and 0 is
// returned when no hit row exists.
int SearchResultList::firstHitRow() const
{
    for (int row = 0; row < rows_.size(); ++row) {
        if (rows_.at(row).hitIndex >= 0)
            return row;
    }
    return 0;
}

void SearchResultList::setCursor(int cursor)
{
    if (cursor_ == cursor)
        return;
    const int old = cursor_;
    cursor_ = cursor;
    // After a rebuild the old position may lie past the end, where there is no row to update.
    if (old < rows_.size())
        emit dataChanged(index(old), index(old));
    if (cursor_ < rows_.size())
        emit dataChanged(index(cursor_), index(cursor_));
    emit cursorChanged();
}

int SearchResultList::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

// The first switch answers roles that need only the row; the second needs the hit itself and so
// applies to hit rows alone.
QVariant SearchResultList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row& row = rows_.at(index.row());
    const bool group = row.hitIndex < 0;
    switch (role) {
    case IsGroupRole:
        return group;
    case PathRole:
        return row.path;
    case CountRole:
        return qint64(row.count);
    case CollapsedRole:
        return collapsed_.contains(row.path);
    case GoneRole:
        return gone_.contains(row.path);
    case HitIndexRole:
        return qint64(row.hitIndex);
    case KeyRole:
        return group ? QStringLiteral("varnel.search.result_group.") + row.path
                     : QStringLiteral("varnel.search.result_row.") + QString::number(row.hitIndex);
    default:
        break;
    }
    // The collector may have been emptied while the refresh is still pending, leaving rows whose
    // index no longer exists.
    if (group || !collector_ || row.hitIndex >= collector_->hits().size())
        return {};
    const SearchHit& hit = collector_->hits().at(row.hitIndex);
    switch (role) {
    case LocationRole:
        return hit.path + u':' + QString::number(hit.line);
    case BeforeRole:
        return searchHitPreview(hit).before;
    case MatchRole:
        return searchHitPreview(hit).match;
    case AfterRole:
        return searchHitPreview(hit).after;
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchResultList::roleNames() const
{
    return {{IsGroupRole, "isGroup"},   {PathRole, "path"},         {CountRole, "count"},
            {CollapsedRole, "collapsed"}, {GoneRole, "gone"},       {HitIndexRole, "hitIndex"},
            {LocationRole, "location"}, {BeforeRole, "before"},     {MatchRole, "match"},
            {AfterRole, "after"},       {KeyRole, "key"}};
}

bool SearchResultList::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Down:
        moveBy(1);
        return true;
    case Qt::Key_Up:
        moveBy(-1);
        return true;
    case Qt::Key_Left:
        setCollapsedAtCursor(true);
        return true;
    case Qt::Key_Right:
        setCollapsedAtCursor(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        activate(cursor_);
        return true;
    default:
        return false;
    }
}

void SearchResultList::moveBy(int delta)
{
    if (rows_.isEmpty())
        return;
    const int next = std::clamp(cursor_ + delta, 0, int(rows_.size()) - 1);
    // At either end the clamp leaves the cursor in place, and the same hit is not previewed again.
    if (next == cursor_)
        return;
    setCursor(next);
    const Row& row = rows_.at(next);
    if (row.hitIndex >= 0 && collector_)
        detach(previewHit(collector_->hits().at(row.hitIndex)), QStringLiteral("previewing a search hit"));
}

QString SearchResultList::rowPath(int row) const
{
    return row < rows_.size() ? rows_.at(row).path : QString();
}

void SearchResultList::setCollapsedAtCursor(bool collapsed)
{
    if (cursor_ >= rows_.size())
        return;
    // Copied because `flip` rebuilds `rows_`. From a hit row this is the path of its file, so Left
    // collapses the enclosing group.
    const QString path = rowPath(cursor_);
    if (collapsed_.contains(path) == collapsed)
        return;
    flip(path);
    // The hit row under the cursor is gone, so the cursor goes to the group row, looked up after
    // the rebuild has renumbered the groups.
    if (collapsed)
        setCursor(groupRows_.value(path));
}

void SearchResultList::flip(const QString& path)
{
    if (!collapsed_.remove(path))
        collapsed_.insert(path);
    // `path` may refer into `rows_`, which the rebuild empties, so it must not be read after this
    // call.
    rebuild();
    setCursor(std::min(cursor_, std::max(0, int(rows_.size()) - 1)));
}

// Enter toggles a group but opens a hit, whereas a single tap only previews it.
void SearchResultList::activate(int row)
{
    if (row >= rows_.size())
        return;
    const Row& target = rows_.at(row);
    if (target.hitIndex < 0)
        flip(target.path);
    else if (collector_)
        detach(openHit(collector_->hits().at(target.hitIndex)), QStringLiteral("opening a search hit"));
}

void SearchResultList::tapRow(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    setCursor(row);
    const Row& target = rows_.at(row);
    if (target.hitIndex < 0)
        flip(target.path);
    else if (collector_)
        detach(previewHit(collector_->hits().at(target.hitIndex)), QStringLiteral("previewing a search hit"));
}

void SearchResultList::doubleTapRow(int row)
{
    // Group rows are ignored here; toggling them is left to `tapRow`.
    if (row < 0 || row >= rows_.size() || rows_.at(row).hitIndex < 0 || !collector_)
        return;
    setCursor(row);
    detach(openHit(collector_->hits().at(rows_.at(row).hitIndex)), QStringLiteral("opening a search hit"));
}

void SearchResultList::dismissMissing()
{
    setMissingPath(std::nullopt);
}

// Silent when the value is unchanged, which is why `openHit` clears the path before naming it
// again.
void SearchResultList::setMissingPath(std::optional<QString> path)
{
    if (missingPath_ == path)
        return;
    missingPath_ = std::move(path);
    emit missingPathChanged();
}

// Touches the group row and its visible hit rows alike, since they share the path.
void SearchResultList::markGone(const QString& path)
{
    gone_.insert(path);
    for (int row = 0; row < rows_.size(); ++row) {
        if (rows_.at(row).path == path)
            emit dataChanged(index(row), index(row), {GoneRole});
    }
}

// A missing file is remembered in `gone_` until the hit count falls, while an existing one is
// asked about on each call. Without a `hitExists` callback files count as present.
QCoro::Task<bool> SearchResultList::isGone(QString path)
{
    if (gone_.contains(path))
        co_return true;
    if (!callbacks_.hitExists)
        co_return false;
    const auto guard = lifetime_.guard();
    const bool exists = co_await callbacks_.hitExists(path);
    // The list may have been destroyed during the await, so the guard is checked before members
    // are used.
    guard.check();
    if (exists)
        co_return false;
    markGone(path);
    co_return true;
}

// The hit is taken by value because the collector may be cleared while the coroutine waits.
QCoro::Task<void> SearchResultList::openHit(SearchHit hit)
{
    const auto guard = lifetime_.guard();
    const bool gone = co_await isGone(hit.path);
    guard.check();
    if (gone) {
        // Shown again on every attempt, even when the path is the one already named.
        setMissingPath(std::nullopt);
        setMissingPath(hit.path);
        co_return;
    }
    // The file was found, so a notice about an earlier missing one is withdrawn.
    setMissingPath(std::nullopt);
    if (!callbacks_.open)
        co_return;
    const bool opened = co_await callbacks_.open(hit);
    guard.check();
    if (!opened)
        co_return;
    // The editor the open brought up takes the focus once it has been drawn.
    if (scheduler_)
        scheduler_->addPostFrameCallback(this, [this] { emit focusEditorRequested(); });
    else
        emit focusEditorRequested();
}

// A missing file is marked in the list, but unlike `openHit` this does not set the missing path,
// so moving through the rows raises no notice.
QCoro::Task<void> SearchResultList::previewHit(SearchHit hit)
{
    const auto guard = lifetime_.guard();
    const bool gone = co_await isGone(hit.path);
    guard.check();
    if (!gone && callbacks_.preview)
        co_await callbacks_.preview(hit);
}

} // namespace varnel::search_app
