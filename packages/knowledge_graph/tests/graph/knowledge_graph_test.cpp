/*
 * Checks the rules a KnowledgeGraph applies when it is constructed from a node list and an edge
 * list, and what its lookups then report. Small helpers build nodes and edges with defaults, the
 * tests hand them to the constructor, and the results are read back by position, by id and by
 * neighbour. Edge positions tie these views together: adjacency lists hold indexes into edges(),
 * counted after the unusable edges have been dropped. The last test covers the text forms and
 * equality of the value types.
 */
#include "knowledge_graph/graph/knowledge_graph.h"

#include <gtest/gtest.h>

namespace varnel::knowledge_graph {
namespace {

KnowledgeNode node(const QString& id, const QString& label = {})
{
    // An empty label falls back to the id, so node("b") carries the label "b", while node("a",
    // "first") and node("a", "second") differ by label alone.
    return KnowledgeNode{.id = id, .label = label.isEmpty() ? id : label, .kind = KnowledgeNodeKind::heading};
}

KnowledgeEdge edge(const QString& source, const QString& target, const QString& relation = QStringLiteral("contains"),
                   KnowledgeConfidence confidence = KnowledgeConfidence::extracted)
{
    return KnowledgeEdge{.source = source, .target = target, .relation = relation, .confidence = confidence};
}

QList<QString> neighborTexts(const KnowledgeGraph& graph, const QString& id)
{
    QList<QString> out;
    // Each text joins the relation and the far end, as in "contains:b". Direction is lost, so a->b
    // and b->a read the same when seen from a.
    for (const KnowledgeNeighbor neighbor : graph.neighbors(id))
        out.append(neighbor.edge.relation + u':' + neighbor.other);
    return out;
}

TEST(KnowledgeGraph, RepeatedIdKeepsTheEarlierPositionWithTheLaterValue)
{
    const KnowledgeGraph graph({node("a", "first"), node("b"), node("a", "second")});

    EXPECT_EQ(graph.length(), 2);
    ASSERT_EQ(graph.nodes().size(), 2);
    // The second "a" replaces the value in slot 0 instead of being appended, so "b" stays at
    // position 1 and the length is 2.
    EXPECT_EQ(graph.nodes().at(0), node("a", "second"));
    EXPECT_EQ(graph.nodes().at(1).id, "b");
    EXPECT_EQ(graph.node("a"), node("a", "second"));
    EXPECT_EQ(graph.node("missing"), std::nullopt);
    EXPECT_FALSE(graph.isEmpty());
    EXPECT_TRUE(KnowledgeGraph().isEmpty());
}

TEST(KnowledgeGraph, DropsSelfLoopsMissingEndpointsAndRepeatedEdges)
{
    // Two nodes count as already joined when source, target and relation all match; confidence is
    // not part of that key. The ambiguous a->b is therefore dropped and the earlier extracted one
    // stays, while b->a and the "references" edge survive as separate entries.
    const KnowledgeGraph graph({node("a"), node("b"), node("c")},
                               {
                                   edge("a", "b"),
                                   edge("a", "a"),                                                  // self-loop
                                   edge("a", "ghost"),                                              // missing target
                                   edge("ghost", "b"),                                              // missing source
                                   edge("a", "b", "contains", KnowledgeConfidence::ambiguous),      // repeated key
                                   edge("b", "a"),                                                  // other direction
                                   edge("a", "b", "references", KnowledgeConfidence::inferred),    // other relation
                                   edge("c", "a"),
                               });

    EXPECT_EQ(graph.edges(), (QList<KnowledgeEdge>{edge("a", "b"), edge("b", "a"),
                                                   edge("a", "b", "references", KnowledgeConfidence::inferred),
                                                   edge("c", "a")}));
    // These are positions in the filtered list: 0 is a->b, 1 is b->a, 2 is the "references" edge
    // and 3 is c->a. An edge is listed under both of its ends, whichever way it points.
    EXPECT_EQ(graph.adjacency("a"), (QList<qsizetype>{0, 1, 2, 3}));
    EXPECT_EQ(graph.adjacency("b"), (QList<qsizetype>{0, 1, 2}));
    EXPECT_EQ(graph.adjacency("c"), (QList<qsizetype>{3}));
    EXPECT_TRUE(graph.adjacency("ghost").isEmpty());
    // adjacencyAt takes a node's position in nodes() and must agree with the lookup by id.
    for (qsizetype position = 0; position < graph.length(); ++position)
        EXPECT_EQ(graph.adjacencyAt(position), graph.adjacency(graph.nodes().at(position).id));
    // Degree counts edges, not distinct neighbours: a touches just b and c but has degree 4.
    EXPECT_EQ(graph.degree("a"), 4);
    EXPECT_EQ(neighborTexts(graph, "a"), (QList<QString>{"contains:b", "contains:b", "references:b", "contains:c"}));
    EXPECT_EQ(neighborTexts(graph, "c"), (QList<QString>{"contains:a"}));
}

TEST(KnowledgeGraph, AnIdWithoutEdgesAndAnUnknownIdHaveNoNeighbours)
{
    const KnowledgeGraph graph({node("a"), node("b"), node("lonely")}, {edge("a", "b")});

    for (const QString& id : {QStringLiteral("lonely"), QStringLiteral("unknown")}) {
        EXPECT_EQ(graph.degree(id), 0) << id.toStdString();
        EXPECT_TRUE(graph.neighbors(id).empty()) << id.toStdString();
        EXPECT_TRUE(neighborTexts(graph, id).isEmpty()) << id.toStdString();
    }
}

TEST(KnowledgeGraph, KeepsTheOutsideGraphStatusAndVersion)
{
    const KnowledgeGraph plain;
    EXPECT_EQ(plain.graphify(), GraphifyStatus::absent);
    EXPECT_EQ(plain.graphifyVersion(), std::nullopt);

    // Status and version are kept even when the graph has no nodes at all.
    const KnowledgeGraph merged({}, {}, GraphifyStatus::merged, QStringLiteral("0.4.1"));
    EXPECT_EQ(merged.graphify(), GraphifyStatus::merged);
    EXPECT_EQ(merged.graphifyVersion(), "0.4.1");
}

TEST(KnowledgeValues, PrintAndParseTheirEnumerationsAndTextForms)
{
    EXPECT_EQ(toString(KnowledgeNodeKind::page), "KnowledgeNodeKind.page");
    // The enumerator has a trailing underscore because concept is a C++20 keyword; the underscore
    // appears neither in the printed name nor in the parsed one.
    EXPECT_EQ(toString(KnowledgeNodeKind::concept_), "KnowledgeNodeKind.concept");
    EXPECT_EQ(parseEnum<KnowledgeNodeKind>(u"concept"), KnowledgeNodeKind::concept_);
    EXPECT_EQ(enumName(KnowledgeConfidence::inferred), "inferred");
    EXPECT_EQ(toString(KnowledgeConfidence::ambiguous), "KnowledgeConfidence.ambiguous");
    EXPECT_EQ(toString(GraphifyStatus::tooLarge), "GraphifyStatus.tooLarge");

    const KnowledgeNode page{.id = "docs_guide", .label = "Guide.md", .kind = KnowledgeNodeKind::page,
                             .sourceFile = "docs/Guide.md", .line = 1, .rationale = "Text"};
    // endLine was left unset above, and an unset optional prints as null.
    EXPECT_EQ(page.toString(), "KnowledgeNode(id: docs_guide, label: Guide.md, kind: KnowledgeNodeKind.page, "
                               "sourceFile: docs/Guide.md, line: 1, endLine: null, rationale: Text)");
    EXPECT_EQ(edge("a", "b").toString(),
              "KnowledgeEdge(source: a, target: b, relation: contains, confidence: KnowledgeConfidence.extracted)");
    // Equality does look at confidence, unlike the duplicate check at construction.
    EXPECT_NE(edge("a", "b"), edge("a", "b", "contains", KnowledgeConfidence::inferred));
}

} // namespace
} // namespace varnel::knowledge_graph
