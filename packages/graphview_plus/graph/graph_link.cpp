/*
 * Turns a link into text and a hash; the hash mixes both ends in order, so links equal under
 * `operator==` hash alike.
 */
#include "graphview_plus/graph/graph_link.h"

#include <QHashFunctions>

namespace varnel::graphview_plus {

QString GraphLink::toString() const
{
    return QStringLiteral("GraphLink(source: %1, target: %2)").arg(source, target);
}

size_t qHash(const GraphLink& link, size_t seed)
{
    return qHashMulti(seed, link.source, link.target);
}

void PrintTo(const GraphLink& link, std::ostream* out) { *out << link.toString().toStdString(); }

} // namespace varnel::graphview_plus
