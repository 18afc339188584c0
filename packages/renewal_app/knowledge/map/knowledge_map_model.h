#pragma once
// The document map's view state for QML: the nodes in the controller's order with what the motion
// makes of each on every frame (centre, scale, opacity, lift, stacking), the pan and zoom of the
// canvas (fitted once, on the first layout; the person's after that; still while a node is dragged)
// and every pointer event and press of a node, handed to the motion and the page.

#include "graphview_plus/graph/graph_controller.h"
#include "renewal_app/knowledge/map/knowledge_map_motion.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::renewal_app {

class KnowledgeMapModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One record per node, in the controller's order: id, label, project.
    Q_PROPERTY(QVariantList nodes READ nodes NOTIFY nodesChanged)
    // Counts the controller's and the motion's changes; bindings to the per-node functions read it.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY transformChanged)
    Q_PROPERTY(double panX READ panX NOTIFY transformChanged)
    Q_PROPERTY(double panY READ panY NOTIFY transformChanged)
    Q_PROPERTY(double canvasWidth READ canvasWidth CONSTANT)
    Q_PROPERTY(double canvasHeight READ canvasHeight CONSTANT)

public:
    static constexpr double kMinZoom = 0.3;
    static constexpr double kMaxZoom = 3;
    static constexpr double kFitLimit = 1;

    using QObject::QObject;

    // Neither is owned; both must outlive the model.
    void attach(graphview_plus::GraphController* controller, KnowledgeMapMotion* motion);
    graphview_plus::GraphController* controller() const { return controller_; }
    KnowledgeMapMotion* motion() const { return motion_; }
    // The page's flag, which the model's pointer handling turns on and off through `onDragging`.
    void setDragging(bool dragging);
    void setOnDragging(std::function<void(bool)> onDragging) { onDragging_ = std::move(onDragging); }
    void setOnPress(std::function<void(const QString& id)> onPress) { onPress_ = std::move(onPress); }
    void setOnSize(std::function<void(const QString& id, QSizeF size)> onSize) { onSize_ = std::move(onSize); }
    // Reads the node list again (after the graph was made anew).
    void refresh();

    const QVariantList& nodes() const { return nodes_; }
    int revision() const { return revision_; }
    bool dragging() const { return dragging_; }
    double zoom() const { return zoom_; }
    double panX() const { return panX_; }
    double panY() const { return panY_; }
    bool fitted() const { return fitted_; }
    double canvasWidth() const { return graphview_plus::GraphController::kCanvasSize.width(); }
    double canvasHeight() const { return graphview_plus::GraphController::kCanvasSize.height(); }

    // The node's centre on the canvas, and the motion's look of it.
    Q_INVOKABLE double centerX(const QString& id) const;
    Q_INVOKABLE double centerY(const QString& id) const;
    Q_INVOKABLE double scaleOf(const QString& id) const;
    Q_INVOKABLE double opacityOf(const QString& id) const;
    Q_INVOKABLE double liftOf(const QString& id) const;
    // Sections below the project node, the dragged node above both.
    Q_INVOKABLE int stackOf(const QString& id) const;
    Q_INVOKABLE static double minWidthOf(const QString& id);
    // The node button's fill, border, corners, height and margins.
    Q_INVOKABLE static void styleNode(QObject* buttonStyle, const QString& id);

    // The viewer's width at a layout: only the first fits the canvas in.
    Q_INVOKABLE void measure(double width);
    Q_INVOKABLE void panBy(double dx, double dy);
    // Zooms by `factor` keeping the viewer point (x, y) in place.
    Q_INVOKABLE void zoomAt(double factor, double x, double y);

    Q_INVOKABLE void pointerDown(const QString& id);
    Q_INVOKABLE void pointerMove(const QString& id, double dx, double dy);
    Q_INVOKABLE void pointerUp(const QString& id);
    Q_INVOKABLE void hover(const QString& id, bool entered);
    Q_INVOKABLE void press(const QString& id);
    Q_INVOKABLE void reportSize(const QString& id, double width, double height);

signals:
    void nodesChanged();
    void revisionChanged();
    void draggingChanged();
    void transformChanged();

private:
    graphview_plus::GraphNodePtr nodeOf(const QString& id) const;
    void bump();

    QPointer<graphview_plus::GraphController> controller_;
    QPointer<KnowledgeMapMotion> motion_;
    QList<QMetaObject::Connection> connections_;
    QVariantList nodes_;
    int revision_ = 0;
    bool dragging_ = false;
    bool fitted_ = false;
    double zoom_ = 1;
    double panX_ = 0;
    double panY_ = 0;
    std::function<void(bool)> onDragging_;
    std::function<void(const QString&)> onPress_;
    std::function<void(const QString&, QSizeF)> onSize_;
};

} // namespace varnel::renewal_app
