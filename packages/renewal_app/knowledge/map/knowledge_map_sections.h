#pragma once
// The document map's nine fixed nodes, the project in the middle and its eight sections around it,
// and the map's graph made again after every load. Nodes keep the places they had, so a node a
// person dragged stays where it was put when the same project is read again.

#include "graphview_plus/graph/graph_controller.h"
#include "renewal_app/knowledge/map/knowledge_map_motion.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace varnel::renewal_app {

struct KnowledgeMapSection {
    QString label;
    // The least box of the node's view; a longer label widens it.
    QSizeF minimum;
    // Where the node sits until someone moves it, from the map's origin.
    QPointF place;
};

// The map's origin on its 848 × 780 canvas: node positions are offsets from here.
inline constexpr QPointF kKnowledgeMapOrigin{424, 330};
inline constexpr QSizeF kKnowledgeMapProjectSize{120, 120};

// Sections 0 to 7, in the map's order.
const QList<KnowledgeMapSection>& knowledgeMapSections();
// "section-<index>".
QString knowledgeMapSectionId(int index);
// The section a node id names; none for the project node.
std::optional<int> knowledgeMapSectionOf(const QString& id);
QSizeF knowledgeMapMinNodeSize(const QString& id);
// The last non-empty segment of the path, else "프로젝트".
QString knowledgeProjectFolderName(const std::optional<QString>& directory);

// Makes the nine nodes and eight links, reveals all of them at once, puts back every place noted
// before and, when the map is on screen, swirls the nodes in (the controller was empty) or pulses.
void buildKnowledgeMapGraph(graphview_plus::GraphController& controller, KnowledgeMapMotion& motion,
                            const std::optional<QString>& directory, bool mapVisible);

} // namespace varnel::renewal_app
