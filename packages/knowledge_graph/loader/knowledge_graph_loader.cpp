#include "knowledge_graph/loader/knowledge_graph_loader.h"

#include "knowledge_graph/builder/knowledge_graph_builder.h"
#include "knowledge_graph/corpus/knowledge_corpus_reader.h"
#include "knowledge_graph/corpus/knowledge_logging.h"
#include "knowledge_graph/corpus/thread_task.h"
#include "knowledge_graph/retrieval/knowledge_search_index.h"

#include <exception>
#include <sys/resource.h>
#include <unistd.h>
#include <system_error>
#include <thread>
#include <stdexcept>

namespace varnel::knowledge_graph {

namespace {

// Niceness of the build's threads (the caller's is usually 0).
constexpr int backgroundNice = 5;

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

// A background thread yields to the caller's thread whenever both want a processor: the caller's event
// loop paints the window and must not wait behind a build of several seconds.
void yieldToTheCaller() { ::setpriority(PRIO_PROCESS, pid_t(::gettid()), backgroundNice); }

// The graph's search index, made now so that the first search after a load finds it made. An index
// that cannot be made now is made at the first search instead.
void makeSearchIndex(const KnowledgeGraphLoader::Graph& graph)
{
    try {
        detail::KnowledgeSearchIndex::of(graph);
    } catch (const std::exception& error) {
        qCWarning(lcKnowledgeGraph).noquote() << "search index left for the first search:" << error.what();
    }
}

// The build the caller's thread keeps (no graph file, or after a failed worker), one document per
// turn of its event loop: a large corpus would otherwise hold the loop for hundreds of milliseconds.
// The index, which cannot be cut up that way, is made on a thread of its own.
QCoro::Task<KnowledgeGraphLoader::Graph> buildInSlices(KnowledgeCorpus corpus, QString rootPath)
{
    KnowledgeGraphBuilder::Steps steps(std::move(corpus), std::move(rootPath));
    while (steps.extractNext())
        co_await yieldToEventLoop();
    KnowledgeGraphLoader::Graph graph = steps.finish();
    // Named, not a temporary: GCC 12 destroys a temporary argument of an awaited call twice.
    std::function<void()> index = [graph] {
        yieldToTheCaller();
        makeSearchIndex(graph);
    };
    try {
        co_await runOnOwnThread(std::move(index));
    } catch (const std::exception& error) {
        qCWarning(lcKnowledgeGraph).noquote() << "search index left for the first search:" << error.what();
    }
    co_return graph;
}

// The worker's build, which also makes the graph's search index.
KnowledgeGraphLoader::Graph buildWithIndex(const KnowledgeCorpus& corpus, const QString& rootPath)
{
    yieldToTheCaller();
    KnowledgeGraphBuilder::Steps steps(corpus, rootPath);
    // The graph file's parse and the documents' extraction each take about a second on a large
    // project and share nothing: the parse gets a thread of its own, or runs first when none starts.
    // That thread then extracts documents too, until none is left.
    std::exception_ptr parseFailure;
    std::thread parser;
    try {
        parser = std::thread([&steps, &parseFailure] {
            yieldToTheCaller();
            try {
                steps.readGraphFile();
                while (steps.extractNext()) {
                }
            } catch (...) {
                parseFailure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        steps.readGraphFile();
    }
    struct Joiner {
        std::thread& thread;
        ~Joiner()
        {
            if (thread.joinable())
                thread.join();
        }
    } joiner{parser};
    while (steps.extractNext()) {
    }
    if (parser.joinable())
        parser.join();
    if (parseFailure)
        std::rethrow_exception(parseFailure);
    KnowledgeGraphLoader::Graph graph = steps.finish();
    makeSearchIndex(graph);
    return graph;
}

} // namespace

KnowledgeGraphLoader::KnowledgeGraphLoader(Runner runner) : runner_(runner ? std::move(runner) : Runner(&runOnThread)) {}

QCoro::Task<KnowledgeGraphLoader::Graph> KnowledgeGraphLoader::runOnThread(Work work)
{
    auto graph = std::make_shared<Graph>();
    // Named, not a temporary: GCC 12 destroys a temporary argument of an awaited call twice.
    std::function<void()> run = [work, graph] { *graph = work(); };
    co_await runOnOwnThread(std::move(run));
    co_return *graph;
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
        co_return co_await buildInSlices(std::move(corpus), std::move(rootPath));

    const Runner runner = runner_;
    std::exception_ptr failure;
    try {
        // The worker owns its copies; Qt's implicitly shared text and bytes may cross threads.
        Work work = [corpus, rootPath] { return buildWithIndex(corpus, rootPath); };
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
    co_return co_await buildInSlices(std::move(corpus), std::move(rootPath));
}

} // namespace varnel::knowledge_graph
