/*
 * Presents the content model's sessions as a board workspace and turns accepted drags into a new
 * card order. Each change of the source or of a card order leads to rebuild, which renews the
 * columns and the workspace together from the same data. A move does not edit the workspace:
 * applyMove writes the card order, and the order's signal brings the rebuild.
 */
#include "renewal_app/board/renewal_session_board_model.h"

#include "renewal_app/sessions/renewal_session_status.h"

namespace varnel::renewal_app {

using namespace flexi_board;

// The board asks the same rule during a drag that applyMove uses afterwards, so both judge a move
// alike.
RenewalSessionBoardModel::RenewalSessionBoardModel(QObject* parent)
    : QObject(parent), policies_([this](const FlexiBoardMove& move, const FlexiBoardWorkspace& workspace) {
          return accepts(move, workspace);
      })
{
    connect(&ownOrder_, &RenewalCardOrder::changed, this, &RenewalSessionBoardModel::rebuild);
    // Gives the board its four empty columns before a source is set.
    rebuild();
}

void RenewalSessionBoardModel::setSource(RenewalBoardContentModel* source)
{
    if (source == source_)
        return;
    // Drops every connection from the old source to this object; otherwise its changes would keep
    // causing rebuilds.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &RenewalBoardContentModel::changed, this, &RenewalSessionBoardModel::rebuild);
    // Rebuilding first means that listeners of sourceChanged already find the new source's cards.
    rebuild();
    emit sourceChanged();
}

void RenewalSessionBoardModel::setCardOrder(RenewalCardOrder* order)
{
    // Disconnecting first also keeps a single connection when the same order is set again.
    if (order_)
        disconnect(order_, nullptr, this, nullptr);
    order_ = order;
    if (order_)
        connect(order_, &RenewalCardOrder::changed, this, &RenewalSessionBoardModel::rebuild);
    rebuild();
}

FlexiBoardPhysics RenewalSessionBoardModel::boardPhysics()
{
    // The defaults are this board's settings.
    return FlexiBoardPhysics{};
}

FlexiBoardTheme RenewalSessionBoardModel::boardTheme()
{
    return FlexiBoardTheme{};
}

void RenewalSessionBoardModel::rebuild()
{
    const QList<RenewalSession> all = source_ ? source_->sessions() : QList<RenewalSession>{};
    const QList<RenewalSession> visible = source_ ? source_->derived().visible : QList<RenewalSession>{};
    columns_ = sessionBoardColumns(all, visible, *cardOrder());
    const QList<QObject*> items = source_ ? source_->visibleSessions() : QList<QObject*>{};
    held_.clear();
    QList<FlexiBoardColumn> columns;
    for (const RenewalBoardColumnCards& column : columns_) {
        QList<FlexiBoardCard> cards;
        for (const RenewalBoardCard& card : column.cards) {
            // The view object of the session the card carries (the later one of a shared card id).
            QObject* view = nullptr;
            // Items are matched by session value, and the view stays null when none matches. The
            // cast relies on visibleSessions returning only RenewalSessionItem objects.
            for (QObject* item : items)
                if (static_cast<RenewalSessionItem*>(item)->session() == card.session)
                    view = item;
            // The copy on the heap serves as the card's identity. accepts casts that identity back
            // to RenewalSession, so the type here and the cast there must change together.
            auto held = std::make_shared<const RenewalSession>(card.session);
            held_.append(held);
            cards.append(FlexiBoardCard(card.id, FlexiBoardItem(held, QVariant::fromValue(view)), column.id, QStringLiteral("sessions")));
        }
        columns.append(FlexiBoardColumn(column.id, column.title, cards));
    }
    workspace_ = FlexiBoardWorkspace({FlexiBoardBoard(QStringLiteral("sessions"), QStringLiteral("작업 보드"), columns)});
    emit changed();
}

bool RenewalSessionBoardModel::accepts(const FlexiBoardMove& move, const FlexiBoardWorkspace& workspace) const
{
    // A card without an identity carries no session to check, so its move is refused.
    const auto* moved = static_cast<const RenewalSession*>(move.card.item().identity());
    if (!moved)
        return false;
    // If the workspace lacks the board, this stays empty and acceptSessionMove finds no matching
    // column, which refuses the move.
    QList<RenewalBoardColumnCards> shown;
    if (const auto board = workspace.boardById(QStringLiteral("sessions")))
        for (const FlexiBoardColumn& column : board->columns()) {
            RenewalBoardColumnCards cards{column.id(), column.title(), {}};
            // The session is left at its default because acceptSessionMove reads only the ids of
            // the shown cards.
            for (const FlexiBoardCard& card : column.cards())
                cards.cards.append({card.id(), {}});
            shown.append(cards);
        }
    return acceptSessionMove({move.card.id(), move.fromColumnId, move.toColumnId, move.fromIndex, move.toIndex}, *moved, shown);
}

void RenewalSessionBoardModel::applyMove(const QVariant& value)
{
    // The value arrives untyped from the view; anything that is not a move is ignored.
    if (!value.canConvert<FlexiBoardMove>() || !source_)
        return;
    const FlexiBoardMove move = value.value<FlexiBoardMove>();
    // Checked again against the present workspace, which may have been rebuilt since the drag
    // began.
    if (!accepts(move, workspace_))
        return;
    // columns_ comes from the same rebuild as workspace_, so the indexes just accepted fit it.
    // Hidden cards are taken from the source's full session list.
    applySessionMove({move.card.id(), move.fromColumnId, move.toColumnId, move.fromIndex, move.toIndex}, source_->sessions(), columns_,
                     *cardOrder());
}

int RenewalSessionBoardModel::cardCount(const QString& columnId) const
{
    // Counts only the cards the filters leave visible; an unknown column id gives 0.
    for (const RenewalBoardColumnCards& column : columns_)
        if (column.id == columnId)
            return int(column.cards.size());
    return 0;
}

QString RenewalSessionBoardModel::columnTitle(const QString& columnId)
{
    // The qualifier reaches the free function that this member's name hides. An id that is not a
    // number converts to 0 and so gets the first column's title.
    return renewal_app::columnTitle(columnId.toInt());
}

QColor RenewalSessionBoardModel::columnColor(const QString& columnId)
{
    // The same conversion applies, so an unreadable id gets the first column's colour.
    return columnHeaderColor(columnId.toInt());
}

} // namespace varnel::renewal_app
