#include "knowledge_graph/loader/knowledge_graph_loader.h"

#include "base/completer.h"
#include "knowledge_graph/builder/knowledge_graph_builder.h"
#include "knowledge_graph/corpus/knowledge_corpus_reader.h"
#include "knowledge_graph/corpus/knowledge_logging.h"

#include <QThread>
#include <exception>
#include <stdexcept>

namespace varnel::knowledge_graph {

namespace {

QString describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("an unknown failure");
    }
}

struct Outcome {
    KnowledgeGraphLoader::Graph graph;
    std::exception_ptr error;
};

} // namespace

KnowledgeGraphLoader::KnowledgeGraphLoader(Runner runner) : runner_(runner ? std::move(runner) : Runner(&runOnThread)) {}

QCoro::Task<KnowledgeGraphLoader::Graph> KnowledgeGraphLoader::runOnThread(Work work)
{
    Completer<Outcome> done;
    auto outcome = std::make_shared<Outcome>();
    QThread* worker = QThread::create([work = std::move(work), outcome] {
        try {
            outcome->graph = work();
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    // The thread object lives on the caller's thread, so this runs there.
    QObject::connect(worker, &QThread::finished, worker, [worker, done, outcome]() mutable {
        done.complete(*outcome);
        worker->deleteLater();
    });
    worker->start();
    if (!worker->isRunning() && !worker->isFinished()) {
        delete worker;
        throw std::runtime_error("the build thread could not start");
    }
    const Outcome result = co_await done.future();
    if (result.error)
        std::rethrow_exception(result.error);
    co_return result.graph;
}

QCoro::Task<KnowledgeLoad> KnowledgeGraphLoader::load(QString directory) const
{
    // Taken before the first wait: the loader may be gone when the coroutine resumes.
    const KnowledgeGraphLoader self = *this;
    KnowledgeCorpus corpus = co_await KnowledgeCorpusReader().read(directory);
    Graph graph = co_await self.build(corpus, directory);
    co_return KnowledgeLoad{std::move(corpus), std::move(graph)};
}

QCoro::Task<KnowledgeGraphLoader::Graph> KnowledgeGraphLoader::build(KnowledgeCorpus corpus, QString rootPath) const
{
    if (!corpus.graphifyText)
        co_return KnowledgeGraphBuilder().build(corpus, rootPath);

    const Runner runner = runner_;
    std::exception_ptr failure;
    try {
        // The worker owns its copies; Qt's implicitly shared text and bytes may cross threads.
        Work work = [corpus, rootPath] { return KnowledgeGraphBuilder().build(corpus, rootPath); };
        Graph graph = co_await runner(std::move(work));
        if (graph)
            co_return graph;
        failure = std::make_exception_ptr(std::runtime_error("the build gave no graph"));
    } catch (...) {
        failure = std::current_exception();
    }
    qCWarning(lcKnowledgeGraph).noquote() << "graph build in the background failed, documents only:" << describe(failure);
    corpus.graphifyText.reset();
    corpus.graphifyStatus = GraphifyStatus::unreadable;
    co_return KnowledgeGraphBuilder().build(corpus, rootPath);
}

} // namespace varnel::knowledge_graph
