/*
 * Exercises the loader that turns a corpus or a folder into a graph, handing the build to a worker
 * when graph file text is present and keeping it on the caller's thread otherwise. Most tests
 * compare the loader's result with the one KnowledgeGraphBuilder gives directly. Custom runners
 * wrap or replace runOnThread, so a test can make the worker fail, hold it back or notice that it
 * ran. Coroutines are driven through runTask, and semaphores order the worker against the caller's
 * event loop.
 */
#include "knowledge_graph/loader/knowledge_graph_loader.h"

#include "base/json.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "knowledge_graph/builder/knowledge_graph_builder.h"
#include "knowledge_graph/retrieval/knowledge_retriever.h"
#include "knowledge_graph/testing/knowledge_deep_folders.h"

#include <QLoggingCategory>
#include <QSemaphore>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace varnel::knowledge_graph {
namespace {

using Graph = KnowledgeGraphLoader::Graph;
using varnel::testing::runTask;

// Holds two nodes and one link. The absolute source_file lies under "/p", the root that the tests
// pass to build, and matches the relative lib/run.py mentioned in the guide.
const QByteArray graphFile = R"j({"graph":{"graphify_version":"1.2"},"nodes":[)j"
                             R"j({"id":"run","label":"run()","file_type":"code","source_file":"/p/lib/run.py"},)j"
                             R"j({"id":"lib","label":"lib","file_type":"rationale"}],)j"
                             R"j("links":[{"source":"lib","target":"run","relation":"explains"}]})j";

// With the graph file this corpus gives 7 nodes: 2 pages, 3 headings (Start, Guide, Steps) and the
// file's 2. Without it 5 remain, which is where the lengths checked in these tests come from.
KnowledgeCorpus corpusWithGraphFile()
{
    return KnowledgeCorpus{{{"README.md", "# Start\nsee [guide](docs/guide.md) and `run()`\n"},
                            {"docs/guide.md", "# Guide\n## Steps\n`lib/run.py::run`\n"}},
                           graphFile,
                           GraphifyStatus::merged};
}

// Adjacency is compared as well as nodes and edges, since it is a separate lookup that could
// differ even when both lists agree.
void expectSameGraph(const KnowledgeGraph& actual, const KnowledgeGraph& expected)
{
    EXPECT_EQ(actual.nodes(), expected.nodes());
    EXPECT_EQ(actual.edges(), expected.edges());
    for (const KnowledgeNode& node : expected.nodes())
        EXPECT_EQ(actual.adjacency(node.id), expected.adjacency(node.id)) << node.id.toStdString();
    EXPECT_EQ(actual.graphify(), expected.graphify());
    EXPECT_EQ(actual.graphifyVersion(), expected.graphifyVersion());
}

TEST(KnowledgeGraphLoader, TheWorkerBuildsWhatTheCallerWouldHaveBuilt)
{
    const KnowledgeCorpus corpus = corpusWithGraphFile();
    const Graph inline_ = KnowledgeGraphBuilder().build(corpus, "/p");
    ASSERT_EQ(inline_->graphify(), GraphifyStatus::merged);
    ASSERT_EQ(inline_->length(), 7);
    ASSERT_EQ(inline_->degree("run"), 3);  // the rationale and both mentions

    const Graph worker = runTask(KnowledgeGraphLoader().build(corpus, "/p"));
    expectSameGraph(*worker, *inline_);
}

TEST(KnowledgeGraphLoader, AFailedWorkerLeavesTheDocumentsWithAnUnreadableGraphFile)
{
    // Three ways to fail: an exception from the runner's own coroutine, an exception on the worker
    // thread after the work is done, and a null graph without any exception. All must lead to the
    // same fallback.
    const KnowledgeGraphLoader::Runner runners[] = {
        [](KnowledgeGraphLoader::Work) -> QCoro::Task<Graph> {
            throw std::bad_alloc();
            // Never reached, but a co_return makes the lambda a coroutine, so the exception is
            // stored in the task and surfaces when it is awaited, not at the call.
            co_return Graph{};
        },
        [](KnowledgeGraphLoader::Work work) {
            return KnowledgeGraphLoader::runOnThread([work]() -> Graph {
                work();
                throw std::runtime_error("the parser gave up");
            });
        },
        [](KnowledgeGraphLoader::Work) -> QCoro::Task<Graph> { co_return Graph{}; },
    };
    const KnowledgeCorpus corpus = corpusWithGraphFile();
    // The fallback should equal a build of the same documents with no graph text and the status
    // unreadable.
    KnowledgeCorpus documentsOnly = corpus;
    documentsOnly.graphifyText.reset();
    documentsOnly.graphifyStatus = GraphifyStatus::unreadable;
    const Graph expected = KnowledgeGraphBuilder().build(documentsOnly, "/p");

    // The failures provoked here log warnings. Filter rules are global to the process, so they are
    // reset after the loop.
    QLoggingCategory::setFilterRules("varnel.knowledge_graph.warning=false");
    for (const auto& runner : runners) {
        const Graph graph = runTask(KnowledgeGraphLoader(runner).build(corpus, "/p"));
        expectSameGraph(*graph, *expected);
        EXPECT_EQ(graph->graphify(), GraphifyStatus::unreadable);
        EXPECT_EQ(graph->length(), 5);
    }
    QLoggingCategory::setFilterRules({});
}

TEST(KnowledgeGraphLoader, WithoutAGraphFileTheBuildStaysOnTheCallersThread)
{
    bool ran = false;
    const KnowledgeGraphLoader loader([&ran](KnowledgeGraphLoader::Work work) {
        // Set if the loader calls its runner at all, which it must not do when the corpus has no
        // graph text.
        ran = true;
        return KnowledgeGraphLoader::runOnThread(std::move(work));
    });
    KnowledgeCorpus corpus = corpusWithGraphFile();
    corpus.graphifyText.reset();
    corpus.graphifyStatus = GraphifyStatus::tooLarge;
    const Graph graph = runTask(loader.build(corpus, "/p"));
    EXPECT_FALSE(ran);
    // The reason for the missing text survives the build: tooLarge is not rewritten to unreadable
    // or absent.
    EXPECT_EQ(graph->graphify(), GraphifyStatus::tooLarge);
    EXPECT_EQ(graph->length(), 5);
}

// The caller's thread keeps the build without a graph file, one document per turn of its event loop.
TEST(KnowledgeGraphLoader, WithoutAGraphFileTheCallersLoopTurnsBetweenDocuments)
{
    KnowledgeCorpus corpus = corpusWithGraphFile();
    corpus.graphifyText.reset();
    // A third document leaves two gaps between documents, hence the lower bound of two turns
    // below.
    corpus.sources.append(KnowledgeSource{"docs/z.md", "# Z\n"});
    int turns = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++turns; });
    // A zero-interval timer fires whenever the event loop gets a turn, so the counter measures how
    // often the build yielded.
    timer.start(0);

    const Graph graph = runTask(KnowledgeGraphLoader().build(corpus, "/p"));

    EXPECT_GE(turns, 2);
    expectSameGraph(*graph, *KnowledgeGraphBuilder().build(corpus, "/p"));
}

// The worker also makes the graph's search index; a search on it answers as one on an index made at
// the first search of an equal graph.
TEST(KnowledgeGraphLoader, TheWorkersSearchIndexAnswersAsOneMadeAtTheFirstSearch)
{
    const KnowledgeCorpus corpus = corpusWithGraphFile();
    const Graph loaded = runTask(KnowledgeGraphLoader().build(corpus, "/p"));
    const Graph fresh = KnowledgeGraphBuilder().build(corpus, "/p");
    for (const QString question : {"run", "guide steps", "lib"}) {
        // Comparing the dumped JSON covers everything the result serialises, including order.
        EXPECT_EQ(dumpJson(KnowledgeRetriever::search(loaded, question).toJson()),
                  dumpJson(KnowledgeRetriever::search(fresh, question).toJson()))
            << question.toStdString();
    }
    // Guards against the comparisons above passing merely because both searches found nothing.
    EXPECT_TRUE(KnowledgeRetriever::search(loaded, "run").found());
}

TEST(KnowledgeGraphLoader, TheCallersTimersKeepRunningWhileTheWorkerBuilds)
{
    // The worker waits for a timer of the caller's thread: a blocked caller would never release it.
    auto release = std::make_shared<QSemaphore>();
    const KnowledgeGraphLoader loader([release](KnowledgeGraphLoader::Work work) {
        return KnowledgeGraphLoader::runOnThread([release, work] {
            // The wait is limited to ten seconds, so a blocked event loop ends in a failed test
            // instead of a hang. The exception would turn the status into unreadable, which the
            // final check for merged catches.
            if (!release->tryAcquire(1, 10000))
                throw std::runtime_error("the caller's timer never fired");
            return work();
        });
    });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Releases once, at the third tick, so the worker cannot finish before the timer has fired
        // three times.
        if (++ticks == 3)
            release->release();
    });
    timer.start(1);
    const Graph graph = runTask(loader.build(corpusWithGraphFile(), "/p"));
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(graph->graphify(), GraphifyStatus::merged);
}

TEST(KnowledgeGraphLoader, ACallerThatGoesAwayLeavesTheWorkerNothingDangling)
{
    // Both objects are shared with the worker's lambda, because the loader and its runner are gone
    // before the worker continues.
    auto release = std::make_shared<QSemaphore>();
    auto built = std::make_shared<std::atomic<bool>>(false);
    {
        const KnowledgeGraphLoader loader([release, built](KnowledgeGraphLoader::Work work) {
            return KnowledgeGraphLoader::runOnThread([release, built, work] {
                // Holds the worker until the block below has ended, so work() runs after the task,
                // the loader and the temporary corpus were destroyed and must own whatever it
                // reads.
                release->acquire();
                Graph graph = work();
                *built = true;
                return graph;
            });
        });
        // The task is never awaited; leaving the scope destroys the handle while the build is
        // still pending.
        QCoro::Task<Graph> abandoned = loader.build(corpusWithGraphFile(), "/p");
    }
    release->release();
    EXPECT_TRUE(varnel::testing::pumpUntil([&] { return built->load(); }));
    // The thread's end resumes the abandoned build, which finishes on its own.
    varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(200));
}

TEST(KnowledgeGraphLoader, LoadsOfTwoFoldersAtOnceEachGetTheirOwnGraph)
{
    varnel::testing::TempWorkspace first, second;
    first.write("README.md", "# First\n");
    first.write("graphify-out/graph.json", R"({"nodes":[{"id":"one"}],"links":[]})");
    second.write("docs/b.md", "# Second\n");
    second.write("graphify-out/graph.json", R"({"graph":{"graphify_version":"2"},"nodes":[{"id":"two"}],"links":[]})");

    // QCoro tasks start when they are created, so both loads are already under way when the first
    // is awaited. Awaiting them in turn fixes the order of the results, not of the work.
    const auto both = [](QCoro::Task<KnowledgeLoad> a, QCoro::Task<KnowledgeLoad> b) -> QCoro::Task<QList<KnowledgeLoad>> {
        KnowledgeLoad x = co_await std::move(a);
        KnowledgeLoad y = co_await std::move(b);
        co_return QList<KnowledgeLoad>{x, y};
    };
    const KnowledgeGraphLoader loader;
    const QList<KnowledgeLoad> loads = runTask(both(loader.load(first.root()), loader.load(second.root())));

    const auto ids = [](const KnowledgeGraph& graph) {
        QList<QString> out;
        for (const KnowledgeNode& node : graph.nodes())
            out.append(node.id);
        return out;
    };
    // Nodes from the graph file come before those of the documents, and neither folder's ids show
    // up in the other's graph.
    EXPECT_EQ(ids(*loads[0].graph), (QList<QString>{"one", "readme", "readme_first"}));
    EXPECT_EQ(loads[0].corpus.sources.size(), 1);
    // The first graph file has no "graph" object, so the version is unset; the second one's "2"
    // must not leak into it.
    EXPECT_EQ(loads[0].graph->graphifyVersion(), std::nullopt);
    EXPECT_EQ(ids(*loads[1].graph), (QList<QString>{"two", "docs_b", "docs_b_second"}));
    EXPECT_EQ(loads[1].graph->graphifyVersion(), "2");
    EXPECT_EQ(loads[1].graph->graphify(), GraphifyStatus::merged);
}

// Someone who can write to docs/ nests folders past the longest path the system lists: the load
// leaves them out and keeps the other documents instead of failing.
TEST(KnowledgeGraphLoader, LeavesOutAFolderTooDeepToListAndLoadsTheRest)
{
    varnel::testing::TempWorkspace ws;
    ws.write("docs/a.md", "a");
    // Declared after the workspace and therefore destroyed before it, while the parent folder
    // still exists.
    const knowledge_graph::testing::KnowledgeDeepFolders deep(ws.path("docs/deep"));

    QLoggingCategory::setFilterRules("varnel.knowledge_graph.warning=false");
    const KnowledgeLoad load = runTask(KnowledgeGraphLoader().load(ws.root()));
    QLoggingCategory::setFilterRules({});

    EXPECT_EQ(load.corpus.sources, (QList<KnowledgeSource>{{"docs/a.md", "a"}}));
    // The text "a" has no heading, so its page is the single node.
    EXPECT_EQ(load.graph->length(), 1);
}

} // namespace
} // namespace varnel::knowledge_graph
