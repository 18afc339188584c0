/*
 * Defines the one logging category the corpus reader's messages go through.
 */
#include "knowledge_graph/corpus/knowledge_logging.h"

namespace varnel::knowledge_graph {

Q_LOGGING_CATEGORY(lcKnowledgeGraph, "varnel.knowledge_graph")

} // namespace varnel::knowledge_graph
