#pragma once
// The way the rest of the system gets a project's knowledge graph. A build with the outside graph file
// (up to 32 MiB of JSON) runs in a background worker so that the caller's event loop keeps running,
// and makes the graph's search index there too; a failure there falls back to the documents alone,
// with the graph file counted as unreadable. A build on the caller's thread yields to its event loop
// after each document.

#include "knowledge_graph/corpus/knowledge_corpus.h"
#include "knowledge_graph/graph/knowledge_graph.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace varnel::knowledge_graph {

struct KnowledgeLoad {
    KnowledgeCorpus corpus;
    std::shared_ptr<const KnowledgeGraph> graph;
};

class KnowledgeGraphLoader {
public:
    using Graph = std::shared_ptr<const KnowledgeGraph>;
    using Work = std::function<Graph()>;
    // Runs the work away from the caller's thread and resumes the caller on its own thread with the
    // result, or with what the work threw.
    using Runner = std::function<QCoro::Task<Graph>(Work)>;

    // Without a runner each build gets a thread of its own.
    explicit KnowledgeGraphLoader(Runner runner = {});

    // Reads the corpus (errors of the read propagate) and builds its graph with the folder as root.
    QCoro::Task<KnowledgeLoad> load(QString directory) const;
    QCoro::Task<Graph> build(KnowledgeCorpus corpus, QString rootPath) const;

    static QCoro::Task<Graph> runOnThread(Work work);

private:
    Runner runner_;
};

} // namespace varnel::knowledge_graph
