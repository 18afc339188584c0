/*
 * Turns a dragged pointer into column hovers, edge scrolling and page changes for one board. On
 * completion a canvas finds its scope, reads its column ids and registers pointer and stop
 * handlers under its board id; each scope change repeats the last two steps. The registry then
 * calls handlePointer, which does nothing unless a drag session is active. The row canvas also
 * feeds an edge scroller and falls back to the nearest column, while the paged canvas falls back
 * to the current page's column and asks its page view to animate. Column views add and remove
 * themselves through the base.
 */
#include "flexi_board/views/board_canvas_model.h"

#include "base/failures.h"
#include "flexi_board/views/board_column_model.h"
#include "flexi_board/views/flexi_board_scope.h"
#include "flexi_board/views/flickable_scroll_position.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QLineF>

namespace varnel::flexi_board {

namespace {

// A page is this much narrower than the screen, within limits.
constexpr double pageInset = 32;
// Used when the inset would leave a page half the screen or less.
constexpr double narrowPageFraction = 0.85;

} // namespace

BoardCanvasBase::BoardCanvasBase(QObject* parent) : QObject(parent) {}

// Unregisters the id last registered, which is the one the registry knows. The scope may already
// be gone, and then there is nothing to leave.
BoardCanvasBase::~BoardCanvasBase()
{
    if (scope_ && !registeredId_.isEmpty())
        scope_->registry()->unregisterBoard(registeredId_, this);
}

void BoardCanvasBase::componentComplete()
{
    // Throws StateError when no board view is above, so the model's parent has to be an item
    // inside one.
    scope_ = &FlexiBoardScope::of(qobject_cast<QQuickItem*>(parent()));
    // The column ids are refreshed first, so that resolving dependencies already works with the
    // new board.
    connect(scope_, &FlexiBoardScope::changed, this, [this] {
        refreshColumns();
        resolveDependencies();
    });
    connect(scope_, &FlexiBoardScope::themeChanged, this, &BoardCanvasBase::resolveDependencies);
    refreshColumns();
    resolveDependencies();
}

void BoardCanvasBase::setBoardId(const QString& id)
{
    if (id == boardId_)
        return;
    boardId_ = id;
    // Before completion there is no scope yet; componentComplete then picks up whatever id was
    // set.
    if (scope_) {
        refreshColumns();
        resolveDependencies();
    }
    emit boardIdChanged();
}

// An unknown board id gives an empty list. The signal goes out only when the ids or their order
// differ, so a change to the cards alone does not disturb the columns.
void BoardCanvasBase::refreshColumns()
{
    QStringList ids;
    if (const auto board = scope_->workspace().boardById(boardId_))
        for (const auto& column : board->columns())
            ids.append(column.id());
    if (ids == columnIds_)
        return;
    columnIds_ = ids;
    emit columnsChanged();
}

void BoardCanvasBase::resolveDependencies()
{
    registerInRegistry();
}

void BoardCanvasBase::registerInRegistry()
{
    auto* registry = scope_->registry();
    // After a change of id, the old entry has to go first, or pointers for the former board would
    // still reach this canvas.
    if (!registeredId_.isEmpty() && registeredId_ != boardId_)
        registry->unregisterBoard(registeredId_, this);
    registeredId_ = boardId_;
    // The registry keeps these callbacks, so they hold a guarded pointer and do nothing once the
    // canvas is destroyed.
    QPointer<BoardCanvasBase> self(this);
    registry->registerBoard(
        boardId_, this,
        [self](QPointF position) {
            if (self)
                self->handlePointer(position);
        },
        [self] {
            if (self)
                self->stopScrolling();
        });
}

bool BoardCanvasBase::dragRuns() const
{
    return scope_ && scope_->session()->isActive();
}

void BoardCanvasBase::addColumn(BoardColumnModel* column)
{
    if (!columns_.contains(column))
        columns_.append(column);
}

void BoardCanvasBase::removeColumn(BoardColumnModel* column)
{
    // Also drops entries whose column has already been destroyed.
    columns_.removeIf([column](const auto& at) { return !at || at == column; });
}

// Views are kept in the order they were added, so the result is built by walking the board's ids.
// An id without a live view is skipped, and the first match ends the inner search.
QList<BoardColumnModel*> BoardCanvasBase::columnModels() const
{
    QList<BoardColumnModel*> result;
    for (const QString& id : columnIds_)
        for (const auto& column : columns_)
            if (column && column->columnId() == id) {
                result.append(column);
                break;
            }
    return result;
}

void BoardCanvasBase::stopScrolling()
{
    for (auto* column : columnModels())
        column->stopScrolling();
}

BoardCanvasModel::~BoardCanvasModel()
{
    // The scroller holds a raw pointer to the scroll position, so it is destroyed first.
    scroller_.reset();
}

void BoardCanvasModel::setRow(QQuickItem* row)
{
    if (row == row_)
        return;
    row_ = row;
    if (scope())
        resolveDependencies();
    emit rowChanged();
}

void BoardCanvasModel::resolveDependencies()
{
    if (scroller_)
        scroller_->stop();
    // Assigning a new scroll position frees the old one, so the scroller that points to it has to
    // be gone by then. The new scroller takes the current row and physics.
    scroller_.reset();
    scrollPosition_ = std::make_unique<FlickableScrollPosition>(row_, true);
    scroller_ = std::make_unique<EdgeAutoScroller>(scrollPosition_.get(), scope()->physics(), Qt::Horizontal,
                                                   vexa_kit::VexaKitServices::of(this).timerSource());
    BoardCanvasBase::resolveDependencies();
}

void BoardCanvasModel::stopScrolling()
{
    if (scroller_)
        scroller_->stop();
    BoardCanvasBase::stopScrolling();
}

// Edge scrolling is updated before the column search, because that search returns at the first
// column that contains the pointer.
void BoardCanvasModel::handlePointer(QPointF position)
{
    if (!dragRuns())
        return;
    const auto canvasRect = globalRectOf(view_);
    if (canvasRect && scroller_)
        scroller_->updatePointer(position, *canvasRect);
    const auto columns = columnModels();
    for (auto* column : columns) {
        const auto rect = globalRectOf(column->box());
        if (rect && rect->contains(position)) {
            column->handleHover(position);
            return;
        }
    }
    // Between or below the columns the pointer still counts, but outside the canvas it hovers
    // nothing.
    if (!canvasRect || !canvasRect->contains(position))
        return;
    BoardColumnModel* nearest = nullptr;
    double best = 0;
    for (auto* column : columns) {
        const auto rect = globalRectOf(column->box());
        if (!rect)
            continue;
        // Measured to the column's centre. With centres at (100, 200) and (300, 200), a pointer at
        // (210, 50) is about 186 from the first and 175 from the second, so the second wins; on a
        // tie the earlier column stays.
        const double distance = QLineF(rect->center(), position).length();
        if (!nearest || distance < best) {
            nearest = column;
            best = distance;
        }
    }
    // The second argument marks a hover that did not hit the column directly.
    if (nearest)
        nearest->handleHover(position, true);
}

// The early return keeps zero out of the division. A width of 50 gives 1 - 32/50 = 0.36, too
// narrow to use, so the result is 0.85.
double PagedBoardCanvasModel::viewportFraction(double screenWidth)
{
    if (screenWidth <= 0)
        return 1;
    const double fraction = 1 - pageInset / screenWidth;
    return fraction <= 0.5 ? narrowPageFraction : std::min(fraction, 1.0);
}

QQuickItem* PagedBoardCanvasModel::controller() const
{
    if (!controllerReady_)
        throw StateError(QStringLiteral("PageController not ready"));
    return pager_;
}

void PagedBoardCanvasModel::setCurrentPage(int page)
{
    if (page == currentPage_)
        return;
    currentPage_ = page;
    emit currentPageChanged();
}

void PagedBoardCanvasModel::resolveDependencies()
{
    // Runs once, the first time a pager is present; later resolutions skip it, so columnsChanged
    // is never connected twice.
    if (!controllerReady_ && pager_) {
        controllerReady_ = true;
        connect(this, &BoardCanvasBase::columnsChanged, this, &PagedBoardCanvasModel::keepPageValid);
        emit controllerChanged();
    }
    keepPageValid();
    BoardCanvasBase::resolveDependencies();
}

// With no columns the page number stays as it is. Otherwise a page past the end becomes the last
// one: page 3 with two columns becomes 1, and the view is told to jump there.
void PagedBoardCanvasModel::keepPageValid()
{
    const int count = int(columnIds().size());
    if (count == 0 || currentPage_ < count)
        return;
    setCurrentPage(count - 1);
    if (controllerReady_)
        emit jumpToPage(currentPage_);
}

// A report with no animation running is ignored, so a repeated one does no harm.
void PagedBoardCanvasModel::pageAnimationDone()
{
    if (!isAnimating_)
        return;
    isAnimating_ = false;
    emit animatingChanged();
}

void PagedBoardCanvasModel::animateTo(int page)
{
    if (isAnimating_ || page == currentPage_)
        return;
    // Raised before the request goes out, so a page view that finishes at once still finds the
    // flag set. The current page is not changed here; it comes through setCurrentPage.
    isAnimating_ = true;
    emit animatingChanged();
    emit animateToPage(page, int(scope()->physics().pageDuration.count()));
}

// Hover comes first and paging second, so a pointer over a column in the edge zone does both.
// Paging is decided only here, which means a resting pointer does not page again.
void PagedBoardCanvasModel::handlePointer(QPointF position)
{
    if (!dragRuns())
        return;
    const auto columns = columnModels();
    bool hit = false;
    for (auto* column : columns) {
        const auto rect = globalRectOf(column->box());
        if (rect && rect->contains(position)) {
            column->handleHover(position);
            hit = true;
            break;
        }
    }
    const auto pagerRect = globalRectOf(pager_);
    if (!hit) {
        if (!pagerRect || !pagerRect->contains(position))
            return;
        const int count = int(columnIds().size());
        if (count > 0) {
            // The clamp keeps the lookup in range even if the current page was set beyond the
            // columns.
            const QString id = columnIds().at(std::clamp(currentPage_, 0, count - 1));
            for (auto* column : columns)
                if (column->columnId() == id)
                    column->handleHover(position, true);
        }
    }
    if (isAnimating_ || !controllerReady_ || !pagerRect)
        return;
    const double zone = scope()->physics().edgePageZone;
    const int last = int(columnIds().size()) - 1;
    // With a pager from 0 to 320 and a zone of 48, x below 48 goes back and x above 272 goes
    // forward. The first page has nothing before it and the last nothing after it; without columns
    // last is -1, so neither branch can lead past the end.
    if (position.x() < pagerRect->left() + zone && currentPage_ > 0)
        animateTo(currentPage_ - 1);
    else if (position.x() > pagerRect->right() - zone && currentPage_ < last)
        animateTo(currentPage_ + 1);
}

} // namespace varnel::flexi_board
