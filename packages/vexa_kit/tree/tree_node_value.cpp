/*
 * Turns what QML hands over as nodes into the shared list the row walk takes. A TreeNodeList
 * passes through with its identity intact, while plain records are read recursively into a new
 * list.
 */
#include "vexa_kit/tree/tree_node_value.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>

namespace varnel::vexa_kit {

namespace {

QList<vexa_core::CoreTreeNode> treeNodesFromRecords(const QVariantList& records)
{
    QList<vexa_core::CoreTreeNode> nodes;
    nodes.reserve(records.size());
    for (const QVariant& record : records) {
        const QVariantMap map = record.toMap();
        vexa_core::CoreTreeNode node;
        node.key = map.value(QStringLiteral("key")).toString();
        // Only a missing value falls back to the key; one that is present but empty stays empty.
        node.value = map.contains(QStringLiteral("value")) ? map.value(QStringLiteral("value")).toString() : node.key;
        node.expanded = map.value(QStringLiteral("expanded")).toBool();
        node.isBranch = map.value(QStringLiteral("isBranch")).toBool();
        node.children = treeNodesFromRecords(map.value(QStringLiteral("children")).toList());
        nodes.append(std::move(node));
    }
    return nodes;
}

} // namespace

TreeNodes treeNodesOf(const QVariant& given)
{
    // Script values can arrive wrapped in a QJSValue, which has to be unwrapped before the type
    // checks below can see what it holds.
    const QVariant value = given.metaType() == QMetaType::fromType<QJSValue>() ? given.value<QJSValue>().toVariant() : given;
    if (value.metaType() == QMetaType::fromType<TreeNodeList>())
        return value.value<TreeNodeList>().nodes;
    // Each call builds a new list object, so passing the same records again still makes the row
    // walk compute its rows anew.
    if (value.canConvert<QVariantList>())
        return std::make_shared<const QList<vexa_core::CoreTreeNode>>(treeNodesFromRecords(value.toList()));
    return {};
}

} // namespace varnel::vexa_kit
