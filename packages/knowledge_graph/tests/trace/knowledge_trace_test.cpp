/*
 * Checks the JSON form of a trace and the small lookups on it. One trace with its optional members
 * filled and one with them left out are written to exact text and read back, which fixes member
 * order and the rules for omission. Further tests feed hand-written JSON to the reader to show
 * what it tolerates and what it refuses with a FormatError. The rest cover the location text of
 * evidence and the search for evidence by node id.
 */
#include "knowledge_graph/trace/knowledge_trace.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::knowledge_graph {
namespace {

KnowledgeTrace everyMemberTrace()
{
    // The values differ from the defaults, since a member at its default may be left out of the
    // JSON: dfs instead of bfs, depth 3 instead of 2, inferred instead of extracted. A new
    // optional member needs a value here too, or its writing goes unchecked.
    return KnowledgeTrace{
        .question = QStringLiteral("설정을 바꾸려면"),
        .terms = {QStringLiteral("설정")},
        .missing = {QStringLiteral("바꾸려면")},
        .traversal = KnowledgeTraversal::dfs,
        .depth = 3,
        .seeds = {QStringLiteral("docs_a_설정")},
        .nodes = {KnowledgeTraceNode{.id = QStringLiteral("docs_a_설정"), .label = QStringLiteral("설정"),
                                     .kind = KnowledgeNodeKind::heading, .distance = 1,
                                     .sourceFile = QStringLiteral("docs/a.md"), .line = 3, .score = 1000,
                                     .parent = QStringLiteral("docs_a")}},
        .hops = {KnowledgeHop{.source = QStringLiteral("docs_a"), .target = QStringLiteral("docs_a_설정"),
                              .relation = QStringLiteral("contains"), .depth = 1,
                              .confidence = KnowledgeConfidence::inferred, .reached = QStringLiteral("docs_a_설정")}},
        .evidence = {KnowledgeEvidence{.rank = 1, .nodeId = QStringLiteral("docs_a_설정"), .label = QStringLiteral("설정"),
                                       .kind = KnowledgeNodeKind::heading, .sourceFile = QStringLiteral("docs/a.md"),
                                       .line = 3, .endLine = 9, .excerpt = QStringLiteral("줄 하나\n줄 둘"),
                                       .truncated = true, .terms = {QStringLiteral("설정")},
                                       .via = {QStringLiteral("docs_a"), QStringLiteral("docs_a_설정")}}},
        .visited = 7,
        .graphSize = 12,
    };
}

KnowledgeTrace noOptionalMemberTrace()
{
    // Members not named here keep their defaults, among them score 0, confidence extracted and an
    // empty reached.
    return KnowledgeTrace{
        .question = QStringLiteral("q"),
        .seeds = {QStringLiteral("a")},
        .nodes = {KnowledgeTraceNode{.id = QStringLiteral("a"), .label = QStringLiteral("A"), .kind = KnowledgeNodeKind::code}},
        .hops = {KnowledgeHop{.source = QStringLiteral("a"), .target = QStringLiteral("b"), .relation = QStringLiteral("calls"),
                              .depth = 2}},
        .evidence = {KnowledgeEvidence{.rank = 1, .nodeId = QStringLiteral("a"), .label = QStringLiteral("A"),
                                       .kind = KnowledgeNodeKind::code, .sourceFile = QStringLiteral("lib/a.py")}},
        .visited = 1,
        .graphSize = 1,
    };
}

KnowledgeTrace read(const char* text) { return KnowledgeTrace::fromJson(parseJson(QByteArray(text))); }

TEST(KnowledgeTrace, WritesEveryOptionalMemberInOrderAndReadsItBack)
{
    const KnowledgeTrace trace = everyMemberTrace();
    // Members must come in exactly this order. The version is added in writing and has no field in
    // the trace, a whole score is written with a decimal part as 1000.0, and Korean text stays
    // unescaped.
    const QByteArray expected =
        R"({"version":1,"question":"설정을 바꾸려면","terms":["설정"],"missing":["바꾸려면"],"traversal":"dfs","depth":3,)"
        R"("seeds":["docs_a_설정"],"nodes":[{"id":"docs_a_설정","label":"설정","kind":"heading","distance":1,)"
        R"("sourceFile":"docs/a.md","line":3,"score":1000.0,"parent":"docs_a"}],)"
        R"("hops":[{"source":"docs_a","target":"docs_a_설정","relation":"contains","depth":1,"confidence":"inferred",)"
        R"("reached":"docs_a_설정"}],"evidence":[{"rank":1,"nodeId":"docs_a_설정","label":"설정","kind":"heading",)"
        R"("sourceFile":"docs/a.md","line":3,"endLine":9,"excerpt":"줄 하나\n줄 둘","truncated":true,"terms":["설정"],)"
        R"("via":["docs_a","docs_a_설정"]}],"visited":7,"graphSize":12})";

    EXPECT_EQ(QString::fromUtf8(dumpJson(trace.toJson())), QString::fromUtf8(expected));
    EXPECT_EQ(KnowledgeTrace::fromJson(parseJson(expected)), trace);
}

TEST(KnowledgeTrace, LeavesOutAbsentEmptyZeroAndDefaultMembers)
{
    const KnowledgeTrace trace = noOptionalMemberTrace();
    // The omission rule depends on the member. The trace's own terms, missing, traversal and depth
    // are written even when empty or default, and so is a node's distance of 0, while a score of
    // 0, the extracted confidence, an empty excerpt and absent lines are left out.
    const QByteArray expected =
        R"({"version":1,"question":"q","terms":[],"missing":[],"traversal":"bfs","depth":2,"seeds":["a"],)"
        R"("nodes":[{"id":"a","label":"A","kind":"code","distance":0}],)"
        R"("hops":[{"source":"a","target":"b","relation":"calls","depth":2}],)"
        R"("evidence":[{"rank":1,"nodeId":"a","label":"A","kind":"code","sourceFile":"lib/a.py"}],"visited":1,"graphSize":1})";

    EXPECT_EQ(QString::fromUtf8(dumpJson(trace.toJson())), QString::fromUtf8(expected));
    const KnowledgeTrace back = KnowledgeTrace::fromJson(parseJson(expected));
    EXPECT_EQ(back, trace);
    // Reading must restore the omitted members to the values that caused their omission, otherwise
    // a round trip would change the trace.
    EXPECT_EQ(back.nodes.at(0).score, 0.0);
    EXPECT_EQ(back.hops.at(0).confidence, KnowledgeConfidence::extracted);
}

TEST(KnowledgeTrace, ReadsDefaultsNullsIntegerScoresAndIgnoresVersionAndUnknownMembers)
{
    // A null counts as an absent member, for lists, numbers and enumerations alike. Version 7 is
    // accepted, the unknown extra is skipped, and the integer score 5 becomes 5.0.
    const KnowledgeTrace trace = read(
        R"({"version":7,"question":"q","extra":{"x":1},"terms":null,"visited":null,)"
        R"("nodes":[{"id":"a","label":"A","kind":"concept","distance":0,"score":5,"line":null}],)"
        R"("hops":[{"source":"a","target":"b","relation":"r","depth":1,"confidence":null}]})");

    EXPECT_EQ(trace.traversal, KnowledgeTraversal::bfs);
    EXPECT_EQ(trace.depth, 2);
    EXPECT_TRUE(trace.terms.isEmpty());
    EXPECT_EQ(trace.visited, 0);
    EXPECT_EQ(trace.graphSize, 0);
    EXPECT_EQ(trace.nodes.at(0).kind, KnowledgeNodeKind::concept_);
    EXPECT_EQ(trace.nodes.at(0).score, 5.0);
    EXPECT_EQ(trace.nodes.at(0).line, std::nullopt);
    EXPECT_EQ(trace.hops.at(0).confidence, KnowledgeConfidence::extracted);
    // A search would raise a depth of 0 to 1, but a stored trace is read back as it stands.
    EXPECT_EQ(read(R"({"question":"q","depth":0})").depth, 0); // not clamped
}

TEST(KnowledgeTrace, RefusesAMalformedTraceNamingTheMembersPath)
{
    // The path must lead to the exact element, with list positions counted from 0: the 2 in
    // ["a",2] is reported as terms[1]. Enumeration names are case-sensitive, so BFS, Page and
    // EXTRACTED are refused. Where two elements are bad, the earlier is named: evidence[1] is
    // reported although evidence[2] lacks its sourceFile.
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"terms":[]})", "`question`"},
        {R"({"question":1})", "`question`"},
        {R"({"question":"q","terms":["a",2]})", "`terms[1]`"},
        {R"({"question":"q","traversal":"BFS"})", "`traversal`"},
        {R"({"question":"q","depth":2.5})", "`depth`"},
        {R"({"question":"q","nodes":[{"id":"a","label":"A","kind":"Page","distance":0}]})", "`nodes[0].kind`"},
        {R"({"question":"q","nodes":[{"id":"a","label":"A","kind":"page","distance":0,"score":"1"}]})", "`nodes[0].score`"},
        {R"({"question":"q","hops":[{"source":"a","target":"b","relation":"r","depth":1,"confidence":"EXTRACTED"}]})",
         "`hops[0].confidence`"},
        {R"({"question":"q","evidence":[)"
         R"({"rank":1,"nodeId":"a","label":"A","kind":"page","sourceFile":"a.md"},)"
         R"({"rank":2,"nodeId":"b","label":"B","kind":"page","sourceFile":"b.md","truncated":1},)"
         R"({"rank":3,"nodeId":"c","label":"C","kind":"page"}]})",
         "`evidence[1].truncated`"},
        {R"({"question":"q","evidence":[)"
         R"({"rank":1,"nodeId":"a","label":"A","kind":"page","sourceFile":"a.md"},)"
         R"({"rank":2,"nodeId":"b","label":"B","kind":"page","sourceFile":"b.md"},)"
         R"({"rank":3,"nodeId":"c","label":"C","kind":"page"}]})",
         "`evidence[2].sourceFile`"},
        {R"({"question":"q","evidence":[3]})", "`evidence[0]`"},
        {R"({"question":"q","seeds":"a"})", "`seeds`"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            read(c.text);
            // This runs only when the reader accepted the text, so a malformed case cannot pass
            // unnoticed.
            ADD_FAILURE() << "read without failure";
        } catch (const FormatError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.path))) << error.message().toStdString();
        }
    }
    // The root has to be an object, so an array is refused even when it is empty.
    EXPECT_THROW(KnowledgeTrace::fromJson(Json::array()), FormatError);
}

TEST(KnowledgeEvidence, LocationNamesTheLinesItHas)
{
    // A range is written only when the end differs from the start, so 3 and 3 give docs/a.md:3. An
    // end without a start is ignored, because there is no line to begin from.
    const struct {
        std::optional<qint64> line, endLine;
        const char* location;
    } cases[] = {
        {3, 9, "docs/a.md:3-9"},
        {3, 3, "docs/a.md:3"},
        {3, std::nullopt, "docs/a.md:3"},
        {std::nullopt, 9, "docs/a.md"},
        {std::nullopt, std::nullopt, "docs/a.md"},
    };
    for (const auto& c : cases) {
        const KnowledgeEvidence evidence{.sourceFile = QStringLiteral("docs/a.md"), .line = c.line, .endLine = c.endLine};
        EXPECT_EQ(evidence.location(), QString::fromUtf8(c.location));
    }
}

TEST(KnowledgeTrace, FindsEvidenceByNodeId)
{
    const KnowledgeTrace trace = everyMemberTrace();
    EXPECT_TRUE(trace.found());
    EXPECT_EQ(trace.evidenceFor(QStringLiteral("docs_a_설정")), trace.evidence.at(0));
    // docs_a appears in this trace as a parent, a hop's source and a step in via, but it has no
    // evidence of its own, so the lookup gives nothing.
    EXPECT_EQ(trace.evidenceFor(QStringLiteral("docs_a")), std::nullopt);
    EXPECT_FALSE(KnowledgeTrace{}.found());
}

} // namespace
} // namespace varnel::knowledge_graph
