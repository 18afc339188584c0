#include "knowledge_graph/corpus/graphify_graph_reader.h"

#include "knowledge_graph/corpus/knowledge_limits.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace varnel::knowledge_graph {
namespace {

const QString root = QStringLiteral("/work/project");

GraphifyReadResult readText(const QByteArray& text) { return GraphifyGraphReader().read(text, root); }

// A file of `nodes` nodes n0… and `links` links between neighbouring nodes, with `tail` after them.
QByteArray sizedFile(qsizetype nodes, qsizetype links, const QByteArray& tail = "}")
{
    QByteArray text = R"({"nodes":[)";
    for (qsizetype i = 0; i < nodes; ++i)
        text += (i ? ",{\"id\":\"n" : "{\"id\":\"n") + QByteArray::number(i) + "\"}";
    text += R"(],"links":[)";
    for (qsizetype i = 0; i < links; ++i)
        text += (i ? ",{\"source\":\"n" : "{\"source\":\"n") + QByteArray::number(i % nodes) + "\",\"target\":\"n"
              + QByteArray::number((i + 1) % nodes) + "\",\"relation\":\"r" + QByteArray::number(i / nodes) + "\"}";
    return text + "]" + tail;
}

struct StatusCase {
    const char* name;
    QByteArray text;
    GraphifyStatus status;
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class GraphifyStatusTable : public ::testing::TestWithParam<StatusCase> {};

TEST_P(GraphifyStatusTable, JudgesTheFileInTheOrderOfItsRules)
{
    const GraphifyReadResult result = readText(GetParam().text);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.graph != nullptr, GetParam().status == GraphifyStatus::merged);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GraphifyStatusTable,
    ::testing::Values(
        StatusCase{"minimal", R"({"nodes":[],"links":[]})", GraphifyStatus::merged},
        StatusCase{"schema2", R"({"graph":{"schema_version":2},"nodes":[],"links":[]})", GraphifyStatus::unsupported},
        StatusCase{"schema2AfterLists", R"({"nodes":[],"links":[],"graph":{"schema_version":2}})", GraphifyStatus::unsupported},
        StatusCase{"schemaText", R"({"graph":{"schema_version":"2"},"nodes":[],"links":[]})", GraphifyStatus::merged},
        StatusCase{"schemaFloat", R"({"graph":{"schema_version":2.0},"nodes":[],"links":[]})", GraphifyStatus::merged},
        StatusCase{"schema1", R"({"graph":{"schema_version":1},"nodes":[],"links":[]})", GraphifyStatus::merged},
        StatusCase{"schemaUnsupportedBeforeBadLists", R"({"graph":{"schema_version":3},"nodes":5})", GraphifyStatus::unsupported},
        StatusCase{"graphGivenTwice", R"({"graph":{"schema_version":2},"graph":{},"nodes":[],"links":[]})", GraphifyStatus::merged},
        StatusCase{"nullLinksUsesEdges", R"({"nodes":[],"links":null,"edges":[]})", GraphifyStatus::merged},
        StatusCase{"missingLinksUsesEdges", R"({"nodes":[],"edges":[]})", GraphifyStatus::merged},
        StatusCase{"linksString", R"({"nodes":[],"links":"x","edges":[]})", GraphifyStatus::unreadable},
        StatusCase{"noLists", R"({"nodes":[]})", GraphifyStatus::unreadable},
        StatusCase{"nodesNull", R"({"nodes":null,"links":[]})", GraphifyStatus::unreadable},
        StatusCase{"nodesGivenTwiceLastIsObject", R"({"nodes":[],"links":[],"nodes":{}})", GraphifyStatus::unreadable},
        StatusCase{"topLevelArray", R"([{"nodes":[],"links":[]}])", GraphifyStatus::unreadable},
        StatusCase{"topLevelString", R"("nodes")", GraphifyStatus::unreadable},
        StatusCase{"badJson", R"({"nodes":[],"links":[],})", GraphifyStatus::unreadable},
        StatusCase{"trailingGarbage", R"({"nodes":[],"links":[]} x)", GraphifyStatus::unreadable},
        StatusCase{"empty", "", GraphifyStatus::unreadable},
        StatusCase{"invalidUtf8", "{\"nodes\":[{\"id\":\"\xC3\x28\"}],\"links\":[]}", GraphifyStatus::unreadable},
        StatusCase{"deepUnreadMember", "{\"x\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + ",\"nodes\":[],\"links\":[]}",
                   GraphifyStatus::merged},
        StatusCase{"limits", sizedFile(maxGraphifyNodes, maxGraphifyLinks), GraphifyStatus::merged},
        StatusCase{"oneNodeTooMany", sizedFile(maxGraphifyNodes + 1, 0), GraphifyStatus::tooLarge},
        StatusCase{"oneLinkTooMany", sizedFile(2, maxGraphifyLinks + 1), GraphifyStatus::tooLarge},
        StatusCase{"nonObjectElementsCount", R"({"nodes":[)" + QByteArray("1,").repeated(maxGraphifyNodes) + R"(1],"links":[]})",
                   GraphifyStatus::tooLarge},
        StatusCase{"syntaxErrorAfterManyNodes", sizedFile(60000, 0, "}}"), GraphifyStatus::unreadable}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The one node of a file whose node object holds `members`.
KnowledgeNode onlyNode(const QByteArray& members)
{
    const GraphifyReadResult result = readText(R"({"nodes":[{)" + members + R"(}],"links":[]})");
    if (!result.graph || result.graph->nodes().size() != 1) {
        ADD_FAILURE() << "no single node from " << members.toStdString();
        return {};
    }
    return result.graph->nodes().first();
}

TEST(GraphifyGraphReader, ReadsIdsAndLabelsAsText)
{
    const struct {
        QByteArray members;
        const char* id;
        const char* label;
    } cases[] = {
        {R"("id":"a","label":"Alpha")", "a", "Alpha"},
        {R"("id":"a")", "a", "a"},
        {R"("id":"a","label":null)", "a", "a"},
        {R"("id":5)", "5", "5"},
        {R"("id":5.0,"label":true)", "5.0", "true"},
        {R"("id":-7,"label":1e2)", "-7", "100.0"},
        {R"("id":{"a":[1,"x\"y",{}],"b":null},"label":[])", R"({"a":[1,"x\"y",{}],"b":null})", "[]"},
        {R"("id":null,"id":"later")", "later", "later"},
    };
    for (const auto& c : cases) {
        const KnowledgeNode node = onlyNode(c.members);
        EXPECT_EQ(node.id, QString::fromUtf8(c.id)) << c.members.toStdString();
        EXPECT_EQ(node.label, QString::fromUtf8(c.label)) << c.members.toStdString();
    }
}

TEST(GraphifyGraphReader, SkipsNodesWithoutAnIdAndElementsThatAreNotObjects)
{
    const GraphifyReadResult result = readText(R"({"nodes":[{"label":"x"},{"id":null},3,"s",[],{"id":"kept"}],"links":[]})");
    ASSERT_TRUE(result.graph);
    ASSERT_EQ(result.graph->length(), 1);
    EXPECT_EQ(result.graph->nodes().first().id, "kept");
}

TEST(GraphifyGraphReader, TakesTheKindFromExactNames)
{
    const struct {
        QByteArray members;
        KnowledgeNodeKind kind;
    } cases[] = {
        {R"("node_kind":"page","file_type":"code")", KnowledgeNodeKind::page},
        {R"("node_kind":"heading")", KnowledgeNodeKind::heading},
        {R"("node_kind":"Page","file_type":"code")", KnowledgeNodeKind::code},
        {R"("file_type":"rationale")", KnowledgeNodeKind::rationale},
        {R"("node_kind":"Page")", KnowledgeNodeKind::concept_},
        {R"("file_type":"Code")", KnowledgeNodeKind::concept_},
        {R"("node_kind":["page"])", KnowledgeNodeKind::concept_},
        {"", KnowledgeNodeKind::concept_},
    };
    for (const auto& c : cases)
        EXPECT_EQ(onlyNode(R"("id":"a")" + (c.members.isEmpty() ? "" : "," + c.members)).kind, c.kind) << c.members.toStdString();
}

TEST(GraphifyGraphReader, MakesSourceFilesRelativeInsideTheRootAndReadsTheFirstNumberAsTheLine)
{
    const struct {
        QByteArray members;
        std::optional<QString> sourceFile;
        std::optional<qint64> line;
    } cases[] = {
        {R"("source_file":"/work/project/src/a.py")", "src/a.py", {}},
        {R"("source_file":"/work/project/./x/../src\\b.py")", "src/b.py", {}},
        {R"("source_file":"/work/projectile/a.py")", "/work/projectile/a.py", {}},
        {R"("source_file":"/work/project")", "/work/project", {}},
        {R"("source_file":"/work/other/../project/c.py")", "c.py", {}},
        {R"("source_file":"a\\b.py")", "a/b.py", {}},
        {R"("source_file":"")", std::nullopt, {}},
        {R"("source_file":7)", std::nullopt, {}},
        {R"("source_location":"L42:7")", std::nullopt, 42},
        {R"("source_location":"abc")", std::nullopt, std::nullopt},
        {R"("source_location":"L123456789012345678901234567890")", std::nullopt, std::nullopt},
        {R"("source_location":42)", std::nullopt, std::nullopt},
        {R"("source_location":"line ٤٢ then 9")", std::nullopt, 9},
    };
    for (const auto& c : cases) {
        const KnowledgeNode node = onlyNode(R"("id":"a",)" + c.members);
        EXPECT_EQ(node.sourceFile, c.sourceFile) << c.members.toStdString();
        EXPECT_EQ(node.line, c.line) << c.members.toStdString();
        EXPECT_EQ(node.endLine, std::nullopt);
    }
}

TEST(GraphifyGraphReader, ReadsTheRationaleFromAStringOrTheStringsOfAList)
{
    const struct {
        QByteArray members;
        const char* rationale;
    } cases[] = {
        {R"("rationale":"why")", "why"},
        {R"("rationale":["one",2,null,["nested"],"two"])", "one\n\ntwo"},
        {R"("rationale":[])", ""},
        {R"("rationale":{"text":"x"})", ""},
        {R"("rationale":5)", ""},
        {R"("rationale":"first","rationale":null)", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(onlyNode(R"("id":"a")" + (c.members.isEmpty() ? "" : "," + c.members)).rationale, c.rationale)
            << c.members.toStdString();
}

TEST(GraphifyGraphReader, ReadsLinksWithTheirRelationAndConfidence)
{
    const GraphifyReadResult result = readText(R"({"graph":{"graphify_version":"0.5.0"},
        "nodes":[{"id":"a"},{"id":"b"},{"id":"c"},{"id":1}],
        "links":[
          {"source":"a","target":"b"},
          {"source":"a","target":"b","relation":"calls","confidence":"INFERRED"},
          {"source":"b","target":"c","relation":null,"confidence":"EXTRACTED"},
          {"source":"c","target":"a","relation":"uses","confidence":"inferred"},
          {"source":"a","target":1,"relation":2,"confidence":0.9},
          {"source":"c","target":"b","relation":"r","confidence":null},
          {"source":"a"},
          {"target":"b"},
          {"source":null,"target":"b"},
          {"source":"a","target":"a","relation":"self"},
          {"source":"a","target":"ghost"},
          {"source":"a","target":"b","confidence":"AMBIGUOUS"}
        ]})");
    ASSERT_EQ(result.status, GraphifyStatus::merged);
    ASSERT_TRUE(result.graph);
    EXPECT_EQ(result.graph->graphify(), GraphifyStatus::merged);
    EXPECT_EQ(result.graph->graphifyVersion(), "0.5.0");
    using C = KnowledgeConfidence;
    EXPECT_EQ(result.graph->edges(), (QList<KnowledgeEdge>{
                                         {"a", "b", "related", C::extracted},
                                         {"a", "b", "calls", C::inferred},
                                         {"b", "c", "related", C::extracted},
                                         {"c", "a", "uses", C::ambiguous},
                                         {"a", "1", "2", C::ambiguous},
                                         {"c", "b", "r", C::extracted},
                                     }));
}

TEST(GraphifyGraphReader, KeepsACycleWholeAndTheFirstPositionOfARepeatedId)
{
    const GraphifyReadResult result = readText(R"({"nodes":[{"id":"a","label":"old"},{"id":"b"},{"id":"c"},{"id":"a","label":"new"}],
        "edges":[{"source":"a","target":"b"},{"source":"b","target":"c"},{"source":"c","target":"a"},{"source":"a","target":"b"}]})");
    ASSERT_TRUE(result.graph);
    ASSERT_EQ(result.graph->length(), 3);
    EXPECT_EQ(result.graph->nodes().first().label, "new");
    EXPECT_EQ(result.graph->edges().size(), 3);
    EXPECT_EQ(result.graph->degree("a"), 2);
    EXPECT_EQ(result.graph->graphifyVersion(), std::nullopt);
}

// Every damaged form of a small valid file still gives a status: each truncation point, byte flips,
// and brackets and quotes inserted anywhere. A failure here is a throw or a crash.
TEST(GraphifyGraphReader, GivesAStatusForEveryDamagedFormOfAValidFile)
{
    const QByteArray valid = R"({"graph":{"schema_version":1,"graphify_version":"1"},"nodes":[{"id":"a","label":"A",)"
                             R"("file_type":"code","source_file":"/work/project/a.py","source_location":"L3",)"
                             R"("rationale":["x","y"]},{"id":2,"label":{"k":[1,2.5]}}],)"
                             R"("links":[{"source":"a","target":2,"relation":"calls","confidence":"INFERRED"}]})";
    ASSERT_EQ(readText(valid).status, GraphifyStatus::merged);
    // Thousands of refusals would each log their reason.
    QLoggingCategory::setFilterRules(QStringLiteral("varnel.knowledge_graph.info=false"));
    struct RestoreRules {
        ~RestoreRules() { QLoggingCategory::setFilterRules({}); }
    } restore;

    QList<QByteArray> damaged;
    for (qsizetype cut = 0; cut < valid.size(); ++cut)
        damaged.append(valid.left(cut));
    QRandomGenerator random(86);
    const char inserts[] = {'[', ']', '{', '}', '"', ',', ':', '\\', '\0', '\xC3', '\xFF'};
    for (int round = 0; round < 3000; ++round) {
        QByteArray text = valid;
        const int edits = 1 + int(random.bounded(4));
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = random.bounded(int(text.size()));
            if (random.bounded(2) == 0)
                text[at] = char(text.at(at) ^ (1 << random.bounded(8)));
            else
                text.insert(at, inserts[random.bounded(int(sizeof inserts))]);
        }
        damaged.append(text);
    }
    for (const QByteArray& text : damaged) {
        GraphifyReadResult result;
        try {
            result = readText(text);
        } catch (const std::exception& error) {
            FAIL() << "threw " << error.what() << " on " << text.toStdString();
        }
        EXPECT_EQ(result.graph != nullptr, result.status == GraphifyStatus::merged) << text.toStdString();
    }
}

} // namespace
} // namespace varnel::knowledge_graph
