/*
 * Reads a directory's corpus, builds the graph from it and returns both the documents and the
 * graph as one result. After each awaited step it checks that the result is still wanted and
 * throws if not, so a stale result is not returned.
 */
#include "renewal_app/knowledge/documents/knowledge_repository.h"

#include "knowledge_graph/corpus/knowledge_read_cancelled.h"
#include "knowledge_graph/loader/knowledge_graph_loader.h"

namespace varnel::renewal_app {

QCoro::Task<KnowledgeOpened> KnowledgeRepository::open(QString directory,
                                                       knowledge_graph::KnowledgeCorpusReader::CurrentTest isCurrent,
                                                       knowledge_graph::KnowledgeCorpusReader::ProgressCallback onProgress)
{
    // An empty test counts as still wanted. The reference stays valid across the awaits because
    // the parameter lives in the coroutine's frame.
    const auto stillWanted = [&isCurrent] {
        if (isCurrent && !isCurrent())
            throw knowledge_graph::KnowledgeReadCancelled();
    };
    const knowledge_graph::KnowledgeCorpusReader reader;
    // The test is passed on without a move, since stillWanted calls it again afterwards.
    knowledge_graph::KnowledgeCorpus corpus = co_await reader.read(directory, std::move(onProgress), isCurrent);
    stillWanted();
    const knowledge_graph::KnowledgeGraphLoader loader;
    std::shared_ptr<const knowledge_graph::KnowledgeGraph> graph = co_await loader.build(corpus, directory);
    stillWanted();
    co_return KnowledgeOpened{documentsOf(corpus), std::move(graph)};
}

QList<KnowledgeDocument> KnowledgeRepository::documentsOf(const knowledge_graph::KnowledgeCorpus& corpus)
{
    QList<KnowledgeDocument> documents;
    documents.reserve(corpus.sources.size());
    for (const knowledge_graph::KnowledgeSource& source : corpus.sources)
        documents.append({source.path, KnowledgeDocument::titleOf(source.path, source.text), source.text});
    return documents;
}

} // namespace varnel::renewal_app
