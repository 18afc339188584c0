// The agent team's tasks as the main window's sessions, and the loader of the agent-team page, over
// a real git repository, the coding-tool stand-in and a feature on a real agent-team directory.
#include "agent_team_app/team_sessions/agent_team_sessions.h"

#include "agent_team_app/pages/agent_team_loader.h"
#include "agent_team_app/team_sessions/agent_team_session.h"
#include "agent_team_app/team_sessions/agent_team_session_rows.h"
#include "agent_team_app/tests/pages/team_screens_fixture.h"
#include "agent_team_app/tests/run_engine/team_feature_bench.h"
#include "base/posix_file.h"
#include "core/testing/in_memory_preferences_store.h"
#include "renewal_app/task/renewal_task_host.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QDir>

namespace varnel::agent_team_app {
namespace {

using settings_app::CodingAgent;
using testing::TeamBench;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Adds a second opening of the agent-team directory to the shared fixture, so that a test can read
// back what an earlier feature stored there.
class AgentTeamSessionsTest : public testing::TeamScreensTest {
protected:
    // A feature over the same agent-team directory, opened by whoever asks first.
    std::unique_ptr<AgentTeamFeature> reopened()
    {
        // The fixture's controller is closed and dropped before another feature takes the same
        // directory. `controller` is null from here on, so a test has to make its runs and keep
        // their ids before calling this.
        runTask(controller->close(), std::chrono::seconds(30));
        controller.reset();
        return testing::makeTeamFeature(bench, bench.tools + QStringLiteral(":/usr/bin:/bin"));
    }
};

TEST_F(AgentTeamSessionsTest, AThreeTaskRunGivesThreeSessionsWithTheErrorOrTheBranchAsDetail)
{
    // The second task exits with 3 and uses Codex while the others exit with 0, so the list holds
    // both a failure and successes.
    const QString runId = start({TeamBench::spec(QStringLiteral("하나"), QStringLiteral("scenario: exit 0"), true),
                                 TeamBench::spec(QStringLiteral("둘"), QStringLiteral("scenario: exit 3"), true, CodingAgent::codex),
                                 TeamBench::spec(QStringLiteral("셋"), QStringLiteral("scenario: exit 0"), true)});
    settle();
    const QList<renewal_app::RenewalSession> sessions = agentTeamSessions(nullptr, controller.get());
    ASSERT_EQ(sessions.size(), 3);
    const QString name = bench.repository.section(QLatin1Char('/'), -1);
    for (int i = 0; i < 3; ++i) {
        const renewal_app::RenewalSession& session = sessions[i];
        // Task ids count from 1 and the list from 0, so sessions[0] must be task-1; this also pins
        // the order of the list.
        const TeamTaskSnapshot task = taskOf(runId, QStringLiteral("task-%1").arg(i + 1));
        EXPECT_EQ(session.id, QStringLiteral("agent-team/%1/task-%2").arg(runId).arg(i + 1));
        EXPECT_EQ(session.projectPath, controller->runs().first().repositoryPath);
        EXPECT_EQ(session.projectName, name);
        EXPECT_EQ(session.status, label(task.status));
        EXPECT_TRUE(session.teamTask);
        EXPECT_EQ(session.worktreePath, task.worktreePath);
        EXPECT_EQ(session.branch, task.branch);
    }
    EXPECT_EQ(sessions[0].status, u"검토 대기");
    EXPECT_EQ(sessions[0].detail, taskOf(runId, QStringLiteral("task-1")).branch);
    EXPECT_EQ(sessions[1].status, u"실패");
    EXPECT_EQ(sessions[1].agent, u"Codex");
    // Asserted first, so that the comparison below is known to be against a real error.
    ASSERT_TRUE(taskOf(runId, QStringLiteral("task-2")).error);
    EXPECT_EQ(sessions[1].detail, taskOf(runId, QStringLiteral("task-2")).error);

    // Every field survives the row form the window is handed.
    const renewal_app::RenewalSession back = sessionOfRow(sessionRowOf(sessions[1]));
    EXPECT_EQ(back, sessions[1]);
    // `onOpen` and `actions` are callables, so the test also asks directly whether they are still
    // set after the trip through the row.
    EXPECT_TRUE(back.onOpen);
    EXPECT_TRUE(back.actions);
}

TEST_F(AgentTeamSessionsTest, TheListIsEmptyUntilTheEngineOpensAndThenShowsTheRestoredRuns)
{
    // The run ends before the feature is replaced, so the new list can get it only from what was
    // stored on disk.
    const QString runId = finishedRun({QStringLiteral("done")});
    const auto feature = reopened();
    // Making the list does not wait for the engine: it is empty at first and fills while the event
    // loop is pumped.
    AgentTeamSessions list(feature.get());
    EXPECT_TRUE(list.sessions().isEmpty());
    ASSERT_TRUE(pumpUntil([&] { return !list.sessions().isEmpty(); }, std::chrono::seconds(30)));
    const renewal_app::RenewalSession session = sessionOfRow(list.sessions().first().toMap());
    EXPECT_EQ(session.id, QStringLiteral("agent-team/") + runId + QStringLiteral("/task-1"));
    EXPECT_EQ(session.title, u"작업 1");
    // Closing is awaited while the event loop can still be pumped. `list`, declared later, is then
    // destroyed before the feature it points to.
    runTask(feature->close(), std::chrono::seconds(30));
}

TEST_F(AgentTeamSessionsTest, OpeningASessionShowsItsTerminalInTheTaskSlotOfTheHostAboveIt)
{
    vexa_kit::ManualAnimationDriver animations;
    const QString runId = finishedRun({QStringLiteral("done")});
    const auto feature = reopened();
    vexa_kit::KitScene scene(QStringLiteral(R"(RenewalTaskHost { objectName: "host"; anchors.fill: parent })"),
                             {QStringLiteral("varnel.renewal_app")}, {960, 600});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* host = scene.find<renewal_app::RenewalTaskHost>(QStringLiteral("host"));
    AgentTeamSessions list(feature.get());
    // The host is the item from which the list's sessions are opened, so it is set before `onOpen`
    // is called.
    list.setContext(host);
    ASSERT_TRUE(pumpUntil([&] { return !list.sessions().isEmpty(); }, std::chrono::seconds(30)));
    const renewal_app::RenewalSession session = sessionOfRow(list.sessions().first().toMap());
    ASSERT_NE(session.agentLabel, nullptr);
    ASSERT_NE(session.agentLogo, nullptr);
    // Opening finishes later, so the test pumps until the host names an open session before it
    // asks for the page.
    session.onOpen();
    ASSERT_TRUE(pumpUntil([&] { return host->controller()->openId().has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(host->controller()->openId(), session.id);
    EXPECT_NE(host->controller()->page(host), nullptr);
    EXPECT_FALSE(session.actions(host).isEmpty());
    runTask(feature->close(), std::chrono::seconds(30));
}

// The question of a run's trust, answered as scripted; it remembers the note it was shown.
class RecordedTrustQuestion final : public settings_app::WorkspaceTrustQuestion {
public:
    QCoro::Task<std::optional<core::WorkspaceTrust>> ask(QQuickItem*, QString, std::optional<QString>, std::optional<QString> note) override
    {
        notes.append(note);
        // No answer is given to the question, so no trust choice reaches the run; the recorded
        // note is what the test looks at.
        co_return std::nullopt;
    }
    QList<std::optional<QString>> notes;
};

class AgentTeamLoaderTest : public AgentTeamSessionsTest {
protected:
    // Returns once loading has ended, whether in a page or a failure, so the caller has to look at
    // `page()`. The loader is given pointers to the feature and to fixture members, so it must not
    // outlive them.
    std::unique_ptr<AgentTeamLoaderModel> loaderOver(AgentTeamFeature& feature)
    {
        auto loader = std::make_unique<AgentTeamLoaderModel>(AgentTeamLoaderInputs{
            .feature = &feature,
            .rootPath = bench.repository,
            .settings = std::make_shared<settings_app::AgentSettingsStore>(&preferences),
            .trustStore = &trust,
            .trustQuestion = &question,
        });
        loader->setContext(nullptr);
        EXPECT_TRUE(pumpUntil([&] { return !loader->loading(); }, std::chrono::seconds(30)));
        return loader;
    }

    // Declared before `trust`, which takes its address, and therefore destroyed after it.
    core::testing::InMemoryPreferencesStore preferences;
    settings_app::WorkspaceTrustStore trust{&preferences};
    RecordedTrustQuestion question;
};

TEST_F(AgentTeamLoaderTest, ACorruptAgentTeamFileShowsTheFailureInsteadOfThePage)
{
    // The feature has not opened the directory yet, so the broken file written next is what the
    // loader meets.
    const auto feature = reopened();
    // No run has been started in this test, so the directory may not exist yet.
    QDir().mkpath(bench.teamDirectory());
    posix::writeFileSynced(bench.filePath(), "{ not json");
    const auto loader = loaderOver(*feature);
    EXPECT_EQ(loader->page(), nullptr);
    EXPECT_TRUE(loader->failureText().startsWith(u"멀티에이전트 기록을 열 수 없습니다. ")) << loader->failureText().toStdString();
    // The text has to go beyond the fixed sentence, so some cause must follow it.
    EXPECT_GT(loader->failureText().size(), QStringLiteral("멀티에이전트 기록을 열 수 없습니다. ").size());
    runTask(feature->close(), std::chrono::seconds(30));
}

TEST_F(AgentTeamLoaderTest, OpenCodeWithAnotherToolInAnUntrustedRepositoryPutsItsNoteInTheTrustQuestion)
{
    // The tool check runs through the application's launcher, whose PATH has no coding tools.
    const settings_app::AgentSettingsStore settings(&preferences);
    // Saved in the same preferences that the loader's own settings store reads, so the loader can
    // find both tool paths.
    for (CodingAgent tool : {CodingAgent::opencode, CodingAgent::claude})
        runTask(settings.save({.agent = tool, .executable = bench.tools + QLatin1Char('/') + enumName(tool)}, false));
    const auto feature = reopened();
    const auto loader = loaderOver(*feature);
    AgentTeamPageModel* page = loader->page();
    ASSERT_NE(page, nullptr);
    page->setProvider(0, QStringLiteral("opencode"));
    // The page already has one draft, index 0; this adds index 1.
    page->addDraft();
    page->setProvider(1, QStringLiteral("claude"));
    for (int number : {0, 1}) {
        page->setTitle(number, QStringLiteral("작업"));
        page->setPrompt(number, QStringLiteral("scenario: exit 0"));
    }
    runTask(page->startRun());
    // One question is asked for the whole run, though it has two tasks.
    ASSERT_EQ(question.notes.size(), 1);
    EXPECT_EQ(question.notes.first(), agentTeamRestrictedNote({CodingAgent::opencode}));
    EXPECT_TRUE(question.notes.first()->startsWith(u"OpenCode 는 제한 모드로 실행할 수 없어요."));
    // Without OpenCode there is no note at all; the note above names OpenCode alone although
    // Claude is in the run too.
    EXPECT_EQ(agentTeamRestrictedNote({CodingAgent::claude, CodingAgent::codex}), std::nullopt);
    // Leaving the question unanswered does not count as an error.
    EXPECT_EQ(page->errorText(), QString());
    runTask(feature->close(), std::chrono::seconds(30));
}

} // namespace
} // namespace varnel::agent_team_app
