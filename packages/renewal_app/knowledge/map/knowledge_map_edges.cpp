/*
 * Draws the map's edges in two steps: knowledgeMapEdgePicture reads the controller and the motion
 * into plain strokes and an optional ring, and paintKnowledgeMapEdges turns that picture into
 * painter calls. The item ties them together: a revision of its model schedules a repaint, and
 * each paint builds a fresh picture, so no picture is kept between frames. Positions, alphas and
 * phases are settled in the picture; the curve lengths for highlight and pulse are worked out
 * while painting.
 */
#include "renewal_app/knowledge/map/knowledge_map_edges.h"

#include "renewal_app/knowledge/map/knowledge_map_model.h"
#include "renewal_app/knowledge/map/knowledge_map_sections.h"
#include "renewal_app/knowledge/trace/knowledge_trace_rules.h"
#include "renewal_app/theme/renewal_look.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace varnel::renewal_app {

namespace {

constexpr double kEdgeRingStart = 60;
constexpr double kEdgeRingGrowth = 96;
constexpr double kEdgeRingAlpha = 0.45;
constexpr double kEdgeDimShare = 0.6;
constexpr double kEdgeLeastHighlight = 0.005;
constexpr double kEdgePulseLength = 72;
constexpr double kEdgeLeastPulse = 0.5;
// The stretch of a curve drawn as a polyline with a point about this far apart.
constexpr double kEdgeSampleStep = 2;

QColor accentAt(double alpha)
{
    QColor colour = knowledgeTraceAccent();
    colour.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

// The percent of a Bézier curve does not grow evenly with its length, so the length is converted
// first; otherwise the sampled points would bunch up along a bent edge.
QPointF pointAtLength(const QPainterPath& path, double length)
{
    return path.pointAtPercent(path.percentAtLength(std::clamp(length, 0.0, path.length())));
}

QPolygonF stretchOf(const QPainterPath& path, double from, double to)
{
    QPolygonF points;
    // At least one step, so the division below holds and both ends are present: a stretch from 0
    // to 5 takes 3 steps and 4 points.
    const int steps = std::max(1, int(std::ceil((to - from) / kEdgeSampleStep)));
    for (int step = 0; step <= steps; ++step)
        points.append(pointAtLength(path, from + (to - from) * step / steps));
    return points;
}

void paintPulse(QPainter& painter, const QPainterPath& path, double phase, double alpha)
{
    const double length = path.length();
    // The head eases along the curve with the tail up to 72 behind it: on a length of 200, phase
    // 0.25 puts them at 12.5 and 0, phase 0.5 at 100 and 28.
    const double head = length * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(phase);
    const double tail = std::max(head - kEdgePulseLength, 0.0);
    if (head > length || head - tail < kEdgeLeastPulse)
        return;
    const QPolygonF stretch = stretchOf(path, tail, head);
    // The gradient runs straight from the first point to the last, so these must lie apart,
    // however long the curve between them is.
    if (QLineF(stretch.first(), stretch.last()).length() < kEdgeLeastPulse)
        return;
    QLinearGradient gradient(stretch.first(), stretch.last());
    gradient.setColorAt(0, accentAt(0));
    // The sine fades the pulse in and out: nothing at phase 0, full at 0.5, nothing again towards
    // 1.
    gradient.setColorAt(1, accentAt(std::sin(std::numbers::pi * phase) * alpha));
    painter.setPen(QPen(QBrush(gradient), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(stretch);
}

} // namespace

KnowledgeMapEdgePicture knowledgeMapEdgePicture(const graphview_plus::GraphController& controller, const KnowledgeMapMotion& motion)
{
    KnowledgeMapEdgePicture picture;
    const graphview_plus::GraphNodePtr project = controller.nodeById(KnowledgeMapMotion::kRootId);
    if (!project)
        return picture;
    const QPointF centre = kKnowledgeMapOrigin + motion.positionOf(*project);
    // At progress 0.5 the eased value is 0.875, giving a radius of 144 and an alpha of 0.225.
    if (const double ring = motion.ringProgress(); ring >= 0 && ring < 1)
        picture.ring = KnowledgeMapRing{centre, kEdgeRingStart + kEdgeRingGrowth * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(ring),
                                        kEdgeRingAlpha * (1 - ring)};
    for (const graphview_plus::GraphEdge& edge : controller.simulation().edges()) {
        const graphview_plus::GraphNodePtr& far = edge.source->id == project->id ? edge.target : edge.source;
        // A node without a body counts as fully shown, with no offset and a straight edge.
        const KnowledgeMapBody* body = motion.bodyOf(far->id);
        const double appear = body ? body->appear() : 1;
        if (appear <= 0)
            continue;
        const QPointF end = kKnowledgeMapOrigin + far->position + (body ? body->offset : QPointF());
        const QPointF bend = body ? body->bend : QPointF();
        KnowledgeMapEdgeStroke stroke;
        stroke.nodeId = far->id;
        stroke.path.moveTo(centre);
        // The middle of a quadratic curve moves half as far as its control point, so the bend is
        // doubled: a bend of 10 moves the control point by 20 and the middle by 10.
        stroke.path.quadTo((centre + end) / 2 + 2 * bend, end);
        // Full dimming leaves 0.4 of the alpha.
        stroke.alpha = appear * (1 - kEdgeDimShare * (body ? body->dim : 0));
        stroke.highlight = body && body->link >= kEdgeLeastHighlight ? body->link : 0;
        if (body && body->pulsePhase >= 0 && body->pulsePhase < 1)
            stroke.pulsePhase = body->pulsePhase;
        picture.edges.append(stroke);
    }
    return picture;
}

void paintKnowledgeMapEdges(QPainter& painter, const KnowledgeMapEdgePicture& picture)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (picture.ring) {
        painter.setPen(QPen(accentAt(picture.ring->alpha), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(picture.ring->center, picture.ring->radius, picture.ring->radius);
    }
    for (const KnowledgeMapEdgeStroke& stroke : picture.edges) {
        QColor line = RenewalLook::border();
        line.setAlphaF(static_cast<float>(std::clamp(stroke.alpha, 0.0, 1.0)));
        painter.setPen(QPen(line, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stroke.path);
        const double length = stroke.path.length();
        // With both ends on one spot there is no length to share out for the highlight or the
        // pulse.
        if (length <= 0)
            continue;
        if (stroke.highlight > 0) {
            painter.setPen(QPen(accentAt(stroke.alpha), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(stretchOf(stroke.path, 0, stroke.highlight * length));
        }
        if (stroke.pulsePhase)
            paintPulse(painter, stroke.path, *stroke.pulsePhase, stroke.alpha);
    }
}

KnowledgeMapEdges::KnowledgeMapEdges(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void KnowledgeMapEdges::setModel(KnowledgeMapModel* model)
{
    if (model_ == model)
        return;
    // The old model's signal is dropped first, so its changes no longer repaint this item.
    disconnect(revision_);
    model_ = model;
    if (model)
        revision_ = connect(model, &KnowledgeMapModel::revisionChanged, this, [this] { update(); });
    emit modelChanged();
    update();
}

void KnowledgeMapEdges::paint(QPainter* painter)
{
    if (model_ && model_->controller() && model_->motion())
        paintKnowledgeMapEdges(*painter, knowledgeMapEdgePicture(*model_->controller(), *model_->motion()));
}

} // namespace varnel::renewal_app
