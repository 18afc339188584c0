/*
 * Ties task prompts to the project's knowledge graph: a graph is loaded once, questions are
 * searched in it, and each result leaves as JSON. Both methods that read such JSON back go through
 * one tolerant parse, so an unreadable trace becomes an absent one instead of an error.
 */
#include "agent_team_app/run_engine/team_knowledge.h"

#include "base/failures.h"
#include "knowledge_graph/loader/knowledge_graph_loader.h"
#include "knowledge_graph/retrieval/knowledge_retriever.h"
#include "knowledge_graph/trace/knowledge_context.h"
#include "knowledge_graph/trace/knowledge_trace.h"

namespace varnel::agent_team_app {

std::optional<knowledge_graph::KnowledgeTrace> readTeamTrace(const Json& object)
{
    try {
        return knowledge_graph::KnowledgeTrace::fromJson(object);
    } catch (const FormatError&) {
        // Only FormatError is absorbed; any other exception still reaches the caller.
        return std::nullopt;
    }
}

QCoro::Task<TeamKnowledge::Graph> GraphTeamKnowledge::loadGraph(QString repositoryPath)
{
    // The loader and the by-value path live in the coroutine frame, so both outlast the suspension
    // below.
    const knowledge_graph::KnowledgeGraphLoader loader;
    knowledge_graph::KnowledgeLoad loaded;
    loaded = co_await loader.load(repositoryPath);
    co_return loaded.graph;
}

Json GraphTeamKnowledge::search(const Graph& graph, const QString& question) const
{
    return knowledge_graph::KnowledgeRetriever::search(graph, question).toJson();
}

QString GraphTeamKnowledge::prepend(const std::optional<Json>& trace, const QString& prompt) const
{
    if (!trace)
        return prompt;
    return knowledge_graph::KnowledgeContext::prepend(readTeamTrace(*trace), prompt);
}

std::optional<int> GraphTeamKnowledge::evidenceCount(const Json& trace) const
{
    const std::optional<knowledge_graph::KnowledgeTrace> read = readTeamTrace(trace);
    // Callers can tell this from 0, the count of a readable trace without items.
    if (!read)
        return std::nullopt;
    return int(read->evidence.size());
}

} // namespace varnel::agent_team_app
