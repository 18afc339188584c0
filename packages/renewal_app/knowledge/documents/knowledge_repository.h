#pragma once
// Opens a project's knowledge for the knowledge page: reads the corpus with progress, builds the
// graph beside it and turns the sources into documents. A caller that moves on meanwhile gets
// KnowledgeReadCancelled and nothing else, however late it moved on.

#include "knowledge_graph/corpus/knowledge_corpus.h"
#include "knowledge_graph/corpus/knowledge_corpus_reader.h"
#include "knowledge_graph/graph/knowledge_graph.h"
#include "renewal_app/knowledge/documents/knowledge_document.h"

#include <QCoroTask>
#include <QList>
#include <memory>

namespace varnel::renewal_app {

struct KnowledgeOpened {
    // In the corpus's order (by path).
    QList<KnowledgeDocument> documents;
    std::shared_ptr<const knowledge_graph::KnowledgeGraph> graph;
};

class KnowledgeRepository {
public:
    static QCoro::Task<KnowledgeOpened> open(QString directory, knowledge_graph::KnowledgeCorpusReader::CurrentTest isCurrent,
                                             knowledge_graph::KnowledgeCorpusReader::ProgressCallback onProgress);
    static QList<KnowledgeDocument> documentsOf(const knowledge_graph::KnowledgeCorpus& corpus);
};

} // namespace varnel::renewal_app
