#pragma once
// Finds and reads a project's knowledge under fixed rules and limits: README.md and AGENTS.md at the
// root, the Markdown files under docs/ and .varnel/knowledge/, never through a symbolic link, and the
// outside code-graph tool's graphify-out/graph.json. Reports progress, and stops at the first check at
// which its caller says the read is stale.

#include "knowledge_graph/corpus/knowledge_corpus.h"
#include "knowledge_graph/corpus/knowledge_read_cancelled.h"
#include "knowledge_graph/corpus/knowledge_read_progress.h"

#include <QCoroTask>
#include <QString>
#include <functional>

namespace varnel::knowledge_graph {

class KnowledgeCorpusReader {
public:
    using ProgressCallback = std::function<void(const KnowledgeReadProgress&)>;
    // False once the caller no longer wants the read.
    using CurrentTest = std::function<bool()>;

    // Fails with KnowledgeReadCancelled at the first check `isCurrent` fails, and with the listing's
    // error when docs/ or .varnel/knowledge/ cannot be listed or a folder below them fails for another
    // reason than being unreadable or too deep (such a folder is left out and named in the reports).
    // The callbacks are only called on the caller's thread.
    QCoro::Task<KnowledgeCorpus> read(QString directory, ProgressCallback onProgress = {}, CurrentTest isCurrent = {}) const;
};

} // namespace varnel::knowledge_graph
