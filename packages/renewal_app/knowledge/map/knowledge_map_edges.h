#pragma once
// The document map's edge painter: the ring that grows round the project node after a reload, and
// one curved edge from the project node to each section, bent by the section's motion, faded by its
// appearance and dimming, with its highlight and the pulse that runs along it. What to draw is a
// plain picture of the controller and the motion, so it is checked without painting.

#include "graphview_plus/graph/graph_controller.h"
#include "renewal_app/knowledge/map/knowledge_map_model.h"
#include "renewal_app/knowledge/map/knowledge_map_motion.h"

#include <QPainterPath>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::renewal_app {

struct KnowledgeMapRing {
    QPointF center;
    double radius = 0;
    double alpha = 0;
};

struct KnowledgeMapEdgeStroke {
    QString nodeId;
    // From the project node's centre to the far node's, in canvas coordinates.
    QPainterPath path;
    double alpha = 0;
    // The share of the path drawn highlighted; 0 for none.
    double highlight = 0;
    // Present while the pulse runs (0 up to 1).
    std::optional<double> pulsePhase;
};

struct KnowledgeMapEdgePicture {
    std::optional<KnowledgeMapRing> ring;
    QList<KnowledgeMapEdgeStroke> edges;
};

// Nothing without a project node.
KnowledgeMapEdgePicture knowledgeMapEdgePicture(const graphview_plus::GraphController& controller, const KnowledgeMapMotion& motion);
void paintKnowledgeMapEdges(QPainter& painter, const KnowledgeMapEdgePicture& picture);

class KnowledgeMapEdges : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::renewal_app::KnowledgeMapModel* model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit KnowledgeMapEdges(QQuickItem* parent = nullptr);

    KnowledgeMapModel* model() const { return model_; }
    void setModel(KnowledgeMapModel* model);
    void paint(QPainter* painter) override;

signals:
    void modelChanged();

private:
    QPointer<KnowledgeMapModel> model_;
    QMetaObject::Connection revision_;
};

} // namespace varnel::renewal_app
