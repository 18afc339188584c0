/*
 * Feeds graph files as text to the reader and checks the status, nodes and links that come out.
 * One table fixes the order in which a file is judged, and further tables cover ids, kinds, paths,
 * lines, rationales and links. Damaged and odd JSON is then compared with the JSON library's own
 * verdict, so the reader must accept and refuse the same texts. The last test compares the graph
 * the reader builds with one built from its parts by ids alone.
 */
#include "knowledge_graph/corpus/graphify_graph_reader.h"

#include "knowledge_graph/corpus/knowledge_limits.h"

#include <QLoggingCategory>
#include <nlohmann/json.hpp>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace varnel::knowledge_graph {
namespace {

const QString root = QStringLiteral("/work/project");

// A result holds a graph only when its status is merged, so tests check the status or the pointer
// before they look inside.
GraphifyReadResult readText(const QByteArray& text) { return GraphifyGraphReader().read(text, root); }

// A file of `nodes` nodes n0… and `links` links between neighbouring nodes, with `tail` after them.
QByteArray sizedFile(qsizetype nodes, qsizetype links, const QByteArray& tail = "}")
{
    QByteArray text = R"({"nodes":[)";
    for (qsizetype i = 0; i < nodes; ++i)
        text += (i ? ",{\"id\":\"n" : "{\"id\":\"n") + QByteArray::number(i) + "\"}";
    text += R"(],"links":[)";
    // Link i joins node i % nodes to its neighbour, and the relation changes after each full
    // round, so no two links are equal and none is dropped as a repeat. With 2 nodes, links 0 and
    // 2 both run from n0 to n1 but as r0 and r1. At least one node is needed when there are links.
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

// gtest finds this through the argument's namespace. Without it a failing case would be printed as
// raw bytes and not by its name.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class GraphifyStatusTable : public ::testing::TestWithParam<StatusCase> {};

TEST_P(GraphifyStatusTable, JudgesTheFileInTheOrderOfItsRules)
{
    const GraphifyReadResult result = readText(GetParam().text);
    EXPECT_EQ(result.status, GetParam().status);
    // The graph must be there for merged and missing for each other status, so a caller can test
    // either one.
    EXPECT_EQ(result.graph != nullptr, GetParam().status == GraphifyStatus::merged);
}

// Broken JSON outranks the limits: 60,000 nodes with a stray brace at the end are unreadable, not
// too large. An unsupported schema outranks bad lists, wherever it stands in the file. Only a
// whole number counts as a schema, so the text "2" and 2.0 pass. A member given twice counts by
// its last value. Links that are null or missing give way to edges, but links of a wrong type do
// not. Elements that are not objects still count towards the node limit, and 100,000 nested
// brackets in an unread member must not exhaust the stack.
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
    // The members come without their braces, so a case can leave out the id, repeat a key or give
    // a broken value.
    const GraphifyReadResult result = readText(R"({"nodes":[{)" + members + R"(}],"links":[]})");
    if (!result.graph || result.graph->nodes().size() != 1) {
        // ASSERT macros work only in functions that return nothing, so this records a failure and
        // returns an empty node, and the caller's comparisons go on.
        ADD_FAILURE() << "no single node from " << members.toStdString();
        return {};
    }
    return result.graph->nodes().first();
}

TEST(GraphifyGraphReader, ReadsIdsAndLabelsAsText)
{
    // A label that is missing or null falls back to the id. Other values become their JSON text: 5
    // and 5.0 stay different ids, 1e2 turns into 100.0, and an object is written without blanks.
    // When a key is repeated the last value counts, so an id of null followed by "later" is no
    // missing id.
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
    // Five of the six elements are passed over without harm to the file: two objects without a
    // usable id, a number, a string and a list.
    const GraphifyReadResult result = readText(R"({"nodes":[{"label":"x"},{"id":null},3,"s",[],{"id":"kept"}],"links":[]})");
    ASSERT_TRUE(result.graph);
    ASSERT_EQ(result.graph->length(), 1);
    EXPECT_EQ(result.graph->nodes().first().id, "kept");
}

TEST(GraphifyGraphReader, TakesTheKindFromExactNames)
{
    // A known node_kind wins over file_type. Names are compared with their case, so "Page" is
    // unknown and file_type decides, and when that is unknown too the kind is concept_. The
    // underscore is there because concept is a C++ keyword.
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
    // The comma is added only when members follow, since a trailing comma would make the whole
    // file unreadable.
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
        // The format's single location gives a start only, so the end stays unset in each case.
        EXPECT_EQ(node.endLine, std::nullopt);
    }
}

TEST(GraphifyGraphReader, ReadsTheRationaleFromAStringOrTheStringsOfAList)
{
    // The strings of a list are joined with a blank line between them, and its other elements are
    // skipped, even a nested list that holds a string. A value of another type gives an empty
    // rationale, and a later null clears an earlier text.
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
    // Twelve links go in and six stay. Dropped are three without both ends, the link from a to
    // itself, the one to an id that no node has, and the last, which repeats the first link's ends
    // and relation. The number 1 as a target finds the node whose id is the number 1, because both
    // are read as text.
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
    // Two links from a to b stay because their relations differ. A missing or null relation
    // becomes "related", and a missing or null confidence counts as extracted. A confidence that
    // is given but unknown, such as "inferred" in small letters or 0.9, counts as ambiguous. The
    // last link would have been ambiguous too, but the first one with the same ends and relation
    // is kept.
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
    // The node a comes twice: it keeps its first place but takes the later label. The fourth edge
    // repeats the first, so the three edges of the cycle remain.
    const GraphifyReadResult result = readText(R"({"nodes":[{"id":"a","label":"old"},{"id":"b"},{"id":"c"},{"id":"a","label":"new"}],
        "edges":[{"source":"a","target":"b"},{"source":"b","target":"c"},{"source":"c","target":"a"},{"source":"a","target":"b"}]})");
    ASSERT_TRUE(result.graph);
    ASSERT_EQ(result.graph->length(), 3);
    EXPECT_EQ(result.graph->nodes().first().label, "new");
    EXPECT_EQ(result.graph->edges().size(), 3);
    // One edge leaves a for b and one arrives from c.
    EXPECT_EQ(result.graph->degree("a"), 2);
    EXPECT_EQ(result.graph->graphifyVersion(), std::nullopt);
}

// Every damaged form of a small valid file still gives a status: each truncation point, byte flips,
// and brackets and quotes inserted anywhere. A failure here is a throw or a crash.
TEST(GraphifyGraphReader, GivesAStatusForEveryDamagedFormOfAValidFile)
{
    // Holds each member the reader uses, a number as an id and a label that is a container, so
    // damage can strike in each of these paths.
    const QByteArray valid = R"({"graph":{"schema_version":1,"graphify_version":"1"},"nodes":[{"id":"a","label":"A",)"
                             R"("file_type":"code","source_file":"/work/project/a.py","source_location":"L3",)"
                             R"("rationale":["x","y"]},{"id":2,"label":{"k":[1,2.5]}}],)"
                             R"("links":[{"source":"a","target":2,"relation":"calls","confidence":"INFERRED"}]})";
    // If the undamaged text were refused, the damaged ones would hardly get past the first check
    // and the test would prove little.
    ASSERT_EQ(readText(valid).status, GraphifyStatus::merged);
    // Thousands of refusals would each log their reason.
    QLoggingCategory::setFilterRules(QStringLiteral("varnel.knowledge_graph.info=false"));
    // Restores the logging rules in a destructor, because FAIL leaves the test early and later
    // tests would otherwise run with the log switched off.
    struct RestoreRules {
        ~RestoreRules() { QLoggingCategory::setFilterRules({}); }
    } restore;

    QList<QByteArray> damaged;
    // Takes each proper beginning of the text, from the empty one to the text without its last
    // brace.
    for (qsizetype cut = 0; cut < valid.size(); ++cut)
        damaged.append(valid.left(cut));
    // The fixed seed makes a failure come back with the same text on the next run.
    QRandomGenerator random(86);
    const char inserts[] = {'[', ']', '{', '}', '"', ',', ':', '\\', '\0', '\xC3', '\xFF'};
    for (int round = 0; round < 3000; ++round) {
        QByteArray text = valid;
        // One to four edits a round, each flipping a single bit or inserting a byte that matters
        // to the syntax. The text never shrinks, so there is always a position to draw.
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
        // Caught here so that the failure shows the text that caused it.
        try {
            result = readText(text);
        } catch (const std::exception& error) {
            FAIL() << "threw " << error.what() << " on " << text.toStdString();
        }
        // Some damage leaves valid JSON, for example a changed letter in a label, so no status is
        // expected, only that graph and status agree.
        EXPECT_EQ(result.graph != nullptr, result.status == GraphifyStatus::merged) << text.toStdString();
    }
}

// The reader refuses a file exactly when the JSON library refuses it, wherever the odd value stands:
// in a member nobody reads, as a node's id, and inside a container read as text.
TEST(GraphifyGraphReader, RefusesExactlyTheJsonTheLibraryRefuses)
{
    // Grouped by kind: numbers in and out of form and on both sides of the 64-bit and double
    // ranges, literals and near misses, escapes with paired and single surrogates, UTF-8 within
    // and beyond its legal forms, and containers with missing or surplus marks.
    const QList<QByteArray> values{
        "0", "-0", "01", "-", "1.", ".5", "1.5e", "1e+", "1E-2", "2.50e+3", "00", "-01", "1x", "+1",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "1e308", "1e309", "-1e400", "1e-400", "1" + QByteArray(400, '0'), "1" + QByteArray(400, '0') + ".5",
        "true", "false", "null", "tru", "nul", "falsey", "True", "NaN", "Infinity",
        R"("")", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u00e9\u20AC")", R"("\ud83d\ude00")", R"("\ud83d")",
        R"("\ud83dx")", R"("\ud83d\u0041")", R"("\ude00")", R"("\u12")", R"("\u12G4")", R"("\x")", R"("\)",
        R"("\u0000")", "\"a\tb\"", "\"a\nb\"", "\"\x7f\"", "\"\xc3\xa9\"", "\"\xc0\xaf\"", "\"\xc3\"", "\"\xe0\x80\xaf\"",
        "\"\xed\xa0\x80\"", "\"\xed\x9f\xbf\"", "\"\xf4\x8f\xbf\xbf\"", "\"\xf4\x90\x80\x80\"", "\"\xf5\x80\x80\x80\"",
        "\"\xf0\x9f\x98\x80\"", "\"\xf0\x8f\xbf\xbf\"", "\"\xff\"", "\"\x80\"", "\"abc",
        "[]", "{}", "[1,]", "[,1]", "[1 2]", "{\"a\"}", "{\"a\":}", "{\"a\":1,}", "{,}", "{1:2}", "{\"a\" : [ {} , [ ] ] }",
        "[[[[[]]]]]", "[[[[]]]", "[\"a\",{\"b\":[null,true,-1.5e-3]}]", "[\v1]", "[\f1]", " \t\r\n1 \n",
        QByteArray("\0", 1), "[1]]", "{}}",
    };
    QLoggingCategory::setFilterRules(QStringLiteral("varnel.knowledge_graph.info=false"));
    struct RestoreRules {
        ~RestoreRules() { QLoggingCategory::setFilterRules({}); }
    } restore;
    for (const QByteArray& value : values) {
        // The surrounding text is valid with both lists present, so the value alone decides. It
        // stands in turn in a member nobody reads, as an id, in a label read as text and as a
        // link's confidence, since each place may be read by a different path.
        for (const QByteArray& text : {R"({"x":)" + value + R"(,"nodes":[],"links":[]})",
                                       R"({"nodes":[{"id":)" + value + R"(}],"links":[]})",
                                       R"({"nodes":[{"id":"a","label":[)" + value + R"(]}],"links":[]})",
                                       R"({"nodes":[],"links":[{"source":"a","target":"b","confidence":)" + value + "}]}"}) {
            // The library's verdict is the expected one. No schema or limit comes into play here,
            // so an accepted text must end as merged.
            const bool accepted = nlohmann::json::accept(text.cbegin(), text.cend());
            EXPECT_EQ(readText(text).status == GraphifyStatus::merged, accepted) << text.toStdString();
        }
    }
    // A byte order mark before the top level, and only there.
    EXPECT_EQ(readText("\xEF\xBB\xBF{\"nodes\":[],\"links\":[]}").status, GraphifyStatus::merged);
    // Two of the mark's three bytes are no mark, and in the next line a blank stands before it, so
    // both texts are broken JSON.
    EXPECT_EQ(readText("\xEF\xBB{\"nodes\":[],\"links\":[]}").status, GraphifyStatus::unreadable);
    EXPECT_EQ(readText(" \xEF\xBB\xBF{\"nodes\":[],\"links\":[]}").status, GraphifyStatus::unreadable);

    // Random damage to a value rich in escapes, numbers and nesting, checked the same way.
    const QByteArray rich = R"({"a":[1,-0.5e+2,"\u00e9\ud83d\ude00\n",{"b":[true,false,null,{}]},[],"é😀"],"c":18446744073709551616})";
    // Another fixed seed, so a mismatch can be repeated.
    QRandomGenerator random(216);
    const char inserts[] = {'[', ']', '{', '}', '"', ',', ':', '\\', 'u', 'e', '-', '.', '0', '\0', '\xC3', '\xED', '\xFF', ' '};
    for (int round = 0; round < 4000; ++round) {
        QByteArray value = rich;
        const int edits = 1 + int(random.bounded(3));
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = random.bounded(int(value.size()));
            // Unlike the damage above, this also removes bytes, which unbalances brackets and cuts
            // escapes short. At most three bytes go, so the value never runs empty.
            const int how = int(random.bounded(3));
            if (how == 0)
                value[at] = char(value.at(at) ^ (1 << random.bounded(8)));
            else if (how == 1)
                value.insert(at, inserts[random.bounded(int(sizeof inserts))]);
            else
                value.remove(at, 1);
        }
        const QByteArray text = R"({"nodes":[{"id":)" + value + R"(}],"links":[]})";
        const bool accepted = nlohmann::json::accept(text.cbegin(), text.cend());
        // Stops at the first mismatch, as one fault in the reader could fail hundreds of the 4,000
        // rounds.
        ASSERT_EQ(readText(text).status == GraphifyStatus::merged, accepted) << text.toStdString();
    }
}

TEST(GraphifyGraphReader, ReadsEscapesAndNumbersInIdsAsTheLibraryDoes)
{
    // Whole numbers keep all their digits up to 18446744073709551615, the largest unsigned 64-bit
    // value; one more is read as a double and loses digits. -0 becomes 0, and 1e-400 is too small
    // for a double and becomes 0.0. An id that is an object keeps both values of its repeated key,
    // in the order given.
    const struct {
        QByteArray id;
        const char* text;
    } cases[] = {
        {R"("a\"b\\c\/d\tz")", "a\"b\\c/d\tz"},
        {R"("\u00e9\u20ac\ud83d\ude00x")", "é€😀x"},
        {R"("\u0041\u0000B")", nullptr},
        {"-0", "0"},
        {"18446744073709551615", "18446744073709551615"},
        {"18446744073709551616", "1.8446744073709552e+19"},
        {"-9223372036854775809", "-9.223372036854776e+18"},
        {"1E2", "100.0"},
        {"1e-400", "0.0"},
        {"0.1", "0.1"},
        {R"({"k":"é\n","k":[2,{"x":1.5}]})", R"({"k":"é\n","k":[2,{"x":1.5}]})"},
    };
    for (const auto& c : cases) {
        const KnowledgeNode node = onlyNode(R"("id":)" + c.id);
        // The null pointer marks the id with a zero character inside. A plain C string would end
        // there, so its three characters are given with their length.
        const QString expected = c.text ? QString::fromUtf8(c.text) : QString::fromUtf8("A\0B", 3);
        EXPECT_EQ(node.id, expected) << c.id.toStdString();
    }
}

// The reader tells the graph which nodes a link's ends name; the graph must come out as one built
// from the same nodes and links by their ids alone, whatever the order of the lists, repeated ids and
// lists given twice.
TEST(GraphifyGraphReader, PlacesLinksByTheirNodesAsTheIdsWouldPlaceThem)
{
    // The first file repeats a node, links a node to itself and writes the id 1 both as a number
    // and as text. The second has its links before its nodes. The third and fourth give the nodes
    // twice in another order, so positions noted while reading the links would be out of date, and
    // the fourth's edge to z names a node that only the earlier list holds. The fifth has both
    // edges and links.
    const QList<QByteArray> files{
        R"({"nodes":[{"id":"a"},{"id":"b"},{"id":"a","label":"again"},{"id":1},{"id":"c"}],
            "links":[{"source":"a","target":"b"},{"source":"b","target":"a","relation":"back"},{"source":"a","target":"a"},
                     {"source":"c","target":1},{"source":"a","target":"ghost"},{"source":"1","target":"c"},{"source":"a","target":"b"}]})",
        R"({"links":[{"source":"a","target":"b"},{"source":"b","target":"c"}],"nodes":[{"id":"c"},{"id":"b"},{"id":"a"}]})",
        R"({"nodes":[{"id":"x"},{"id":"y"}],"links":[{"source":"x","target":"y"},{"source":"y","target":"z"}],
            "nodes":[{"id":"z"},{"id":"y"},{"id":"x"}]})",
        R"({"nodes":[{"id":"x"},{"id":"y"},{"id":"z"}],"links":[{"source":"x","target":"y"}],"nodes":[{"id":"y"},{"id":"x"}],
            "edges":[{"source":"x","target":"z"}],"links":null})",
        R"({"nodes":[{"id":"p"},{"id":"q"}],"edges":[{"source":"p","target":"q"}],"links":[{"source":"q","target":"p"},{"target":"p"}]})",
    };
    for (const QByteArray& file : files) {
        const GraphifyPartsResult parts = GraphifyGraphReader().readParts(file, root);
        ASSERT_TRUE(parts.parts) << file.toStdString();
        // Built from ids alone, without the reader's hints, so it serves as the reference for the
        // graph compared below.
        const KnowledgeGraph byIds(parts.parts->nodes, parts.parts->edges, GraphifyStatus::merged, parts.parts->version);
        const GraphifyReadResult read = readText(file);
        ASSERT_TRUE(read.graph) << file.toStdString();
        EXPECT_EQ(read.graph->nodes(), byIds.nodes()) << file.toStdString();
        EXPECT_EQ(read.graph->edges(), byIds.edges()) << file.toStdString();
        // Adjacency is compared node by node, because a link tied to the wrong node could still
        // show the right ids in the edge list.
        for (const KnowledgeNode& node : byIds.nodes())
            EXPECT_EQ(read.graph->adjacency(node.id), byIds.adjacency(node.id)) << file.toStdString();
    }
}

} // namespace
} // namespace varnel::knowledge_graph
