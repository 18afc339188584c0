#pragma once
// The session board's columns: every session in the column its status decides, in the user's card
// order first, and the rules for a drag. Moves between columns are refused, so a card's column
// always follows its session's status; a move inside a column while a filter hides some of its
// cards reorders only the visible cards among the places they held.

#include "renewal_app/board/renewal_card_order.h"
#include "renewal_app/sessions/renewal_session.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace varnel::renewal_app {

struct RenewalBoardCard {
    QString id;
    RenewalSession session;
};

struct RenewalBoardColumnCards {
    // "0" to "3".
    QString id;
    QString title;
    QList<RenewalBoardCard> cards;
};

// All sessions of `column` (visible or not), one per card id (the later session in the place of the
// earlier), the ids of the card order first.
QList<RenewalBoardCard> orderedColumn(const QList<RenewalSession>& all, int column, const RenewalCardOrder& order);
// The four columns holding only the visible sessions' cards.
QList<RenewalBoardColumnCards> sessionBoardColumns(const QList<RenewalSession>& all, const QList<RenewalSession>& visible,
                                                   const RenewalCardOrder& order);

struct RenewalCardMove {
    QString cardId;
    QString sourceColumn;
    QString targetColumn;
    int sourceIndex = 0;
    int targetIndex = 0;
};

// Whether `move` of `moved` may happen on `columns` (the board as it is shown now).
bool acceptSessionMove(const RenewalCardMove& move, const RenewalSession& moved, const QList<RenewalBoardColumnCards>& columns);
// The new order of a column: `before` (all its ids) with each visible id replaced, position by
// position, by the next id of `after` (the visible ids in their new order); hidden ids stay put.
QStringList reorderedColumn(const QStringList& before, const QStringList& after);
// Applies an accepted move to `order`: the moved column's visible cards in their new order.
void applySessionMove(const RenewalCardMove& move, const QList<RenewalSession>& all, const QList<RenewalBoardColumnCards>& columns,
                      RenewalCardOrder& order);

} // namespace varnel::renewal_app
