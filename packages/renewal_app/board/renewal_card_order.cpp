/*
 * Replaces a column's stored ids and signals only when that alters something.
 */
#include "renewal_app/board/renewal_card_order.h"

namespace varnel::renewal_app {

void RenewalCardOrder::setColumn(int column, const QStringList& ids)
{
    // An unset column also reads as empty, so contains() lets a first empty list be stored.
    if (columns_.value(column) == ids && columns_.contains(column))
        return;
    columns_.insert(column, ids);
    emit changed();
}

} // namespace varnel::renewal_app
