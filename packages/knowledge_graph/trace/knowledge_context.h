#pragma once
// The block of evidence that precedes a coding agent's task prompt. Document text reaches a tool that
// acts on the project, so inside the block a label, excerpt or location can never open or close the
// block's tag: their "<project_knowledge" and "</project_knowledge" (in any ASCII case) are written
// with "&lt;". The trace itself keeps the text as it was.

#include "knowledge_graph/trace/knowledge_trace.h"

#include <QString>
#include <optional>

namespace varnel::knowledge_graph {

class KnowledgeContext {
public:
    // The block, or the empty string when the trace has no evidence.
    static QString of(const KnowledgeTrace& trace);
    // The block, one empty line and the prompt; the prompt unchanged for an absent trace or an empty block.
    static QString prepend(const KnowledgeTrace& trace, const QString& prompt);
    static QString prepend(const std::optional<KnowledgeTrace>& trace, const QString& prompt);
};

} // namespace varnel::knowledge_graph
