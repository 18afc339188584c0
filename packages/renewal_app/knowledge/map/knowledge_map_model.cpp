/*
 * Joins the graph and its motion to QML. A controller change rereads the node list and raises the
 * revision, a motion change raises the revision alone, so movement reaches the bindings without
 * rebuilding the list. Pointer events go the other way, to the motion and the callbacks. The
 * dragging flag that holds pan and zoom still changes only through setDragging, so it depends on
 * the receiver of onDragging passing the value back.
 */
#include "renewal_app/knowledge/map/knowledge_map_model.h"

#include "renewal_app/knowledge/map/knowledge_map_sections.h"
#include "renewal_app/knowledge/trace/knowledge_trace_rules.h"
#include "renewal_app/theme/renewal_look.h"
#include "vexa_kit/button/button_style.h"

#include <QVariantMap>
#include <algorithm>

namespace varnel::renewal_app {

namespace {

const QString kNodeId = QStringLiteral("id");
constexpr double kNodeProjectRadius = 999;
constexpr double kNodeSectionRadius = 12;
constexpr double kNodeSectionHeight = 44;
constexpr double kNodeAcross = 14;
constexpr double kNodeUpAndDown = 10;

vexa_core::CoreColor coreColor(const QColor& colour) { return vexa_core::CoreColor(colour.rgba()); }

} // namespace

void KnowledgeMapModel::attach(graphview_plus::GraphController* controller, KnowledgeMapMotion* motion)
{
    // Connections to the former pair go first; attaching the same pair twice would otherwise run
    // each handler twice per change.
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    controller_ = controller;
    motion_ = motion;
    if (controller)
        connections_.append(connect(controller, &graphview_plus::GraphController::changed, this, [this] {
            refresh();
            bump();
        }));
    if (motion)
        connections_.append(connect(motion, &KnowledgeMapMotion::changed, this, &KnowledgeMapModel::bump));
    // The list is renewed before the revision, so bindings woken by the revision already see the
    // new nodes.
    refresh();
    bump();
}

void KnowledgeMapModel::refresh()
{
    QVariantList nodes;
    if (controller_)
        for (const graphview_plus::GraphNodePtr& node : controller_->simulation().nodes())
            nodes.append(QVariantMap{{kNodeId, node->id},
                                     {QStringLiteral("label"), node->label},
                                     {QStringLiteral("project"), node->id == KnowledgeMapMotion::kRootId}});
    // An equal list is not announced, since a QML view given a new list makes its delegates again.
    if (nodes == nodes_)
        return;
    nodes_ = std::move(nodes);
    emit nodesChanged();
}

void KnowledgeMapModel::bump()
{
    ++revision_;
    emit revisionChanged();
}

void KnowledgeMapModel::setDragging(bool dragging)
{
    if (dragging_ == dragging)
        return;
    dragging_ = dragging;
    emit draggingChanged();
}

graphview_plus::GraphNodePtr KnowledgeMapModel::nodeOf(const QString& id) const
{
    return controller_ ? controller_->nodeById(id) : nullptr;
}

double KnowledgeMapModel::centerX(const QString& id) const
{
    // An unknown id, or no motion, gives the map's origin rather than an error.
    const graphview_plus::GraphNodePtr node = nodeOf(id);
    return kKnowledgeMapOrigin.x() + (node && motion_ ? motion_->positionOf(*node).x() : 0);
}

double KnowledgeMapModel::centerY(const QString& id) const
{
    const graphview_plus::GraphNodePtr node = nodeOf(id);
    return kKnowledgeMapOrigin.y() + (node && motion_ ? motion_->positionOf(*node).y() : 0);
}

double KnowledgeMapModel::scaleOf(const QString& id) const { return motion_ ? motion_->scaleOf(id) : 1; }

double KnowledgeMapModel::opacityOf(const QString& id) const { return motion_ ? motion_->opacityOf(id) : 1; }

double KnowledgeMapModel::liftOf(const QString& id) const { return motion_ ? motion_->liftOf(id) : 0; }

int KnowledgeMapModel::stackOf(const QString& id) const
{
    // The dragged node is tested first, so a dragged project node gets 2, not 1.
    if (motion_ && motion_->draggedId() == id)
        return 2;
    return id == KnowledgeMapMotion::kRootId ? 1 : 0;
}

double KnowledgeMapModel::minWidthOf(const QString& id) { return knowledgeMapMinNodeSize(id).width(); }

void KnowledgeMapModel::styleNode(QObject* buttonStyle, const QString& id)
{
    // QML passes a plain QObject; anything that is not a ButtonStyle is left alone.
    auto* button = qobject_cast<vexa_kit::ButtonStyle*>(buttonStyle);
    if (!button)
        return;
    const vexa_core::CoreEdgeInsets margins(kNodeAcross, kNodeUpAndDown, kNodeAcross, kNodeUpAndDown);
    if (id == KnowledgeMapMotion::kRootId) {
        button->setStyle(vexa_core::CoreButtonStyle{
            .backgroundColor = coreColor(knowledgeTraceAccent()),
            .borderWidth = 0,
            .borderRadius = vexa_core::CoreBorderRadius{kNodeProjectRadius, kNodeProjectRadius, kNodeProjectRadius, kNodeProjectRadius},
            .height = kKnowledgeMapProjectSize.height(),
            .width = kKnowledgeMapProjectSize.width(),
            .padding = margins});
        return;
    }
    button->setStyle(vexa_core::CoreButtonStyle{
        .backgroundColor = coreColor(RenewalLook::panel()),
        .borderColor = coreColor(RenewalLook::border()),
        .borderWidth = 1,
        .borderRadius = vexa_core::CoreBorderRadius{kNodeSectionRadius, kNodeSectionRadius, kNodeSectionRadius, kNodeSectionRadius},
        .height = kNodeSectionHeight,
        .minWidth = minWidthOf(id),
        .padding = margins});
}

void KnowledgeMapModel::measure(double width)
{
    // A width of 0 does not use up the single fit.
    if (fitted_ || width <= 0)
        return;
    fitted_ = true;
    // For a canvas 2000 wide, a viewer of 1000 gives 0.5, one of 400 is held at 0.3 and one of
    // 3000 at 1.
    zoom_ = std::clamp(width / canvasWidth(), kMinZoom, kFitLimit);
    panX_ = 0;
    panY_ = 0;
    emit transformChanged();
}

void KnowledgeMapModel::panBy(double dx, double dy)
{
    if (dragging_ || (dx == 0 && dy == 0))
        return;
    panX_ += dx;
    panY_ += dy;
    emit transformChanged();
}

void KnowledgeMapModel::zoomAt(double factor, double x, double y)
{
    if (dragging_ || factor <= 0)
        return;
    // The pan below uses this clamped zoom, not the raw factor, so the point also holds when a
    // limit cuts the step short.
    const double zoom = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
    if (zoom == zoom_)
        return;
    // The canvas point under (x, y) stays there.
    panX_ = x - (x - panX_) * zoom / zoom_;
    // Doubling from zoom 1 and pan 0 at y = 100 gives a pan of -100, and canvas point 100 still
    // shows at 2 * 100 - 100 = 100.
    panY_ = y - (y - panY_) * zoom / zoom_;
    // Stored last, as both pans need the old zoom.
    zoom_ = zoom;
    emit transformChanged();
}

void KnowledgeMapModel::pointerDown(const QString& id)
{
    const graphview_plus::GraphNodePtr node = nodeOf(id);
    if (!node || !motion_)
        return;
    motion_->beginDrag(*node);
    if (onDragging_)
        onDragging_(true);
}

void KnowledgeMapModel::pointerMove(const QString& id, double dx, double dy)
{
    if (const graphview_plus::GraphNodePtr node = nodeOf(id); node && motion_)
        motion_->dragBy(*node, QPointF(dx, dy));
}

void KnowledgeMapModel::pointerUp(const QString& id)
{
    if (const graphview_plus::GraphNodePtr node = nodeOf(id); node && motion_)
        motion_->endDrag(*node);
    // Sent even when the node has left the graph during the drag, so a flag turned on at
    // pointerDown does not stay on.
    if (onDragging_)
        onDragging_(false);
}

void KnowledgeMapModel::hover(const QString& id, bool entered)
{
    if (motion_)
        motion_->hover(id, entered);
}

void KnowledgeMapModel::press(const QString& id)
{
    if (onPress_)
        onPress_(id);
}

void KnowledgeMapModel::reportSize(const QString& id, double width, double height)
{
    // Empty sizes, such as one reported before layout, are not passed on.
    if (onSize_ && width > 0 && height > 0)
        onSize_(id, QSizeF(width, height));
}

} // namespace varnel::renewal_app
