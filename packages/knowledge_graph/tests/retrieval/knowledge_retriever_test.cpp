/*
 * Checks graph search from the question to the finished trace: which words become terms, which
 * entries become seeds, how far the walk spreads, and what is kept as nodes, hops and evidence.
 * The small helpers build graphs in memory, and the tests compare exact ids and counts, which pins
 * the ranking rules and size limits. The last test writes a generated corpus to disk instead and
 * holds the search's JSON against the same search fed by a plain scan.
 */
#include "knowledge_graph/retrieval/knowledge_retriever.h"

#include "base/testing/run_task.h"
#include "knowledge_graph/builder/knowledge_graph_builder.h"
#include "knowledge_graph/corpus/knowledge_corpus_reader.h"
#include "knowledge_graph/loader/knowledge_graph_loader.h"
#include "knowledge_graph/testing/knowledge_bench_corpus.h"
#include "knowledge_graph/testing/knowledge_plain_term_hits.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::knowledge_graph {
namespace {

using Graph = std::shared_ptr<const KnowledgeGraph>;

KnowledgeNode retrievalNode(const QString& id, const QString& label, KnowledgeNodeKind kind = KnowledgeNodeKind::heading,
                            const QString& rationale = {}, std::optional<QString> sourceFile = QStringLiteral("docs/a.md"))
{
    return KnowledgeNode{.id = id, .label = label, .kind = kind, .sourceFile = std::move(sourceFile), .line = 1,
                         .rationale = rationale};
}

// Ends are node ids. The walk also goes against an edge's direction: the Korean test reaches
// docs_a from its heading although the edge points at the heading.
KnowledgeEdge retrievalEdge(const QString& source, const QString& target)
{
    return KnowledgeEdge{.source = source, .target = target, .relation = QStringLiteral("contains")};
}

Graph retrievalGraph(const QList<KnowledgeNode>& nodes, const QList<KnowledgeEdge>& edges = {})
{
    return std::make_shared<const KnowledgeGraph>(nodes, edges);
}

QList<QString> traceNodeIds(const KnowledgeTrace& trace)
{
    QList<QString> ids;
    for (const KnowledgeTraceNode& node : trace.nodes)
        ids.append(node.id);
    return ids;
}

QByteArray plainSearchJson(const KnowledgeGraph& graph, detail::KnowledgeSearchIndex& index,
                           const testing::PlainTermHits& plainHits, const QString& question, int depth,
                           KnowledgeTraversal traversal)
{
    // The same search routine runs with the plain scan supplying the term hits, so a difference
    // from the normal result points at the hits and not at the ranking or the walk.
    return dumpJson(detail::searchKnowledgeGraph(graph, index, question, depth, traversal, plainHits).toJson());
}

TEST(KnowledgeRetriever, AQuestionOfShortEnglishWordsGivesTheEarlyTrace)
{
    // The label equals the question, so the empty trace comes from dropping the words, not from a
    // lack of matches. Dropped words are not listed as missing either.
    const Graph graph = retrievalGraph({retrievalNode("a", "is it")});
    const KnowledgeTrace trace = KnowledgeRetriever::search(graph, QStringLiteral("  is it "));
    EXPECT_EQ(trace, (KnowledgeTrace{.question = QStringLiteral("is it"), .graphSize = 1}));
}

TEST(KnowledgeRetriever, AKoreanWordIsFoundByItsStemAndAnUnknownWordIsMissing)
{
    const Graph graph = retrievalGraph({retrievalNode("docs_a", "a.md", KnowledgeNodeKind::page),
                                        retrievalNode("docs_a_설정", "설정", KnowledgeNodeKind::heading, "포트를 고른다")},
                                       {retrievalEdge("docs_a", "docs_a_설정")});
    // The label lacks the particle of 설정을, so the match needs the stem, and the stem is what the
    // trace reports. 바꾸려면 matches nothing and is reported as written.
    const KnowledgeTrace trace = KnowledgeRetriever::search(graph, QStringLiteral("설정을 바꾸려면"));

    EXPECT_EQ(trace.terms, QList<QString>{"설정"});
    EXPECT_EQ(trace.missing, QList<QString>{"바꾸려면"});
    EXPECT_EQ(trace.seeds, QList<QString>{"docs_a_설정"});
    EXPECT_EQ(traceNodeIds(trace), (QList<QString>{"docs_a_설정", "docs_a"}));
    // docs_a is reached but has no text, so the heading is the only evidence. Its via list holds
    // just itself because it is a seed.
    ASSERT_EQ(trace.evidence.size(), 1);
    EXPECT_EQ(trace.evidence.at(0).terms, QList<QString>{"설정"});
    EXPECT_EQ(trace.evidence.at(0).via, QList<QString>{"docs_a_설정"});
    EXPECT_EQ(trace.visited, 2);
    EXPECT_EQ(trace.graphSize, 2);
}

TEST(KnowledgeRetriever, DepthIsClampedToOneToSix)
{
    const Graph graph = retrievalGraph({retrievalNode("a", "alpha")});
    // Depths outside the range are pulled to the nearer end, not refused, and the trace records
    // the depth in use.
    EXPECT_EQ(KnowledgeRetriever::search(graph, QStringLiteral("alpha"), 0).depth, 1);
    EXPECT_EQ(KnowledgeRetriever::search(graph, QStringLiteral("alpha"), 9).depth, 6);
    EXPECT_EQ(KnowledgeRetriever::search(graph, QStringLiteral("alpha"), 4, KnowledgeTraversal::dfs).depth, 4);
}

TEST(KnowledgeRetriever, AFarWeakerEntryIsNoRankedSeedButATermsBestEntryJoins)
{
    QList<KnowledgeNode> nodes{retrievalNode("n1", "alpha"), retrievalNode("n2", "x", KnowledgeNodeKind::heading, "beta"),
                               retrievalNode("n3", "alpha x")};
    // The fillers match neither word. They raise the graph to 23 nodes, in which two hold alpha
    // and one holds beta.
    for (int i = 0; i < 20; ++i)
        nodes.append(retrievalNode(QStringLiteral("filler%1").arg(i), QStringLiteral("filler")));
    const KnowledgeTrace trace = KnowledgeRetriever::search(retrievalGraph(nodes), QStringLiteral("alpha beta"));

    EXPECT_EQ(trace.terms, (QList<QString>{"alpha", "beta"}));
    // n1 scores 250 w(alpha); n3 a tenth of it, n2 far less: only n1 is ranked, n2 joins for beta.
    EXPECT_EQ(trace.seeds, (QList<QString>{"n1", "n2"}));
    EXPECT_GT(trace.nodes.at(0).score, 5 * trace.nodes.at(1).score);
}

TEST(KnowledgeRetriever, EqualScoresRankByShorterLabelThenSmallerId)
{
    // The input order differs from the expected one, and the labels sort against the ids (xx
    // before yy, but b before c), so neither can produce the right result by chance.
    const Graph graph = retrievalGraph({retrievalNode("d", "www", KnowledgeNodeKind::heading, "gamma"),
                                        retrievalNode("c", "xx", KnowledgeNodeKind::heading, "gamma"),
                                        retrievalNode("a", "zzz", KnowledgeNodeKind::heading, "gamma"),
                                        retrievalNode("b", "yy", KnowledgeNodeKind::heading, "gamma")});
    const KnowledgeTrace trace = KnowledgeRetriever::search(graph, QStringLiteral("gamma"));

    // b and c have two-letter labels and go first, by id; a and d have three letters, and a is the
    // smaller id. Seeds stop at three, and with no edges nothing else reaches d.
    EXPECT_EQ(trace.seeds, (QList<QString>{"b", "c", "a"}));
    EXPECT_EQ(traceNodeIds(trace), (QList<QString>{"b", "c", "a"}));
    ASSERT_EQ(trace.evidence.size(), 3);
    EXPECT_EQ(trace.evidence.at(2).nodeId, "a");
    EXPECT_EQ(trace.evidence.at(2).rank, 3);
}

TEST(KnowledgeRetriever, AHubIsReachedButOnlyExpandedAsASeed)
{
    QList<KnowledgeNode> nodes{retrievalNode("s", "start"), retrievalNode("hub", "center")};
    QList<KnowledgeEdge> edges{retrievalEdge("s", "hub")};
    for (int i = 0; i < 60; ++i) {
        // The leading zero makes the ids sort as text in number order, which the tie-break by id
        // at the cut relies on.
        nodes.append(retrievalNode(QStringLiteral("leaf%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("leaf")));
        edges.append(retrievalEdge("hub", nodes.back().id));
    }
    const Graph graph = retrievalGraph(nodes, edges);

    const KnowledgeTrace fromStart = KnowledgeRetriever::search(graph, QStringLiteral("start"), 3);
    // Three steps would be enough to pass through the hub, but with 61 neighbours it is not
    // expanded when merely reached.
    EXPECT_EQ(traceNodeIds(fromStart), (QList<QString>{"s", "hub"}));
    EXPECT_EQ(fromStart.visited, 2);

    const KnowledgeTrace fromHub = KnowledgeRetriever::search(graph, QStringLiteral("center"), 1);
    // The hub, 60 leaves and s make 62 visited. The trace keeps 60 nodes, the hub with leaf00 to
    // leaf58, so leaf59 and s are dropped.
    EXPECT_EQ(fromHub.visited, 62);
    EXPECT_EQ(fromHub.nodes.size(), 60);
    // Degree 1 like the leaves, but a longer label: s is past the cut.
    EXPECT_EQ(fromHub.nodes.at(1).id, "leaf00");
    EXPECT_FALSE(traceNodeIds(fromHub).contains("s"));
}

TEST(KnowledgeRetriever, MoreThanSixtyReachedNodesKeepTheCountAndDropHopsToTheCut)
{
    QList<KnowledgeNode> nodes{retrievalNode("s", "start")};
    QList<KnowledgeEdge> edges;
    for (int i = 0; i < 70; ++i) {
        nodes.append(retrievalNode(QStringLiteral("leaf%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("leaf")));
        edges.append(retrievalEdge("s", nodes.back().id));
    }
    const KnowledgeTrace trace = KnowledgeRetriever::search(retrievalGraph(nodes, edges), QStringLiteral("start"));

    // The count is taken before the cut: 1 + 70 = 71. The 60 nodes kept are s and leaf00 to
    // leaf58, and a hop stays only if the node it reached stays, which leaves 59.
    EXPECT_EQ(trace.visited, 71);
    ASSERT_EQ(trace.nodes.size(), 60);
    EXPECT_EQ(trace.nodes.back().id, "leaf58");
    ASSERT_EQ(trace.hops.size(), 59);
    EXPECT_EQ(trace.hops.back().reached, "leaf58");
}

TEST(KnowledgeRetriever, AnEmptyPageIsNoEvidenceWhileACodeNodeWithoutTextIs)
{
    const Graph graph = retrievalGraph({retrievalNode("page", "alpha.md", KnowledgeNodeKind::page, {}, QStringLiteral("docs/alpha.md")),
                                        retrievalNode("code", "alpha()", KnowledgeNodeKind::code, {}, QStringLiteral("lib/x.py")),
                                        retrievalNode("loose", "alpha", KnowledgeNodeKind::concept_, {}, std::nullopt)},
                                       {retrievalEdge("page", "code"), retrievalEdge("code", "loose")});
    const KnowledgeTrace trace = KnowledgeRetriever::search(graph, QStringLiteral("alpha"));

    EXPECT_EQ(traceNodeIds(trace).size(), 3);
    ASSERT_EQ(trace.evidence.size(), 1);
    EXPECT_EQ(trace.evidence.at(0).nodeId, "code");
    // A code node can be cited by its file alone, so its excerpt may be empty, and an empty
    // excerpt is not marked as cut.
    EXPECT_EQ(trace.evidence.at(0).excerpt, QString());
    EXPECT_FALSE(trace.evidence.at(0).truncated);
}

TEST(KnowledgeRetriever, ExcerptsCutAtALateLineFeedElseAtTheLengthWithoutSplittingACharacter)
{
    const auto textWithLineFeedAt = [](qsizetype at) {
        QString text(1000, QLatin1Char('x'));
        text[at] = QLatin1Char('\n');
        return text;
    };
    QString emoji(1000, QLatin1Char('y'));
    // The emoji takes two UTF-16 units, at 479 and 480. A cut at 480 would keep half of it, so the
    // excerpt ends at 479.
    emoji.replace(479, 2, QStringLiteral("😀"));
    QString spaced(1000, QLatin1Char('z'));
    // Spaces fill 290 to 299, just before the line feed. The cut falls at 300 and the trailing
    // spaces are then dropped, giving 290.
    spaced.replace(290, 10, QString(10, QLatin1Char(' ')));
    spaced[300] = QLatin1Char('\n');
    // An excerpt holds at most 480 UTF-16 units. A line feed moves the cut back only when it lies
    // past the middle: 300 is used, while 200 and exactly 240 are ignored. A text of exactly 480
    // fits whole and is not truncated.
    const struct {
        QString text;
        qsizetype length;
        bool truncated;
    } cases[] = {
        {textWithLineFeedAt(300), 300, true},
        {textWithLineFeedAt(200), 480, true},
        {textWithLineFeedAt(240), 480, true},
        {textWithLineFeedAt(480), 480, true},
        {emoji, 479, true},
        {spaced, 290, true},
        {QString(480, QLatin1Char('w')), 480, false},
    };
    for (const auto& c : cases) {
        const Graph graph = retrievalGraph({retrievalNode("n", "alpha", KnowledgeNodeKind::heading, c.text)});
        const KnowledgeTrace trace = KnowledgeRetriever::search(graph, QStringLiteral("alpha"));
        ASSERT_EQ(trace.evidence.size(), 1);
        EXPECT_EQ(trace.evidence.at(0).excerpt, c.text.left(c.length)) << c.length;
        EXPECT_EQ(trace.evidence.at(0).truncated, c.truncated) << c.length;
    }
}

TEST(KnowledgeRetriever, DepthFirstFollowsTheChainAndCompletionCarriesTheLargerDistance)
{
    const Graph graph = retrievalGraph({retrievalNode("s", "start"), retrievalNode("a", "a1"), retrievalNode("b", "b1"),
                                        retrievalNode("c", "c1")},
                                       {retrievalEdge("s", "a"), retrievalEdge("a", "b"), retrievalEdge("b", "c"),
                                        retrievalEdge("s", "c")});

    const KnowledgeTrace dfs = KnowledgeRetriever::search(graph, QStringLiteral("start"), 6, KnowledgeTraversal::dfs);
    const KnowledgeTrace bfs = KnowledgeRetriever::search(graph, QStringLiteral("start"), 6, KnowledgeTraversal::bfs);

    EXPECT_EQ(dfs.nodes.back().id, "c");
    EXPECT_EQ(dfs.nodes.back().distance, 3);
    EXPECT_EQ(dfs.nodes.back().parent, "b");
    ASSERT_EQ(dfs.hops.size(), 4);
    // The edge from s to c led to no new node, so it is added as a completion hop with no reached
    // id. Its depth is the larger distance of its ends: s has 0 and c has 3, so 3.
    EXPECT_EQ(dfs.hops.back(), (KnowledgeHop{.source = "s", .target = "c", .relation = "contains", .depth = 3}));

    // Breadth first takes both neighbours of s before b, so the leftover edge is b to c, with
    // depth max(2, 1) = 2.
    EXPECT_EQ(traceNodeIds(bfs), (QList<QString>{"s", "a", "c", "b"}));
    EXPECT_EQ(bfs.nodes.at(2).distance, 1);
    ASSERT_EQ(bfs.hops.size(), 4);
    EXPECT_EQ(bfs.hops.back(), (KnowledgeHop{.source = "b", .target = "c", .relation = "contains", .depth = 2}));
}

TEST(KnowledgeRetriever, ANewGraphNeverMeetsAnOldGraphsIndex)
{
    for (int round = 0; round < 3; ++round) {
        const QString label = round % 2 ? QStringLiteral("alpha") : QStringLiteral("beta");
        // This graph is released at the end of the round, so the next may get the same address.
        // Neighbouring rounds use different labels, so an index left from the round before would
        // not hold the word asked for.
        const Graph graph = retrievalGraph({retrievalNode(QStringLiteral("n%1").arg(round), label)});
        const KnowledgeTrace trace = KnowledgeRetriever::search(graph, label);
        EXPECT_EQ(trace.seeds, QList<QString>{QStringLiteral("n%1").arg(round)});
    }
}

TEST(KnowledgeRetriever, TheRunIndexGivesThePlainTestsTraceOnTheBenchmarkCorpus)
{
    QTemporaryDir dir;
    const testing::KnowledgeBenchCorpus written = testing::writeKnowledgeBenchCorpus(dir.path(), 88, 10);
    // Reading and building the tenth of the benchmark corpus takes seconds in a sanitizer build.
    const std::chrono::seconds bound(120);
    // The full namespace is needed because plain testing here means
    // varnel::knowledge_graph::testing.
    const KnowledgeCorpus corpus = varnel::testing::runTask(KnowledgeCorpusReader().read(dir.path()), bound);
    const Graph inline_ = KnowledgeGraphBuilder().build(corpus, dir.path());
    const Graph worker = varnel::testing::runTask(KnowledgeGraphLoader().build(corpus, dir.path()), bound);
    ASSERT_GT(inline_->length(), 1000);

    detail::KnowledgeSearchIndex plainIndex(*inline_);
    const testing::PlainTermHits plainHits(*inline_);
    // Every fifth question: still every pairing of the two depths and two traversals below, at a
    // fifth of the time the plain scan takes in a debug build.
    int asked = 0;
    int found = 0;
    for (qsizetype i = 0; i < written.questions.size(); i += 5) {
        const QString& question = written.questions.at(i);
        // Steps of 5 vary the parity and the remainder by 3 independently: 0 gives depth 2 with
        // dfs, 5 gives 6 with bfs, 10 gives 2 with bfs and 15 gives 6 with dfs.
        const int depth = i % 2 ? 6 : 2;
        const auto traversal = i % 3 ? KnowledgeTraversal::bfs : KnowledgeTraversal::dfs;
        const QByteArray real = dumpJson(KnowledgeRetriever::search(inline_, question, depth, traversal).toJson());
        EXPECT_EQ(real, plainSearchJson(*inline_, plainIndex, plainHits, question, depth, traversal)) << question.toStdString();
        // The graphs are equal (the loader's tests compare them); a sample shows their traces are too.
        if (i % 10 == 0) {
            // Multiples of 10 are even, so this sample runs at depth 2, with either traversal.
            EXPECT_EQ(real, dumpJson(KnowledgeRetriever::search(worker, question, depth, traversal).toJson()));
        }
        ++asked;
        found += KnowledgeTrace::fromJson(parseJson(real)).evidence.isEmpty() ? 0 : 1;
    }
    // Two empty traces would also be equal, so more than half of the questions must find evidence
    // for the comparison to carry weight.
    EXPECT_GT(found, asked / 2);
}

} // namespace
} // namespace varnel::knowledge_graph
