#pragma once
// Ends a corpus read whose caller no longer wants it.

#include "base/failures.h"

namespace varnel::knowledge_graph {

class KnowledgeReadCancelled : public VarnelError {
public:
    QString text() const override { return QStringLiteral("KnowledgeReadCancelled"); }
};

} // namespace varnel::knowledge_graph
