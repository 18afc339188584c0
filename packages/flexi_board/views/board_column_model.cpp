/*
 * Works out what one board column displays and where a dragged card would land in it. A change of
 * the scope or of the drag session runs refresh(), which rebuilds the shown card ids and signals
 * bindings to reread the other values, computed on demand. In the other direction handleHover()
 * turns a pointer position into an insert index, asks the policies and writes the answer to the
 * session. The scope is found only in componentComplete(), so code reachable earlier checks scope_
 * first.
 */
#include "flexi_board/views/board_column_model.h"

#include "flexi_board/views/board_canvas_model.h"
#include "flexi_board/views/flexi_board_cards.h"
#include "flexi_board/views/flexi_board_scope.h"
#include "flexi_board/views/flickable_scroll_position.h"
#include "vexa_kit/app/vexa_kit_services.h"

namespace varnel::flexi_board {

namespace {

// The placeholder's height when the drag recorded no card size.
constexpr double fallbackPlaceholderHeight = 56;

} // namespace

BoardColumnModel::BoardColumnModel(QObject* parent) : QObject(parent) {}

BoardColumnModel::~BoardColumnModel()
{
    // The scroller holds a raw pointer to scrollPosition_, so it must go first.
    scroller_.reset();
    if (canvas_)
        canvas_->removeColumn(this);
}

void BoardColumnModel::componentComplete()
{
    scope_ = &FlexiBoardScope::of(qobject_cast<QQuickItem*>(parent()));
    // The scroller takes the physics only when it is built, so a changed scope needs a new one.
    connect(scope_, &FlexiBoardScope::changed, this, [this] {
        remakeScroller();
        refresh();
    });
    connect(scope_, &FlexiBoardScope::themeChanged, this, &BoardColumnModel::remakeScroller);
    connect(scope_->session(), &DragSession::changed, this, &BoardColumnModel::refresh);
    remakeScroller();
    refresh();
}

void BoardColumnModel::setBoardId(const QString& id)
{
    if (id == boardId_)
        return;
    boardId_ = id;
    // Without a scope there is nothing to look up yet; componentComplete() does the first refresh
    // with the id stored here.
    if (scope_)
        refresh();
    emit inputsChanged();
}

void BoardColumnModel::setColumnId(const QString& id)
{
    if (id == columnId_)
        return;
    columnId_ = id;
    if (scope_)
        refresh();
    emit inputsChanged();
}

void BoardColumnModel::setCanvas(BoardCanvasBase* canvas)
{
    if (canvas == canvas_)
        return;
    // Leaving the old canvas before joining the new one keeps the column off two canvases at once.
    if (canvas_)
        canvas_->removeColumn(this);
    canvas_ = canvas;
    if (canvas_)
        canvas_->addColumn(this);
    emit inputsChanged();
}

void BoardColumnModel::setList(QQuickItem* list)
{
    if (list == list_)
        return;
    list_ = list;
    if (scope_)
        remakeScroller();
    emit inputsChanged();
}

void BoardColumnModel::remakeScroller()
{
    if (scroller_)
        scroller_->stop();
    // This must precede the next line: assigning scrollPosition_ destroys the object the old
    // scroller points to.
    scroller_.reset();
    scrollPosition_ = std::make_unique<FlickableScrollPosition>(list_, false);
    scroller_ = std::make_unique<EdgeAutoScroller>(scrollPosition_.get(), scope_->physics(), Qt::Vertical,
                                                   vexa_kit::VexaKitServices::of(this).timerSource());
}

void BoardColumnModel::stopScrolling()
{
    if (scroller_)
        scroller_->stop();
}

std::optional<FlexiBoardColumn> BoardColumnModel::column() const
{
    if (!scope_)
        return std::nullopt;
    const auto board = scope_->workspace().boardById(boardId_);
    if (!board)
        return std::nullopt;
    for (const auto& column : board->columns())
        if (column.id() == columnId_)
            return column;
    return std::nullopt;
}

// Reads scope_ without a check, so callers must have made sure it is set; refresh() does so by
// first getting a column.
QString BoardColumnModel::hiddenCardId() const
{
    const auto* session = scope_->session();
    if (!session->isActive() || scope_->physics().keepSourceCard || session->sourceBoardId() != boardId_
        || session->sourceColumnId() != columnId_)
        return {};
    return session->cardId();
}

// With cards a, b, c, dragging b out of this column shows a, c, or all three when the physics
// keeps the source card. A column that cannot be found shows nothing.
void BoardColumnModel::refresh()
{
    QStringList shown;
    if (const auto column = this->column()) {
        const auto hidden = hiddenCardId();
        for (const auto& card : column->cards())
            if (hidden.isEmpty() || card.id() != hidden)
                shown.append(card.id());
    }
    // Raised before either signal, so bindings that run on them already see the new number.
    ++revision_;
    // Most session changes leave the ids alone; comparing first spares the card list a needless
    // update while the pointer moves.
    if (shown != shownCardIds_) {
        shownCardIds_ = shown;
        emit shownChanged();
    }
    emit stateChanged();
}

QVariantMap BoardColumnModel::columnProperties() const
{
    const auto column = this->column();
    return column ? columnBuilderProperties(*column) : QVariantMap{};
}

int BoardColumnModel::placeholderSlot() const
{
    if (!hovered())
        return -1;
    // hovered() has made sure that both the scope and the index exist. The index can exceed the
    // shown cards: 5 with three shown becomes 3, behind the last card.
    return std::clamp(*scope_->session()->hoverIndex(), 0, int(shownCardIds_.size()));
}

double BoardColumnModel::placeholderHeight() const
{
    const auto size = scope_ ? scope_->session()->cardSize() : std::nullopt;
    return size ? size->height() : fallbackPlaceholderHeight;
}

bool BoardColumnModel::hovered() const
{
    if (!scope_)
        return false;
    const auto* session = scope_->session();
    return session->isActive() && session->hoverBoardId() == boardId_ && session->hoverColumnId() == columnId_
           && session->hoverIndex().has_value();
}

bool BoardColumnModel::rejected() const
{
    return hovered() && scope_->session()->isRejected();
}

// The unnamed argument is not read; passing revision from a binding makes that binding run again
// when it changes. The index counts a hidden dragged card too.
int BoardColumnModel::cardIndex(const QString& cardId, int) const
{
    if (const auto column = this->column())
        for (int i = 0; i < column->cards().size(); ++i)
            if (column->cards()[i].id() == cardId)
                return i;
    return -1;
}

// A null box removes the entry. Entries are QPointers, so an item destroyed without that call
// reads as null and slotCentres() skips it.
void BoardColumnModel::setSlotBox(const QString& cardId, QQuickItem* box)
{
    if (box)
        slotBoxes_.insert(cardId, box);
    else
        slotBoxes_.remove(cardId);
}

void BoardColumnModel::longPressHeader()
{
    if (!scope_)
        return;
    const auto board = scope_->workspace().boardById(boardId_);
    // The last column sends no reorder: of three columns, indexes 0 and 1 pass and 2 does not.
    if (board && columnIndex_ >= 0 && columnIndex_ < board->columns().size() - 1)
        scope_->onColumnReorder(FlexiBoardColumnReorder{boardId_, columnIndex_});
}

QList<double> BoardColumnModel::slotCentres() const
{
    QList<double> centres;
    if (!list_ || !globalRectOf(list_))
        return centres;
    for (const QString& id : shownCardIds_) {
        const auto box = slotBoxes_.value(id);
        if (!box || !globalRectOf(box))
            continue;
        // Mapping into the list's own frame matches the local y that handleHover() compares with.
        // A box at y 60 with height 40 gives 80.
        centres.append(box->mapToItem(list_, QPointF(0, 0)).y() + box->height() / 2);
    }
    return centres;
}

void BoardColumnModel::handleHover(QPointF position, bool forceInside)
{
    if (!scope_)
        return;
    auto* session = scope_->session();
    if (!session->isActive() || session->cardId().isEmpty())
        return;
    if (const auto rect = globalRectOf(box_); rect && scroller_)
        scroller_->updatePointer(position, *rect);
    int index = 0;
    if (list_) {
        if (!globalRectOf(list_))
            return;
        // forceInside ignores the pointer and measures from the list's top edge, y 0.
        const QPointF local = forceInside ? QPointF(list_->width() / 2, 0) : list_->mapFromScene(position);
        const auto column = this->column();
        const int cards = column ? int(column->cards().size()) : 0;
        // The insert index counts slots without the hidden card: five cards with one hidden leave
        // 4 as the highest index.
        const int count = std::max(0, cards - (hiddenCardId().isEmpty() ? 0 : 1));
        index = computeInsertIndex(slotCentres(), count, local.y());
    }
    const auto& workspace = scope_->workspace();
    const auto card = findCardInWorkspace(workspace.boards(), session->cardId());
    // A card no longer in the workspace is not put to the policy, so its hover stays unrejected.
    bool rejected = false;
    if (card) {
        const int sourceIndex = session->sourceIndex().value_or(0);
        const FlexiBoardMove candidate{
            .card = *card,
            .fromBoardId = session->sourceBoardId(),
            .toBoardId = boardId_,
            .fromColumnId = session->sourceColumnId(),
            .toColumnId = columnId_,
            .fromIndex = sourceIndex,
            .toIndex = moveIndexForSlot(session->sourceBoardId(), session->sourceColumnId(), sourceIndex, boardId_,
                                        columnId_, index, scope_->physics().keepSourceCard),
        };
        rejected = !scope_->policies().accepts(candidate, workspace);
    }
    session->updateHover(boardId_, columnId_, index, rejected);
}

} // namespace varnel::flexi_board
