#pragma once
// The visual state the document map keeps for one node on top of its graph position: an offset on a
// spring (swirl-in, stepping aside), the bend of its edge from the root, three eased looks and the
// pulse along its edge. A fresh body reads as fully appeared and at rest.

#include <QPointF>

namespace varnel::renewal_app {

struct KnowledgeMapBody {
    QPointF offset;
    QPointF velocity;
    // Where the offset's spring pulls: zero, or the clearance from the dragged node.
    QPointF target;
    // Seconds before the node starts to move and appear.
    double delay = 0;
    // Seconds since the node began to appear, and the length of that appearance.
    double age = 1;
    double duration = 1;
    // Sideways displacement of the middle of the edge from the root to this node.
    QPointF bend;
    QPointF bendVelocity;
    double lift = 0;
    double dim = 0;
    double link = 0;
    // Below 0 waits, 0 to 1 runs, 1 or more is done.
    double pulsePhase = 1;

    // How far the appearance has come, 0..1.
    double appear() const;
    // Back to rest where it stands: motion, bend, delay and pulse cleared; age, duration and the
    // looks kept.
    void reset();
};

} // namespace varnel::renewal_app
