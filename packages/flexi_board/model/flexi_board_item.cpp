/*
 * Gives an item its text and hash, both based on the held object's address rather than its
 * contents.
 */
#include "flexi_board/model/flexi_board_item.h"

#include <QHashFunctions>

namespace varnel::flexi_board {

QString FlexiBoardItem::toString() const
{
    if (!identity_)
        return QStringLiteral("null");
    return QStringLiteral("%1@0x%2")
        .arg(QString::fromLatin1(value_.metaType().name() ? value_.metaType().name() : "item"))
        .arg(quintptr(identity_.get()), 0, 16);
}

// The global qualifier is needed because this namespace's own qHash hides the one for integers.
size_t qHash(const FlexiBoardItem& item, size_t seed) { return ::qHash(quintptr(item.identity()), seed); }

void PrintTo(const FlexiBoardItem& item, std::ostream* out) { *out << item.toString().toStdString(); }

} // namespace varnel::flexi_board
