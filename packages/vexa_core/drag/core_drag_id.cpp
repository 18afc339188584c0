/*
 * Supplies the text and hash of ids, both plain and optional.
 */
#include "vexa_core/drag/core_drag_id.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

QString CoreDragId::toString() const { return QStringLiteral("CoreDragId(") + value + QLatin1Char(')'); }

QString optionalIdText(const std::optional<CoreDragId>& id)
{
    return id ? id->toString() : QStringLiteral("null");
}

// The leading :: goes to Qt's QString overload, outside this namespace's own qHash functions.
size_t qHash(const CoreDragId& id, size_t seed) { return ::qHash(id.value, seed); }

size_t qHash(const std::optional<CoreDragId>& id, size_t seed)
{
    // The flag keeps an absent id distinct from a present one whose text is empty.
    return id ? qHashMulti(seed, true, id->value) : qHashMulti(seed, false);
}

void PrintTo(const CoreDragId& id, std::ostream* out) { *out << id.toString().toStdString(); }

} // namespace varnel::vexa_core
