#pragma once
// The package's logging category: why a graph file was refused, which callers only see as a status.

#include <QLoggingCategory>

namespace varnel::knowledge_graph {

Q_DECLARE_LOGGING_CATEGORY(lcKnowledgeGraph)

} // namespace varnel::knowledge_graph
