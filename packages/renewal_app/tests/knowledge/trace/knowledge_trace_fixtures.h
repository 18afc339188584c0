/*
 * Builds traces by hand, from single nodes, hops and evidence items up to two whole traces. The
 * small builders fill in fixed values, so a test spells out only what it is about. Nothing checks
 * that the parts agree: a node's parent, the hop that reached it and the evidence path through it
 * are separate data, and whoever puts a trace together has to keep them in step. The larger trace
 * does this for three seeds with two rings below them.
 */
#pragma once
// Small traces for the trace layout, motion, view and evidence panel tests.

#include "knowledge_graph/trace/knowledge_trace.h"

#include <QStringList>
#include <optional>

namespace varnel::renewal_app::testing {


// The id doubles as the label, so a test that cares about box widths must set the label
// afterwards. The defaults describe a seed: distance 0, no parent.
inline knowledge_graph::KnowledgeTraceNode traceNode(const QString& id, qint64 distance = 0, std::optional<QString> parent = std::nullopt,
                                    double score = 0, knowledge_graph::KnowledgeNodeKind kind = knowledge_graph::KnowledgeNodeKind::heading)
{
    knowledge_graph::KnowledgeTraceNode node;
    node.id = id;
    node.label = id;
    node.kind = kind;
    node.distance = distance;
    node.parent = std::move(parent);
    node.score = score;
    return node;
}

// The hop that reached `child` from `parent`.
inline knowledge_graph::KnowledgeHop reachingHop(const QString& parent, const QString& child, qint64 depth,
                                knowledge_graph::KnowledgeConfidence confidence = knowledge_graph::KnowledgeConfidence::extracted)
{
    // The child appears twice, as the hop's target and as its last member. That last member is
    // what sets it apart from a cross link, which leaves it empty.
    return {parent, child, QStringLiteral("contains"), depth, confidence, child};
}

inline knowledge_graph::KnowledgeHop crossLink(const QString& source, const QString& target, qint64 depth = 1)
{
    return {source, target, QStringLiteral("mentions"), depth, knowledge_graph::KnowledgeConfidence::inferred, std::nullopt};
}

// The path in `via` runs from a seed to the node itself, both included; a seed found directly has
// a path of one id, as in {"refund"}.
inline knowledge_graph::KnowledgeEvidence evidenceOf(qint64 rank, const QString& nodeId, const QStringList& via)
{
    knowledge_graph::KnowledgeEvidence evidence;
    evidence.rank = rank;
    evidence.nodeId = nodeId;
    evidence.label = nodeId;
    evidence.kind = knowledge_graph::KnowledgeNodeKind::heading;
    evidence.sourceFile = QStringLiteral("docs/guide.md");
    evidence.line = 3;
    evidence.excerpt = QStringLiteral("본문");
    evidence.via = via;
    return evidence;
}

// Seeds s0…s(n-1), each a seed of the trace and a node of distance 0.
inline knowledge_graph::KnowledgeTrace seedsTrace(int count)
{
    knowledge_graph::KnowledgeTrace trace;
    trace.question = QStringLiteral("결제");
    // Each seed goes into both lists under the same id, with the same score of 1, so no seed
    // outranks another by score. A count of 0 leaves only the question.
    for (int i = 0; i < count; ++i) {
        trace.seeds.append(QStringLiteral("s%1").arg(i));
        trace.nodes.append(traceNode(QStringLiteral("s%1").arg(i), 0, std::nullopt, 1));
    }
    return trace;
}

// The picture of the screenshots: a question about refunds, three seeds, two rings, one cross link
// and three evidence items, the labels Korean as in a project's documents.
inline knowledge_graph::KnowledgeTrace refundTrace()
{
    knowledge_graph::KnowledgeTrace trace;
    trace.question = QStringLiteral("환불은 언제 승인되나요?");
    trace.terms = {QStringLiteral("환불"), QStringLiteral("승인")};
    trace.missing = {QStringLiteral("언제")};
    trace.seeds = {"refund", "approval", "policy"};
    const auto node = [&](const QString& id, const QString& label, qint64 distance, std::optional<QString> parent,
                          double score, knowledge_graph::KnowledgeNodeKind kind) {
        knowledge_graph::KnowledgeTraceNode n = traceNode(id, distance, std::move(parent), score, kind);
        n.label = label;
        n.sourceFile = QStringLiteral("docs/06-rules.md");
        // Read before the append, so lines count up from 10: "refund" gets 10, "r1" as the fourth
        // node gets 13 and "a1a" as the tenth gets 19.
        n.line = 10 + trace.nodes.size();
        trace.nodes.append(n);
    };
    node("refund", "환불 규칙", 0, std::nullopt, 2.4, knowledge_graph::KnowledgeNodeKind::heading);
    node("approval", "승인 흐름", 0, std::nullopt, 1.8, knowledge_graph::KnowledgeNodeKind::heading);
    node("policy", "결제 정책", 0, std::nullopt, 1.1, knowledge_graph::KnowledgeNodeKind::page);
    node("r1", "부분 환불은 관리자가 승인", 1, "refund", 0.9, knowledge_graph::KnowledgeNodeKind::rationale);
    node("r2", "RefundService.approve", 1, "refund", 0, knowledge_graph::KnowledgeNodeKind::code);
    node("a1", "승인 대기열", 1, "approval", 0.4, knowledge_graph::KnowledgeNodeKind::concept_);
    node("a2", "승인 기한 7일", 1, "approval", 0, knowledge_graph::KnowledgeNodeKind::heading);
    node("p1", "결제 취소", 1, "policy", 0, knowledge_graph::KnowledgeNodeKind::heading);
    node("r1a", "감사 기록 남기기", 2, "r1", 0, knowledge_graph::KnowledgeNodeKind::heading);
    node("a1a", "ApprovalQueue.push", 2, "a1", 0, knowledge_graph::KnowledgeNodeKind::code);
    // Each of the seven nodes below the seeds is reached by exactly one hop, matching its parent
    // above. The last entry is the cross link, joining the refund branch to the approval branch.
    // All three confidences used here, extracted, inferred and ambiguous, occur at least once.
    trace.hops = {reachingHop("refund", "r1", 1),  reachingHop("refund", "r2", 1, knowledge_graph::KnowledgeConfidence::inferred),
                  reachingHop("approval", "a1", 1), reachingHop("approval", "a2", 1),
                  reachingHop("policy", "p1", 1, knowledge_graph::KnowledgeConfidence::ambiguous),
                  reachingHop("r1", "r1a", 2),      reachingHop("a1", "a1a", 2),
                  crossLink("r2", "a1a", 2)};
    // Labels and kinds are repeated by hand from the nodes, so a change to "r1", "a2" or "refund"
    // above has to be made here as well. The three items differ on purpose in shape: a truncated
    // excerpt with an end line, a plain one, and one with no excerpt.
    knowledge_graph::KnowledgeEvidence first = evidenceOf(1, "r1", {"refund", "r1"});
    first.label = QStringLiteral("부분 환불은 관리자가 승인");
    first.kind = knowledge_graph::KnowledgeNodeKind::rationale;
    first.endLine = 18;
    first.excerpt = QStringLiteral("부분 환불은 결제 금액의 절반을 넘으면 관리자가 승인한다. 승인 전에는 환불 요청이 대기열에 남는다");
    first.truncated = true;
    knowledge_graph::KnowledgeEvidence second = evidenceOf(2, "a2", {"approval", "a2"});
    second.label = QStringLiteral("승인 기한 7일");
    second.excerpt = QStringLiteral("요청 후 7일 안에 승인하지 않으면 자동으로 거절된다.");
    knowledge_graph::KnowledgeEvidence third = evidenceOf(3, "refund", {"refund"});
    third.label = QStringLiteral("환불 규칙");
    third.excerpt = QString();
    trace.evidence = {first, second, third};
    // Free-standing counts, not derived from the ten nodes listed above.
    trace.visited = 42;
    trace.graphSize = 812;
    return trace;
}

} // namespace varnel::renewal_app::testing
