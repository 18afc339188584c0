#pragma once
// The document map's motion on top of the graph controller's positions: nodes swirl in around the
// root, step aside from a dragged node and glide out of its way when it is dropped, their edges bend
// against sideways motion, and hover and drag ease three looks (lift, dim, link). A ring and an edge
// pulse mark a reload. It ticks on the kit's frame scheduler only while something moves, and stops
// by snapping every value exactly to where it rests, so an idle map does no work.

#include "base/clock.h"
#include "graphview_plus/graph/graph_controller.h"
#include "renewal_app/knowledge/map/knowledge_map_body.h"
#include "vexa_kit/animation/frame_scheduler.h"

#include <QObject>
#include <QSizeF>
#include <functional>
#include <map>
#include <optional>

namespace varnel::renewal_app {

class KnowledgeMapMotion : public QObject {
    Q_OBJECT

public:
    // The current size of a node's box as the page last measured it, else its minimum size.
    using SizeOf = std::function<QSizeF(const QString& id)>;
    // The eased looks' targets for one node.
    struct Looks {
        double dim = 0;
        double lift = 0;
        double link = 0;
        bool operator==(const Looks&) const = default;
    };

    static inline const QString kRootId = QStringLiteral("project");

    // The controller and the clock are not owned and must outlive the motion; the scheduler may go
    // first (the motion then stops).
    KnowledgeMapMotion(graphview_plus::GraphController& controller, SizeOf sizeOf, vexa_kit::FrameScheduler* scheduler,
                       const varnel::Clock& clock, QObject* parent = nullptr);

    bool reduceMotion() const { return reduceMotion_; }
    // Set by the page on every build from the platform's reduce-motion setting.
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

    // What the edge painter reads: a node's body (none until the node was first animated) and the
    // ring around the root (below 0 waits, 0 to 1 runs, 1 or more is done).
    const KnowledgeMapBody* bodyOf(const QString& id) const;
    double ringProgress() const { return ringProgress_; }
    std::optional<QString> hoveredId() const { return hoveredId_; }
    std::optional<QString> draggedId() const { return draggedId_; }
    bool ticking() const { return ticker_.isActive(); }

    QPointF positionOf(const graphview_plus::GraphNode& node) const;
    double scaleOf(const QString& id) const;
    double opacityOf(const QString& id) const;
    double liftOf(const QString& id) const;
    Looks looks(const QString& id) const;

    void hover(const QString& id, bool entered);
    void beginDrag(graphview_plus::GraphNode& node);
    void dragBy(graphview_plus::GraphNode& node, QPointF delta);
    void endDrag(graphview_plus::GraphNode& node);
    // Swirls every node in from the root, clockwise from straight up.
    void reveal();
    // The ring and the pulse along the edges, without moving nodes.
    void pulse();
    // Ends any motion at once, every value at rest.
    void settle();
    // One step of `elapsed` seconds; the ticker calls it with the time between frames.
    void advance(double elapsed);
    // Stops for good: later operations change values but never start the ticker again.
    void dispose();

signals:
    void changed();

private:
    KnowledgeMapBody& bodyFor(const QString& id);
    const QList<graphview_plus::GraphNodePtr>& shownNodes() const;
    graphview_plus::GraphNodePtr draggedNode() const;
    QList<graphview_plus::GraphNodePtr> clockwise(const graphview_plus::GraphNode& root) const;
    QPointF velocityOf(const graphview_plus::GraphNode& node);
    QPointF clearance(const graphview_plus::GraphNode& node, const graphview_plus::GraphNode& from) const;
    double extent(const QString& id, QPointF direction) const;
    QPointF clampToCanvas(QPointF point) const;
    void fade(double dt);
    void integrate(double h);
    void bendEdges(double h);
    void snapAll();
    bool settled() const;
    void wake();
    void stop();
    void onTick();

    graphview_plus::GraphController& controller_;
    SizeOf sizeOf_;
    const varnel::Clock& clock_;
    vexa_kit::FrameTicker ticker_;
    varnel::Timestamp tickerStart_{};
    // Node-based, so a body's reference survives the creation of others.
    std::map<QString, KnowledgeMapBody> bodies_;
    std::optional<QString> hoveredId_;
    std::optional<QString> draggedId_;
    QPointF dragDelta_;
    QPointF dragVelocity_;
    double ringProgress_ = 1;
    std::optional<double> lastTick_;
    bool reduceMotion_ = false;
    bool disposed_ = false;
};

} // namespace varnel::renewal_app
