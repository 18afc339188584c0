/*
 * Drives GraphTeamKnowledge over a small project: it loads a graph from the documents, searches it
 * with a question to get a JSON trace, then counts the trace's evidence and puts it before a task
 * prompt. A trace that is absent or cannot be decoded leaves the prompt as it was.
 */
#include "agent_team_app/run_engine/team_knowledge.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"

#include <gtest/gtest.h>

namespace varnel::agent_team_app {
namespace {

using varnel::testing::runTask;

TEST(GraphTeamKnowledge, ATaskPromptGetsTheEvidenceOfTheProjectsDocuments)
{
    const varnel::testing::TempWorkspace project;
    project.write(QStringLiteral("README.md"), "# Deploy\nThe deploy script uploads the bundle.\n");
    project.write(QStringLiteral("docs/release.md"), "# Release\nEvery release runs the deploy script first.\n");
    GraphTeamKnowledge knowledge;
    TeamKnowledge::Graph graph;
    graph = runTask(knowledge.loadGraph(project.root()));
    ASSERT_TRUE(graph);

    const Json trace = knowledge.search(graph, QStringLiteral("deploy script"));
    const std::optional<int> count = knowledge.evidenceCount(trace);
    ASSERT_TRUE(count);
    EXPECT_GT(*count, 0);
    // The evidence comes first in a tagged block that ends with a blank line; the task's own text
    // stays last and unchanged.
    const QString prompt = knowledge.prepend(trace, QStringLiteral("Fix the deploy script."));
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("<project_knowledge>\n"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("</project_knowledge>\n\nFix the deploy script."))) << prompt.toStdString();
}

TEST(GraphTeamKnowledge, AStoredTraceThatCannotBeReadCountsAsNoEvidence)
{
    const GraphTeamKnowledge knowledge;
    const QString prompt = QStringLiteral("Add a test.");
    // No fields, not an object, and a question of the wrong type: each must give nullopt rather
    // than a count of 0.
    const Json unreadable[] = {Json::object(), Json::array(), Json{{"question", 3}}};
    for (const Json& trace : unreadable) {
        EXPECT_EQ(knowledge.evidenceCount(trace), std::nullopt) << trace.dump();
        EXPECT_EQ(knowledge.prepend(trace, prompt), prompt) << trace.dump();
    }
    EXPECT_EQ(knowledge.prepend(std::nullopt, prompt), prompt);
}

} // namespace
} // namespace varnel::agent_team_app
