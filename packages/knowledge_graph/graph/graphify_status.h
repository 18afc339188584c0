#pragma once
// How the outside code-graph tool's file fed a knowledge graph.

#include "base/enum_text.h"

namespace varnel::knowledge_graph {

VARNEL_ENUM(GraphifyStatus, absent, merged, tooLarge, unreadable, unsupported)

} // namespace varnel::knowledge_graph
