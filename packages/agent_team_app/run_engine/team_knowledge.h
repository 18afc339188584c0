#pragma once
// What the agent team uses of the project knowledge, behind one narrow seam: the graph of a
// repository, one retrieval per task prompt and the prompt block made from it. A task keeps its
// retrieval as the trace's own JSON object (TeamTaskSnapshot::evidence), so the agent-team file
// round-trips a trace whatever version wrote it; only `prepend` and `evidenceCount` read it, and a
// trace they cannot read counts as no evidence.

#include "base/json.h"
#include "knowledge_graph/graph/knowledge_graph.h"
#include "knowledge_graph/trace/knowledge_trace.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace varnel::agent_team_app {

class TeamKnowledge {
public:
    using Graph = std::shared_ptr<const knowledge_graph::KnowledgeGraph>;

    virtual ~TeamKnowledge() = default;

    // The graph of the project under the repository's top folder; fails on unreadable input.
    virtual QCoro::Task<Graph> loadGraph(QString repositoryPath) = 0;
    // One retrieval for a task's prompt with the standard configuration, as the trace's JSON object.
    virtual Json search(const Graph& graph, const QString& question) const = 0;
    // The project-knowledge block, a blank line and the prompt; the prompt unchanged without a
    // readable trace or for an empty block.
    virtual QString prepend(const std::optional<Json>& trace, const QString& prompt) const = 0;
    // How many evidence items the trace holds; none when it cannot be read.
    virtual std::optional<int> evidenceCount(const Json& trace) const = 0;
};

// The trace of a stored object; none for one another version wrote or one damaged on disk, which
// must never stop a task: it only means the task has no evidence.
std::optional<knowledge_graph::KnowledgeTrace> readTeamTrace(const Json& object);

// The seam over the project's knowledge graph: the loader, the retriever with its standard depth and
// traversal, and the prompt block.
class GraphTeamKnowledge final : public TeamKnowledge {
public:
    QCoro::Task<Graph> loadGraph(QString repositoryPath) override;
    Json search(const Graph& graph, const QString& question) const override;
    QString prepend(const std::optional<Json>& trace, const QString& prompt) const override;
    std::optional<int> evidenceCount(const Json& trace) const override;
};

} // namespace varnel::agent_team_app
