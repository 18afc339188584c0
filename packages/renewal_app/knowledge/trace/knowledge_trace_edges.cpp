/*
 * Paints the trace's edges on demand: a revision of the model only asks for a repaint, and paint()
 * then fetches the edge list afresh, so no edge data is kept between frames.
 */
#include "renewal_app/knowledge/trace/knowledge_trace_edges.h"

#include <QLinearGradient>
#include <QPainter>

namespace varnel::renewal_app {

KnowledgeTraceEdges::KnowledgeTraceEdges(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void KnowledgeTraceEdges::setModel(KnowledgeTraceViewModel* model)
{
    if (model_ == model)
        return;
    // Cut first, or the old model would go on asking for repaints. With a null model no new
    // connection is made and the next paint() draws nothing.
    disconnect(revision_);
    model_ = model;
    if (model)
        revision_ = connect(model, &KnowledgeTraceViewModel::revisionChanged, this, [this] { update(); });
    emit modelChanged();
    update();
}

void KnowledgeTraceEdges::paint(QPainter* painter)
{
    if (!model_)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const KnowledgeTraceEdgeList edges = model_->edges();
    for (const KnowledgeTraceStroke& stroke : edges.strokes) {
        painter->setPen(QPen(stroke.color, stroke.width, Qt::SolidLine, Qt::RoundCap));
        for (const QLineF& dash : knowledgeDashes(stroke.line, stroke.dash))
            painter->drawLine(dash);
    }
    // Drawn after the strokes, so the comets lie on top.
    for (const KnowledgeTraceComet& comet : edges.comets) {
        QLinearGradient gradient(comet.tail, comet.head);
        // The accent at alpha 0, so the comet fades along its length without changing hue.
        QColor tail = knowledgeTraceAccent();
        tail.setAlphaF(0);
        QColor head = knowledgeTraceAccent();
        head.setAlphaF(static_cast<float>(std::clamp(comet.alpha, 0.0, 1.0)));
        gradient.setColorAt(0, tail);
        gradient.setColorAt(1, head);
        painter->setPen(QPen(QBrush(gradient), 2, Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(comet.tail, comet.head);
    }
}

} // namespace varnel::renewal_app
