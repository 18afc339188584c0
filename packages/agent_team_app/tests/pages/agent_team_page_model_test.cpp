// The agent-team page's composer and start over a real git repository, the coding-tool stand-in and
// the real tool check: draft numbering and limits, the tools' profiles, and every way a start ends.
#include "agent_team_app/pages/agent_team_page_model.h"

#include "agent_team_app/tests/pages/team_screens_fixture.h"
#include "agent_team_app/testing/bare_team_launcher.h"
#include "core/testing/in_memory_preferences_store.h"
#include "settings_app/agents/agent_cli_probe.h"
#include "toolchain/testing/stand_in.h"

namespace varnel::agent_team_app {
namespace {

using settings_app::AgentLaunchProfile;
using settings_app::CodingAgent;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Pages are made inside each test, after its preferences are set up, because a page reads the tool
// profiles when it is made. The fixture plays the user's part in the trust question: it answers
// with trustAnswer and records each call in asked.
class AgentTeamPageModelTest : public testing::TeamScreensTest {
protected:
    AgentTeamPageModelTest() { settings = std::make_shared<settings_app::AgentSettingsStore>(&preferences); }

    // The probe is captured by value in the check callback, so it lives as long as the page's
    // inputs do. Its launcher lists the bench's tools folder ahead of the system folders, so a
    // tool of the same name is found there first.
    std::unique_ptr<AgentTeamPageModel> makePage()
    {
        const auto probe = std::make_shared<settings_app::AgentCliProbe>(testing::bareTeamLauncher(bench.tools + QStringLiteral(":/usr/bin:/bin")));
        AgentTeamPageInputs inputs{
            .controller = controller.get(),
            .rootPath = bench.repository,
            .settings = settings,
            .checkTool = [probe](AgentLaunchProfile profile) -> QCoro::Task<void> { co_await probe->check(std::move(profile)); },
            .confirmTrust = [this](QString path, QSet<CodingAgent> tools) -> QCoro::Task<std::optional<core::WorkspaceTrust>> {
                // Recorded before the answer is given, so even a cancelled question leaves an
                // entry to check.
                asked.append({path, tools});
                co_return trustAnswer;
            },
        };
        return std::make_unique<AgentTeamPageModel>(std::move(inputs));
    }
    // Returns only once the save has finished, so a test may read the page's new state on the next
    // line.
    void save(AgentLaunchProfile profile, bool makeDefault = false) { runTask(settings->save(std::move(profile), makeDefault)); }
    static void fill(AgentTeamPageModel& page, int number, const QString& prompt)
    {
        page.setTitle(number, QStringLiteral("작업 %1").arg(number));
        page.setPrompt(number, prompt);
    }
    static QList<int> numbers(const AgentTeamPageModel& page)
    {
        QList<int> made;
        for (const TeamDraft& draft : page.drafts())
            made.append(draft.number);
        return made;
    }
    static QVariantMap draftRow(const AgentTeamPageModel& page, int position) { return page.draftRows().at(position).toMap(); }

    // The settings store keeps a plain pointer to this, so it is declared first and destroyed
    // after the fixture's own reference to the store.
    core::testing::InMemoryPreferencesStore preferences;
    std::shared_ptr<settings_app::AgentSettingsStore> settings;
    // Without a value the question counts as cancelled. The untrusted value is a real answer, and
    // the start goes on with it.
    std::optional<core::WorkspaceTrust> trustAnswer = core::WorkspaceTrust::trusted;
    QList<std::pair<QString, QSet<CodingAgent>>> asked;
};

TEST_F(AgentTeamPageModelTest, DraftsAreNumberedOnceAndLimitedToOneToEight)
{
    auto page = makePage();
    EXPECT_EQ(numbers(*page), QList<int>{0});
    EXPECT_FALSE(page->canRemove());

    page->addDraft();
    page->addDraft();
    // Number 2 is the highest at this point and is still not given out again: the next draft gets
    // 3.
    page->removeDraft(2);
    page->addDraft();
    EXPECT_EQ(numbers(*page), (QList<int>{0, 1, 3}));
    // The heading counts positions from one and not draft numbers: the draft at position 2 reads
    // 3, which here happens to equal its number.
    EXPECT_EQ(draftRow(*page, 2).value(QStringLiteral("heading")).toString(), u"작업 3");
    EXPECT_EQ(page->draftsTag(), u"3/8 작업");
    EXPECT_TRUE(page->canRemove());

    // Five more drafts take the numbers 4 to 8, so the eighth draft is number 8 although 2 is
    // missing from the list.
    while (page->drafts().size() < AgentTeamPageModel::maxDrafts)
        page->addDraft();
    EXPECT_FALSE(page->canAdd());
    // At the limit the call is ignored, and the size and last number below stay the same.
    page->addDraft();
    EXPECT_EQ(page->drafts().size(), 8);
    EXPECT_EQ(page->drafts().last().number, 8);
}

TEST_F(AgentTeamPageModelTest, TheFirstLoadMovesDraftsOffAHiddenDefaultAndLaterLoadsOnlyNewDrafts)
{
    save({.agent = CodingAgent::codex}, true);
    // Replaces the codex profile with a hidden one without naming another default, which leaves
    // the default pointing at a tool that is not shown.
    save({.agent = CodingAgent::codex, .enabled = false});
    auto page = makePage();
    page->addDraft();
    EXPECT_EQ(page->defaultAgent(), CodingAgent::claude);
    for (const TeamDraft& draft : page->drafts())
        EXPECT_EQ(draft.provider, CodingAgent::claude);

    // A later save elsewhere: the opencode default reaches new drafts only.
    save({.agent = CodingAgent::opencode}, true);
    // The page follows the store by itself; nothing here asks it to reload.
    EXPECT_EQ(page->defaultAgent(), CodingAgent::opencode);
    page->addDraft();
    EXPECT_EQ(page->drafts().at(0).provider, CodingAgent::claude);
    EXPECT_EQ(page->drafts().at(1).provider, CodingAgent::claude);
    EXPECT_EQ(page->drafts().at(2).provider, CodingAgent::opencode);
    EXPECT_EQ(page->shownTools(), (QList<CodingAgent>{CodingAgent::claude, CodingAgent::opencode}));
}

TEST_F(AgentTeamPageModelTest, ADraftWhoseToolWasHiddenShowsNoCheckAndCannotStart)
{
    auto page = makePage();
    // Chosen by hand and hidden only afterwards: the draft keeps its tool, unlike at the first
    // load, where drafts move to a shown one.
    page->setProvider(0, QStringLiteral("claude"));
    // The fields are filled so that the start is stopped by the hidden tool and not by the blank
    // check.
    fill(*page, 0, QStringLiteral("scenario: exit 0"));
    save({.agent = CodingAgent::claude, .enabled = false});

    for (const QVariant& tool : draftRow(*page, 0).value(QStringLiteral("tools")).toList())
        EXPECT_FALSE(tool.toMap().value(QStringLiteral("selected")).toBool()) << tool.toMap().value(QStringLiteral("name")).toString().toStdString();
    runTask(page->startRun());
    EXPECT_EQ(page->errorText(), u"팀 실행을 시작하지 못했습니다. Claude Code가 설정에서 숨겨져 있어요. 다른 에이전트를 선택해 주세요.");
    EXPECT_TRUE(controller->runs().isEmpty());
    EXPECT_FALSE(page->starting());
}

TEST_F(AgentTeamPageModelTest, AStartStopsAtBlankFieldsAFailingToolCheckAndACancelledTrustQuestion)
{
    auto page = makePage();
    runTask(page->startRun());
    EXPECT_EQ(page->errorText(), AgentTeamPageModel::blankDraft);

    // A script that ends with code 2 at once; the same 2 has to appear in the page's message.
    const QString broken = toolchain::testing::writeStandIn(dir.path() + QStringLiteral("/broken/claude"), "exit 2\n");
    save({.agent = CodingAgent::claude, .executable = broken}, true);
    page->setProvider(0, QStringLiteral("claude"));
    fill(*page, 0, QStringLiteral("scenario: exit 0"));
    runTask(page->startRun());
    EXPECT_EQ(page->errorText(), u"팀 실행을 시작하지 못했습니다. CLI 확인 실패 (종료 코드 2)");
    // The tool check comes before the trust question, so a broken tool never gets as far as asking
    // the user.
    EXPECT_TRUE(asked.isEmpty());

    // A profile without an executable replaces the broken path, so the tool is looked up through
    // the launcher again and the check passes.
    save({.agent = CodingAgent::claude});
    trustAnswer = std::nullopt;
    runTask(page->startRun());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().first, bench.repository);
    EXPECT_EQ(asked.first().second, QSet<CodingAgent>{CodingAgent::claude});
    // A cancelled question is not an error, and the message left by the failed check before it is
    // cleared as well.
    EXPECT_EQ(page->errorText(), QString());
    EXPECT_EQ(page->noticeText(), QString());
    EXPECT_FALSE(page->starting());
    EXPECT_TRUE(page->startEnabled());
    EXPECT_TRUE(controller->runs().isEmpty());
}

TEST_F(AgentTeamPageModelTest, ARestrictedStartRunsInteractiveTasksAndTheButtonWaitsForThemToEnd)
{
    save({.agent = CodingAgent::claude, .model = QStringLiteral("opus")}, true);
    auto page = makePage();
    EXPECT_EQ(draftRow(*page, 0).value(QStringLiteral("modelLine")).toString(), u"opus · 코드 수정");
    page->setBuildNetwork(0, true);
    // Carries no scenario line, so the tool stays open until the test types into it. That keeps
    // the run active while the button is checked.
    fill(*page, 0, QStringLiteral("기다려"));
    trustAnswer = core::WorkspaceTrust::untrusted;
    EXPECT_TRUE(page->startEnabled());
    runTask(page->startRun());
    EXPECT_EQ(page->errorText(), QString());
    // An untrusted folder does not stop the start; the run is made and the page shows a notice
    // instead of an error.
    EXPECT_EQ(page->noticeText(), AgentTeamPageModel::restrictedNotice);
    ASSERT_EQ(controller->runs().size(), 1);
    // A copy of the snapshot, so the reference to its spec below stays valid while the
    // controller's runs change.
    const TeamRunSnapshot run = controller->runs().first();
    const TeamTaskSpec& spec = run.tasks.first().spec;
    EXPECT_TRUE(spec.interactive);
    EXPECT_TRUE(spec.allowBuildNetwork);
    EXPECT_EQ(spec.title, u"작업 0");
    // The whole profile travels with the task, so the model chosen in the settings reaches the
    // launch.
    EXPECT_EQ(spec.launchProfile, (AgentLaunchProfile{.agent = CodingAgent::claude, .model = QStringLiteral("opus")}));
    EXPECT_EQ(run.maxConcurrent, 2);
    // The drafts stay as they were.
    EXPECT_EQ(page->drafts().first().prompt, u"기다려");

    EXPECT_FALSE(page->startEnabled());
    // Typing this ends the tool, its task moves to review, and with no task running the button
    // comes back.
    typeInto(run.id, QStringLiteral("task-1"), QStringLiteral("exit 0"));
    waitForStatus(run.id, QStringLiteral("task-1"), TeamTaskStatus::review);
    EXPECT_TRUE(pumpUntil([&] { return page->startEnabled(); }, std::chrono::seconds(10)));
    const QVariantMap card = page->runRows().first().toMap().value(QStringLiteral("tasks")).toList().first().toMap();
    EXPECT_EQ(card.value(QStringLiteral("terminalLabel")).toString(), u"TUI 열기");
    EXPECT_TRUE(card.value(QStringLiteral("inReview")).toBool());
}

TEST_F(AgentTeamPageModelTest, AFailedCancelIsReportedOnThePage)
{
    auto page = makePage();
    runTask(page->cancelWith([]() -> QCoro::Task<void> {
        // The co_return after the throw makes this lambda a coroutine. Without it the error would
        // leave the call itself, before cancelWith had a task to await.
        throw StateError(QStringLiteral("작업을 찾을 수 없습니다."));
        co_return;
    }()));
    EXPECT_EQ(page->errorText(), u"취소하지 못했습니다. 작업을 찾을 수 없습니다.");
}

TEST_F(AgentTeamPageModelTest, ProfilesThatCannotBeReadKeepTheStartButtonOff)
{
    // Written straight into the preferences, past the settings store, and before the page exists,
    // so its first load meets the broken text.
    preferences.values.insert(settings_app::AgentSettingsStore::profileKey(CodingAgent::codex), QStringLiteral("not json"));
    auto page = makePage();
    // Only the lead-in is compared, because what follows depends on the parser's own message.
    EXPECT_TRUE(page->errorText().startsWith(u"에이전트 설정을 불러오지 못했어요. "));
    EXPECT_FALSE(page->profilesLoaded());
    EXPECT_FALSE(page->startEnabled());
}

} // namespace
} // namespace varnel::agent_team_app
