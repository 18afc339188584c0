#pragma once
// What the trace view and the evidence panel show, as plain functions: the colours that carry
// meaning, the kind words, a node's chain back to its seed, a chip's dimming, the fit of the canvas
// into its viewport, the edge painter's strokes and the panel's lines.

#include "knowledge_graph/graph/graphify_status.h"
#include "knowledge_graph/trace/knowledge_trace.h"
#include "renewal_app/knowledge/trace/knowledge_trace_layout.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QSet>
#include <QSizeF>
#include <optional>

namespace varnel::renewal_app {

class KnowledgeTraceMotion;

// The question, seeds, evidence and the active path; everything else.
inline QColor knowledgeTraceAccent() { return QColor::fromRgba(0xFF3182F6); }
inline QColor knowledgeTraceGrey() { return QColor::fromRgba(0xFF31353C); }

QString knowledgeKindWord(knowledge_graph::KnowledgeNodeKind kind);

// The id, its parent, the parent's parent … as far as the trace's nodes lead without a loop.
QSet<QString> knowledgeTraceChain(const knowledge_graph::KnowledgeTrace& trace, const QString& id);

// The dimming of a chip before its fade-in: full for a matching or emphasised node in the chain.
double knowledgeChipOpacity(bool inChain, double score, bool emphasised);

// The canvas scaled to fit the viewport (never enlarged) and centred in it.
struct KnowledgeTraceFit {
    double scale = 1;
    double x = 0;
    double y = 0;
    bool operator==(const KnowledgeTraceFit&) const = default;
};
KnowledgeTraceFit knowledgeTraceFit(QSizeF layout, QSizeF viewport);

// One stroke of the edge painter, already cut to how far it has grown.
struct KnowledgeTraceStroke {
    QLineF line;
    QColor color;
    double width = 1;
    // Dash length, 0 for a solid line; the gap follows from it.
    double dash = 0;
    bool operator==(const KnowledgeTraceStroke&) const = default;
};
// The streak running along a growing hop: transparent at the tail, `alpha` at the head.
struct KnowledgeTraceComet {
    QPointF tail;
    QPointF head;
    double alpha = 0;
    bool operator==(const KnowledgeTraceComet&) const = default;
};
struct KnowledgeTraceEdgeList {
    QList<KnowledgeTraceStroke> strokes;
    QList<KnowledgeTraceComet> comets;
};
// Seed lines first, then the hops in the layout's order; `chain` is the hovered node's chain.
KnowledgeTraceEdgeList knowledgeTraceEdges(const KnowledgeTraceLayout& layout, const KnowledgeTraceMotion& motion,
                                           const std::optional<QSet<QString>>& chain);
// The dashes of a line `dash` long each (nothing under half a pixel).
QList<QLineF> knowledgeDashes(const QLineF& line, double dash);
// The streak of a hop `progress` of the way through its window; none when too short to see.
std::optional<KnowledgeTraceComet> knowledgeComet(QPointF from, QPointF to, double progress);

// The evidence panel's lines.
QString knowledgeCountsLine(const knowledge_graph::KnowledgeTrace& trace, qint64 drawnCount);
QString knowledgeGraphifyLine(knowledge_graph::GraphifyStatus status, const std::optional<QString>& version);
QString knowledgeNoEvidenceText(const knowledge_graph::KnowledgeTrace& trace);
// The excerpt as shown, none when empty.
std::optional<QString> knowledgeExcerpt(const knowledge_graph::KnowledgeEvidence& evidence);
// "경로 · a → b", none for a path of fewer than two ids.
std::optional<QString> knowledgePathLine(const knowledge_graph::KnowledgeTrace& trace,
                                         const knowledge_graph::KnowledgeEvidence& evidence);

} // namespace varnel::renewal_app
