#pragma once
// The static picture of one retrieval trace: the question box in the middle, the seeds on a first
// ring around it and the nodes reached from them on further rings, each parent's descendants kept in
// its angular sector, on slightly flattened ellipses, then pushed apart until no boxes overlap. Pure
// computation; the page makes it once per trace and scale.

#include "knowledge_graph/trace/knowledge_trace.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QSizeF>

namespace varnel::renewal_app {

struct KnowledgeTraceSlot {
    // The node's centre in canvas coordinates.
    QPointF at;
    knowledge_graph::KnowledgeTraceNode node;
    // 0 for seeds.
    int ring = 0;

    bool operator==(const KnowledgeTraceSlot&) const = default;
};

class KnowledgeTraceLayout {
public:
    QSizeF size;
    // Where the question box sits.
    QPointF center;
    // Ring by ring, each ring in rank order.
    QList<KnowledgeTraceSlot> nodeSlots;
    // The reaching hops to placed nodes in trace order, then the cross links between placed nodes.
    QList<knowledge_graph::KnowledgeHop> hops;
    // Every id on a path from a seed to an evidence node.
    QSet<QString> pathIds;
    QHash<QString, QPointF> positions;

    // All lengths scale with `scale` (the text scale times the theme's scaling).
    static KnowledgeTraceLayout of(const knowledge_graph::KnowledgeTrace& trace, double scale);

    QList<KnowledgeTraceSlot> seeds() const;

    // The estimated box of a label (or of the question), before any text is laid out.
    static QSizeF boxOf(const QString& text, double scale, bool question = false);
    // How far two centred boxes overlap on their shallower axis; negative is a gap.
    static double overlap(QPointF a, QSizeF sizeA, QPointF b, QSizeF sizeB);
    // The first `count` nodes, and beyond them only those on an evidence path.
    static QList<knowledge_graph::KnowledgeTraceNode> take(const QList<knowledge_graph::KnowledgeTraceNode>& nodes, int count,
                                                           const QSet<QString>& pathIds);

    bool operator==(const KnowledgeTraceLayout&) const = default;
};

} // namespace varnel::renewal_app
