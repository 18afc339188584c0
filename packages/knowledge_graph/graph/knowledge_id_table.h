#pragma once
// Where each node id sits in a graph's node list: a flat table of hashes and positions, read with one
// slot per probe. Building a project's graph looks up both ends of a few hundred thousand edges here;
// a slot's full hash settles nearly every miss without reading the id, and an id that shares its text
// with the node's own is told equal without comparing characters.

#include "knowledge_graph/graph/knowledge_node.h"

#include <QList>
#include <QStringView>
#include <vector>

namespace varnel::knowledge_graph::detail {

class KnowledgeIdTable {
public:
    // Room for `count` ids without growing.
    void reserve(qsizetype count);
    // The position of the node with this id in `nodes`, or -1.
    qsizetype find(const QString& id, const QList<KnowledgeNode>& nodes) const;
    // The position of the node with this id in `nodes`; when there is none, `position` is kept for it.
    qsizetype insert(const QString& id, qsizetype position, const QList<KnowledgeNode>& nodes);

private:
    // 8 bytes: a graph's table lives as long as the graph. 32 bits of the hash still settle nearly every
    // miss, and a graph holds far fewer than 2^31 nodes.
    struct Slot {
        quint32 hash = 0;
        qint32 position = -1;
    };
    std::size_t slotOf(quint32 hash) const;
    void grow();

    std::vector<Slot> slots_;
    qsizetype count_ = 0;
};

} // namespace varnel::knowledge_graph::detail
