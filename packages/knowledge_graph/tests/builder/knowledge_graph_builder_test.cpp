/*
 * Runs the builder on documents and graph files held in memory and checks the merged graph: node
 * order, edges, status and version. Small helpers write a graph file from a node list, run the
 * build and reduce the result to ids or mention edges, so that a case reads as input and expected
 * text. The cases cover a build without a graph file, one that merges it, and one whose graph file
 * is refused.
 */
#include "knowledge_graph/builder/knowledge_graph_builder.h"

#include <gtest/gtest.h>

namespace varnel::knowledge_graph {
namespace {

const QString root = QStringLiteral("/work/project");

// The values go into the JSON unescaped, so they may hold no quote or backslash. Cases that give
// three values get a code node; a fourth makes it another type.
struct CodeNode {
    QString id;
    QString label;
    QString sourceFile;
    QString fileType = "code";
};

// A graph file of these nodes, each linked to the next, with version 0.9.
QByteArray graphFile(const QList<CodeNode>& nodes)
{
    QByteArray text = R"({"graph":{"graphify_version":"0.9"},"nodes":[)";
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const CodeNode& n = nodes[i];
        text += (i ? "," : "") + QStringLiteral(R"({"id":"%1","label":"%2","file_type":"%3","source_file":"%4"})")
                                     .arg(n.id, n.label, n.fileType, n.sourceFile)
                                     .toUtf8();
    }
    text += R"(],"links":[)";
    // Starts at 1 because each link joins a node to the one before it: three nodes give two links,
    // and a single node gives none.
    for (qsizetype i = 1; i < nodes.size(); ++i)
        text += (i > 1 ? "," : "") + QStringLiteral(R"({"source":"%1","target":"%2","relation":"calls"})")
                                         .arg(nodes[i - 1].id, nodes[i].id)
                                         .toUtf8();
    return text + "]}";
}

// The status stands for what the corpus found when there is no file. With a file the tests leave
// it at absent and expect the status of reading that file instead.
std::shared_ptr<const KnowledgeGraph> build(const QList<KnowledgeSource>& sources, std::optional<QByteArray> file,
                                            GraphifyStatus status = GraphifyStatus::absent)
{
    return KnowledgeGraphBuilder().build(KnowledgeCorpus{sources, std::move(file), status}, root);
}

// The mention edges, written "target confidence".
QList<QString> mentionEdges(const KnowledgeGraph& graph, const QString& owner)
{
    QList<QString> found;
    for (const KnowledgeEdge& edge : graph.edges())
        if (edge.source == owner && edge.relation == "references")
            found.append(edge.target + " " + toString(edge.confidence));
    return found;
}

QList<QString> ids(const KnowledgeGraph& graph)
{
    QList<QString> out;
    for (const KnowledgeNode& node : graph.nodes())
        out.append(node.id);
    return out;
}

TEST(KnowledgeGraphBuilder, WithoutGraphFileTheDocumentsCarryTheCorpusStatus)
{
    // The two edges are the page's hold on its heading and the link from a.md to b.md. The status
    // passed in must come out unchanged, as there is no file to judge.
    const auto graph = build({{"a.md", "# One\n[b](b.md)\n"}, {"b.md", "text"}}, std::nullopt, GraphifyStatus::tooLarge);
    EXPECT_EQ(ids(*graph), (QList<QString>{"a", "a_one", "b"}));
    EXPECT_EQ(graph->edges().size(), 2);
    EXPECT_EQ(graph->graphify(), GraphifyStatus::tooLarge);
    EXPECT_EQ(graph->graphifyVersion(), std::nullopt);

    EXPECT_TRUE(build({}, std::nullopt)->isEmpty());
}

struct MentionCase {
    const char* name;
    QString document;
    QList<CodeNode> code;
    QList<QString> expected;  // edges from the heading a_use_build or a_use
};

TEST(KnowledgeGraphBuilder, MentionsReachTheOneCodeNodeTheyName)
{
    // A name is compared without its leading dots, outer blanks and closing brackets, so build()
    // and .build() are the same name and two such nodes leave the mention without an edge. A bare
    // name gives an inferred edge, and one settled by a path an extracted edge. The path is
    // compared as a plain suffix: a.py also fits lib/data.py, which is why it can match two nodes
    // and then settles on none.
    const MentionCase cases[] = {
        {"one build()", "# Use `build`", {{"c1", "build()", "lib/x.py"}}, {"c1 KnowledgeConfidence.inferred"}},
        {"two build()", "# Use `build`", {{"c1", "build()", "lib/x.py"}, {"c2", ".build()", "lib/y.py"}}, {}},
        {"leading dots and blanks", "# Use\n`Widget.build()`", {{"c1", "  ..build() ", "x"}}, {"c1 KnowledgeConfidence.inferred"}},
        {"not code", "# Use\n`build`", {{"c1", "build", "x", "rationale"}}, {}},
        {"unknown name", "# Use\n`other`", {{"c1", "build", "x"}}, {}},
        {"path settles it", "# Use\n`lib/a.py::Foo`", {{"c1", "Foo", "lib/b.py"}, {"c2", "Foo", "lib/a.py"}},
         {"c2 KnowledgeConfidence.extracted"}},
        {"plain suffix", "# Use\n`a.py::Foo`", {{"c1", "Foo", "lib/b.py"}, {"c2", "Foo", "lib/data.py"}},
         {"c2 KnowledgeConfidence.extracted"}},
        {"path matches two", "# Use\n`a.py::Foo`", {{"c1", "Foo", "lib/a.py"}, {"c2", "Foo", "data.py"}}, {}},
        {"path matches none", "# Use\n`lib/a.py::Foo`", {{"c1", "Foo", "lib/b.py"}}, {}},
    };
    for (const MentionCase& c : cases) {
        const auto graph = build({{"a.md", c.document}}, graphFile(c.code));
        // Without this check the cases that expect no edge would also pass when the file was
        // refused and no code node existed.
        ASSERT_EQ(graph->graphify(), GraphifyStatus::merged) << c.name;
        // A mention in the heading itself becomes part of the heading's id, a_use_build. With a
        // line break the mention stands in the body under the heading a_use.
        const QString owner = c.document.contains("\n") ? "a_use" : "a_use_build";
        EXPECT_EQ(mentionEdges(*graph, owner), c.expected) << c.name;
    }
}

TEST(KnowledgeGraphBuilder, MergesTheOutsideGraphFirstAndLetsDocumentsReplaceItsNodes)
{
    const auto graph = build({{"a.md", "# Use\n`run`\n"}, {"b.md", "b"}},
                             graphFile({{"x", "x()", "x.py"}, {"a", "clash", "a.py"}, {"run", "run()", "r.py"}}));
    // The page a takes over the second place, where the outside node a stood, and the documents'
    // new nodes follow at the end.
    EXPECT_EQ(ids(*graph), (QList<QString>{"x", "a", "run", "a_use", "b"}));
    const KnowledgeNode page = *graph->node("a");
    EXPECT_EQ(page.kind, KnowledgeNodeKind::page);
    EXPECT_EQ(page.label, "a.md");
    EXPECT_EQ(graph->graphify(), GraphifyStatus::merged);
    EXPECT_EQ(graph->graphifyVersion(), "0.9");
    // The outside links come first and still hold after the replacement, so x and run are now
    // linked with the page. The mention of run then reaches the outside code node.
    const QList<KnowledgeEdge> expected{
        {"x", "a", "calls", KnowledgeConfidence::extracted},
        {"a", "run", "calls", KnowledgeConfidence::extracted},
        {"a", "a_use", "contains", KnowledgeConfidence::extracted},
        {"a_use", "run", "references", KnowledgeConfidence::inferred},
    };
    EXPECT_EQ(graph->edges(), expected);
}

// The outside graph is settled on its own before the documents join it: a link to a document's id is
// dropped even though the merged graph holds that id, and a repeated outside id names its later value.
TEST(KnowledgeGraphBuilder, SettlesTheOutsideGraphBeforeTheDocumentsJoin)
{
    // The raw strings end with a j because the labels contain a closing bracket followed by a
    // quote, which would end a plain raw string early. Of the four links the one to a, the link of
    // c2 to itself and the second call from c1 to c2 are dropped.
    const QByteArray file = R"j({"nodes":[{"id":"c1","label":"old()","file_type":"code"},{"id":"c2","label":"x","file_type":"code"},)j"
                            R"j({"id":"c1","label":"run()","file_type":"code"}],"links":[)j"
                            R"j({"source":"c1","target":"a","relation":"calls"},{"source":"c2","target":"c2","relation":"calls"},)j"
                            R"j({"source":"c1","target":"c2","relation":"calls","confidence":"INFERRED"},)j"
                            R"j({"source":"c1","target":"c2","relation":"calls"}]})j";
    // Only run gives an edge: the label old() was replaced when c1 came a second time.
    const auto graph = build({{"a.md", "# Use\n`run` and `old`\n"}}, file);
    EXPECT_EQ(ids(*graph), (QList<QString>{"c1", "c2", "a", "a_use"}));
    EXPECT_EQ(graph->node("c1")->label, "run()");
    const QList<KnowledgeEdge> expected{
        {"c1", "c2", "calls", KnowledgeConfidence::inferred},
        {"a", "a_use", "contains", KnowledgeConfidence::extracted},
        {"a_use", "c1", "references", KnowledgeConfidence::inferred},
    };
    EXPECT_EQ(graph->edges(), expected);
    // Adjacency lists positions in the edge list, for links in both directions: c1 is the source
    // of edge 0 and the target of edge 2.
    EXPECT_EQ(graph->adjacency("c1"), (QList<qsizetype>{0, 2}));
    EXPECT_EQ(graph->adjacency("a"), (QList<qsizetype>{1}));
}

TEST(KnowledgeGraphBuilder, ABadGraphFileLeavesTheDocumentsWithItsStatus)
{
    // The second file states a version and the third holds 50,002 nodes. Neither its version nor
    // any node of a refused file may reach the graph.
    const struct {
        QByteArray text;
        GraphifyStatus status;
    } cases[] = {
        {"{not json", GraphifyStatus::unreadable},
        {R"({"graph":{"schema_version":9,"graphify_version":"2"},"nodes":[],"links":[]})", GraphifyStatus::unsupported},
        {QByteArray(R"({"nodes":[)") + QByteArray(R"({"id":"n"},)").repeated(50001) + R"({"id":"n"}],"links":[]})",
         GraphifyStatus::tooLarge},
    };
    for (const auto& c : cases) {
        const auto graph = build({{"a.md", "# Use\n`run`\n"}, {"b.md", "b"}}, c.text);
        EXPECT_EQ(ids(*graph), (QList<QString>{"a", "a_use", "b"}));
        // The one edge joins the page a to its heading. The mention of run finds no code node to
        // settle on.
        EXPECT_EQ(graph->edges().size(), 1);
        EXPECT_EQ(graph->graphify(), c.status);
        EXPECT_EQ(graph->graphifyVersion(), std::nullopt);
    }
}

} // namespace
} // namespace varnel::knowledge_graph
