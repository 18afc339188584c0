#pragma once
// An edge of the current graph: the two node objects themselves, so forces and painters reach
// their positions without a look-up.

#include "graphview_plus/graph/graph_node.h"

namespace varnel::graphview_plus {

struct GraphEdge {
    GraphNodePtr source;
    GraphNodePtr target;
};

} // namespace varnel::graphview_plus
