/*
 * Gives a path node its text and its hash; the text leaves out valueId, so nodes that differ only
 * there print alike yet compare unequal.
 */
#include "preview_inspector/selection/preview_path_node.h"

#include <QHashFunctions>

namespace varnel::preview_inspector {

QString PreviewPathNode::toString() const
{
    QString text = QStringLiteral("PreviewPathNode(") + widgetType;
    if (location)
        text += QStringLiteral(" @ ") + location->toString();
    return text + QLatin1Char(')');
}

size_t qHash(const PreviewPathNode& node, size_t seed)
{
    // A missing location adds a fixed value, so equal nodes without one hash alike.
    return qHashMulti(seed, node.valueId, node.widgetType, node.location ? qHash(*node.location) : size_t(0x9e37));
}

void PrintTo(const PreviewPathNode& node, std::ostream* out)
{
    *out << node.toString().toStdString();
}

} // namespace varnel::preview_inspector
