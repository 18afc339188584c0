// The agents section's controller over in-memory preferences with a probe, an opener and a clipboard
// of the test's: loading and retry, the overview list and its badges, and each card action.

#include "settings_app/agents/agent_settings_section.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using varnel::testing::pumpUntil;

// Builds the section over the fields below. Fill the preferences first, then call open(), which
// waits for the first load; after that a test acts on cards and calls settle() before reading
// their status.
class AgentSettingsSectionTest : public ::testing::Test {
protected:
    core::testing::InMemoryPreferencesStore preferences;
    QStringList copied;
    QList<QUrl> opened;
    // What the opener reports back; false stands for a browser that did not open.
    bool openAnswer = true;
    // While set, each check waits for the test to complete its answer.
    bool holdProbe = false;
    // One entry per held check, in call order. Completing or failing an entry ends the check that
    // waits on it.
    QList<Completer<QString>> heldProbes;
    QList<AgentLaunchProfile> probedProfiles;
    // Declared last so that it is destroyed first, while the preferences it points to and the
    // lists its callbacks append to still exist.
    std::unique_ptr<AgentSettingsSection> section;

    // Creates the section and waits for its load to end, in success or in failure. A failed ASSERT
    // only returns from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    void open(bool overview)
    {
        AgentSettingsSectionInputs inputs;
        inputs.preferences = &preferences;
        inputs.overview = overview;
        inputs.copyText = [this](const QString& text) { copied << text; };
        inputs.opener = [this](QUrl url) -> QCoro::Task<bool> {
            opened << url;
            co_return openAnswer;
        };
        // Not a coroutine itself: it records the profile at once and returns a task made
        // elsewhere, so nothing waits inside this lambda. Unheld, the answer is the command
        // followed by " 1.0", for example "/opt/other-codex 1.0", which shows which executable was
        // probed.
        inputs.probe = [this](AgentLaunchProfile profile) -> QCoro::Task<QString> {
            probedProfiles << profile;
            if (!holdProbe)
                return answer(profile.command() + QStringLiteral(" 1.0"));
            heldProbes << Completer<QString>();
            return heldProbes.last().future();
        };
        section = std::make_unique<AgentSettingsSection>(std::move(inputs));
        // The load does not finish inside the constructor, so the loading state can be seen before
        // the event loop turns.
        ASSERT_EQ(section->state(), QStringLiteral("loading"));
        ASSERT_TRUE(pumpUntil([this] { return section->state() != u"loading"; }));
    }
    // Takes the text by value, so the coroutine frame owns it after the caller's string is gone.
    static QCoro::Task<QString> answer(QString text) { co_return text; }

    AgentCard* card(CodingAgent agent) const { return section->card(agent); }
    // Waits until the card's actions are done and the section has read its data again.
    void settle(AgentCard* card)
    {
        ASSERT_TRUE(pumpUntil([card] { return !card->busy(); }));
        // The card can be free before the section has read its data again; one more pass lets
        // queued work run.
        QCoreApplication::processEvents();
    }
    // An unknown key gives an empty map, so a missing row shows up as an empty status in the
    // comparison.
    QVariantMap row(const QString& key) const
    {
        for (const QVariant& row : section->rows())
            if (row.toMap().value(QStringLiteral("key")).toString() == key)
                return row.toMap();
        return {};
    }
};

TEST_F(AgentSettingsSectionTest, ThePlainLookShowsEveryToolsCardWithItsSavedProfile)
{
    // The stored JSON leaves out "enabled", which then keeps its default. The key ends in the
    // tool's name, so each tool is stored apart from the others.
    preferences.values.insert(QStringLiteral("varnel.agents.profiles.v1.claude"),
                              QStringLiteral(R"({"executable":"/opt/claude","model":"opus","planOnly":true})"));
    preferences.values.insert(QStringLiteral("varnel.agents.default"), QStringLiteral("claude"));
    ASSERT_NO_FATAL_FAILURE(open(false));
    EXPECT_EQ(section->title(), QStringLiteral("코딩 에이전트"));
    QStringList keys;
    for (QObject* shown : section->cards())
        keys << qobject_cast<AgentCard*>(shown)->key();
    // The cards follow the enum's order, unlike the overview, which lists claude before codex.
    EXPECT_EQ(keys, (QStringList{"agents.card.codex", "agents.card.claude", "agents.card.opencode"}));
    EXPECT_FALSE(section->showList());
    EXPECT_FALSE(section->showOpenCodeButton());
    AgentCard* claude = card(CodingAgent::claude);
    EXPECT_TRUE(claude->isDefault());
    EXPECT_TRUE(claude->makeDefault());
    EXPECT_FALSE(card(CodingAgent::codex)->makeDefault());
    EXPECT_EQ(claude->executable(), QStringLiteral("/opt/claude"));
    // Plan-only replaces the permission-skipping flag with "--permission-mode plan", and the
    // bracketed text stands where the prompt would go.
    EXPECT_EQ(claude->terminalPreview(), QStringLiteral(R"(/opt/claude --permission-mode plan --model opus -- "[작업 지시]")"));
    claude->setPlanOnly(false);
    // An empty model drops the whole "--model" pair and does not leave an option without a value.
    claude->setModel(QString());
    EXPECT_EQ(claude->terminalPreview(), QStringLiteral(R"(/opt/claude --dangerously-skip-permissions -- "[작업 지시]")"))
            << "the preview follows what is typed and switched";
    EXPECT_EQ(card(CodingAgent::opencode)->executablePlaceholder(), QStringLiteral("opencode (PATH에서 찾기)"));
    EXPECT_EQ(card(CodingAgent::opencode)->modelPlaceholder(), QStringLiteral("provider/model · 비우면 CLI 기본값"));
}

TEST_F(AgentSettingsSectionTest, AHiddenToolCannotBeMadeDefaultAndSavesWithoutMovingTheDefault)
{
    preferences.values.insert(QStringLiteral("varnel.agents.default"), QStringLiteral("claude"));
    ASSERT_NO_FATAL_FAILURE(open(false));
    AgentCard* codex = card(CodingAgent::codex);
    codex->toggleEnabled();
    // The order matters: codex was hidden just above, so this toggle is ignored.
    codex->toggleMakeDefault();
    EXPECT_FALSE(codex->makeDefault()) << "a hidden tool's default switch does nothing";

    AgentCard* claude = card(CodingAgent::claude);
    ASSERT_TRUE(claude->makeDefault());
    // Here the tool is already the default when it is hidden, so its default switch was on
    // beforehand.
    claude->toggleEnabled();
    claude->save();
    ASSERT_NO_FATAL_FAILURE(settle(claude));
    EXPECT_EQ(claude->status(), QStringLiteral("저장했어요. 새 작업부터 적용돼요."));
    // Hiding the default tool neither clears the stored default nor passes it to another tool.
    EXPECT_EQ(preferences.getString(QStringLiteral("varnel.agents.default")), QStringLiteral("claude"));
    // Reads through a new store over the same preferences, so this checks what was written and not
    // what the card remembers.
    EXPECT_FALSE(AgentSettingsStore(&preferences).load().value(CodingAgent::claude).enabled);
}

TEST_F(AgentSettingsSectionTest, AVersionCountsAsInstalledOnlyForTheSavedCommand)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    EXPECT_EQ(row("agents.summary.codex").value("status").toString(), QStringLiteral("확인 전"));
    // With no default stored, codex is the default, which is why its subtitle alone starts with
    // the default mark.
    EXPECT_EQ(row("agents.summary.codex").value("subtitle").toString(), QStringLiteral("기본 · 설치·로그인 확인 필요"));
    EXPECT_EQ(row("agents.summary.claude").value("subtitle").toString(), QStringLiteral("설치·로그인 확인 필요"));
    section->open(QStringLiteral("codex"));
    EXPECT_EQ(section->title(), QStringLiteral("Codex"));
    AgentCard* codex = card(CodingAgent::codex);
    ASSERT_NE(codex, nullptr);
    // Typed but not saved. The check probes the typed command, while the overview speaks for the
    // saved one.
    codex->setExecutable(QStringLiteral("/opt/other-codex"));
    codex->check();
    ASSERT_NO_FATAL_FAILURE(settle(codex));
    EXPECT_EQ(codex->status(), QStringLiteral("/opt/other-codex 1.0 · 설치 확인됨 (로그인 상태는 별도 확인)"));
    EXPECT_EQ(probedProfiles.last().executable, QStringLiteral("/opt/other-codex"));
    section->back();
    EXPECT_EQ(row("agents.summary.codex").value("status").toString(), QStringLiteral("확인 전")) << "not the saved executable";

    section->open(QStringLiteral("codex"));
    codex = card(CodingAgent::codex);
    // The earlier path was checked but never saved, so it is entered again, this time to be stored
    // before the next check.
    codex->setExecutable(QStringLiteral("/opt/other-codex"));
    codex->save();
    ASSERT_NO_FATAL_FAILURE(settle(codex));
    ASSERT_TRUE(pumpUntil([&] { return section->probedVersion(CodingAgent::codex) == std::nullopt && card(CodingAgent::codex); }));
    codex->check();
    ASSERT_NO_FATAL_FAILURE(settle(codex));
    // Now the probed command equals the saved one, so the version is recorded and the row turns to
    // installed.
    EXPECT_EQ(section->probedVersion(CodingAgent::codex), QStringLiteral("/opt/other-codex 1.0"));
    EXPECT_EQ(row("agents.summary.codex").value("status").toString(), QStringLiteral("설치됨"));
    EXPECT_EQ(row("agents.summary.codex").value("subtitle").toString(), QStringLiteral("기본 · 로그인 상태는 별도 확인"));

    // Nothing was edited since the last save, yet saving still forgets the version. The tool has
    // to be checked again to count as installed.
    codex->save();
    ASSERT_NO_FATAL_FAILURE(settle(codex));
    EXPECT_EQ(section->probedVersion(CodingAgent::codex), std::nullopt) << "a save drops the tool's recorded version";
}

TEST_F(AgentSettingsSectionTest, TheOverviewListsTheToolsAndTheUnavailableOnesOpenOnlyTheirNotice)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    QStringList rows;
    for (const QVariant& row : section->rows())
        rows << row.toMap().value("key").toString() + u'|' + row.toMap().value("status").toString();
    // OpenCode has no row here; it is reached through its own button. The unavailable tools use
    // their display names in the keys, spaces included.
    EXPECT_EQ(rows, (QStringList{"agents.summary.claude|확인 전", "agents.summary.codex|확인 전", "agents.summary.Gemini CLI|사용 불가",
                                 "agents.summary.Copilot CLI|사용 불가"}));
    EXPECT_EQ(section->title(), QStringLiteral("에이전트"));
    EXPECT_TRUE(section->showList());
    EXPECT_TRUE(section->showOpenCodeButton());
    EXPECT_FALSE(section->showBack());
    EXPECT_TRUE(section->cards().isEmpty());

    // An unavailable tool is opened by its display name and shows a notice in place of a card, so
    // there is nothing to edit or save.
    section->openUnavailable(QStringLiteral("Gemini CLI"));
    EXPECT_EQ(section->title(), QStringLiteral("Gemini CLI"));
    EXPECT_TRUE(section->showBack());
    EXPECT_TRUE(section->showAlert());
    EXPECT_EQ(section->alertTitle(), QStringLiteral("Gemini CLI는 아직 사용할 수 없어요"));
    EXPECT_FALSE(section->showList());
    EXPECT_FALSE(section->showOpenCodeButton());
    EXPECT_TRUE(section->cards().isEmpty());

    section->back();
    EXPECT_TRUE(section->showList());
    section->open(QStringLiteral("opencode"));
    // Opening one tool narrows the cards to that tool alone.
    ASSERT_EQ(section->cards().size(), 1);
    EXPECT_EQ(qobject_cast<AgentCard*>(section->cards().first())->tool(), QStringLiteral("opencode"));
    EXPECT_FALSE(section->showAlert());
}

TEST_F(AgentSettingsSectionTest, TheSignInCommandCopiesWhileACheckRunsAndBusyEndsWithTheCheck)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    // Read at the moment a check starts, so it has to be set before check().
    holdProbe = true;
    AgentCard* claude = card(CodingAgent::claude);
    claude->check();
    ASSERT_TRUE(pumpUntil([this] { return heldProbes.size() == 1; }));
    EXPECT_TRUE(claude->busy());
    // Ignored, because the card is busy with the check. The missing profile key further down is
    // the proof.
    claude->save();
    EXPECT_EQ(heldProbes.size(), 1);
    // Copying is allowed while busy. Its message takes over the status for now, and the result of
    // the check replaces it when that ends.
    claude->copyLoginCommand();
    EXPECT_EQ(copied, QStringList{"claude auth login"});
    QCoreApplication::processEvents();
    EXPECT_EQ(claude->status(), QStringLiteral("로그인 명령을 복사했어요. 터미널에서 실행해 주세요."));
    EXPECT_TRUE(claude->busy()) << "the check still runs";
    EXPECT_FALSE(preferences.containsKey(AgentSettingsStore::profileKey(CodingAgent::claude))) << "no save while busy";

    heldProbes.first().complete(QStringLiteral("claude 2.0"));
    ASSERT_NO_FATAL_FAILURE(settle(claude));
    EXPECT_EQ(claude->status(), QStringLiteral("claude 2.0 · 설치 확인됨 (로그인 상태는 별도 확인)"));
    // Emptied so that the next wait for size 1 sees the second check and not the entry left from
    // the first.
    heldProbes.clear();
    claude->check();
    ASSERT_TRUE(pumpUntil([this] { return heldProbes.size() == 1; }));
    // The error's text gets the "Bad state: " prefix, and the card puts its own failure wording in
    // front of that.
    heldProbes.first().fail(std::make_exception_ptr(StateError(QStringLiteral("CLI 확인 실패 (종료 코드 2)"))));
    ASSERT_NO_FATAL_FAILURE(settle(claude));
    EXPECT_EQ(claude->status(), QStringLiteral("완료하지 못했어요. Bad state: CLI 확인 실패 (종료 코드 2)"));
}

TEST_F(AgentSettingsSectionTest, ASaveThatMakesAToolDefaultMovesEveryCardsDefault)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    AgentCard* codex = card(CodingAgent::codex);
    AgentCard* opencode = card(CodingAgent::opencode);
    ASSERT_TRUE(codex->makeDefault());
    // Only flips the switch on this card; the default moves when the save is stored and the
    // section reads its data again.
    opencode->toggleMakeDefault();
    opencode->save();
    ASSERT_NO_FATAL_FAILURE(settle(opencode));
    // Polled, because the new default reaches the cards through the reload that follows the save.
    ASSERT_TRUE(pumpUntil([&] { return opencode->isDefault(); }));
    EXPECT_EQ(card(CodingAgent::opencode), opencode) << "a card keeps its state across the reload";
    EXPECT_TRUE(opencode->makeDefault());
    EXPECT_FALSE(codex->isDefault());
    // Its switch was on at the start, so a card that kept its own switch state across the reload
    // would still claim the default.
    EXPECT_FALSE(codex->makeDefault()) << "reset to its new isDefault";
    EXPECT_FALSE(card(CodingAgent::claude)->makeDefault());
}

TEST_F(AgentSettingsSectionTest, FailedActionsShowTheFailuresTextAndLeaveTheCardFree)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    AgentCard* codex = card(CodingAgent::codex);
    // Trimming would have removed this newline, so the refusal shows that the save validates the
    // text as typed.
    codex->setModel(QStringLiteral("gpt\n"));
    codex->save();
    ASSERT_NO_FATAL_FAILURE(settle(codex));
    EXPECT_EQ(codex->status(), QStringLiteral("완료하지 못했어요. Invalid argument (profile): 실행 경로와 모델은 한 줄로 입력해 주세요."));
    // The refusal comes before the first write, so neither a profile nor a default is stored.
    EXPECT_TRUE(preferences.allKeys().isEmpty());

    const struct {
        bool answer;
        const char* status;
    } guides[] = {{false, "완료하지 못했어요. Bad state: 브라우저에서 https://github.com/openai/codex 을 열어 주세요."},
                  {true, "공식 설치 안내를 열었어요."}};
    // The refused opening comes first, so the success message also has to replace a failure left
    // in the status.
    for (const auto& c : guides) {
        openAnswer = c.answer;
        codex->openInstallGuide();
        ASSERT_NO_FATAL_FAILURE(settle(codex));
        EXPECT_EQ(codex->status(), QString::fromUtf8(c.status));
    }
    EXPECT_EQ(opened.last(), QUrl(QStringLiteral("https://github.com/openai/codex")));

    preferences.refuseWrites = true;
    // The model is valid now, so this failure can only come from the refused write and not from
    // the one-line rule.
    codex->setModel(QStringLiteral("gpt"));
    codex->save();
    ASSERT_NO_FATAL_FAILURE(settle(codex));
    EXPECT_EQ(codex->status(), QStringLiteral("완료하지 못했어요. Bad state: 에이전트 설정을 저장하지 못했습니다."));
}

TEST_F(AgentSettingsSectionTest, AFailedLoadOffersARetryThatReadsAgain)
{
    // A string where a boolean belongs makes the profile reader throw. One broken profile fails
    // the whole load, so the other tools' cards are missing as well.
    preferences.values.insert(QStringLiteral("varnel.agents.profiles.v1.codex"), QStringLiteral(R"({"enabled":"yes"})"));
    ASSERT_NO_FATAL_FAILURE(open(false));
    EXPECT_EQ(section->state(), QStringLiteral("failed"));
    EXPECT_TRUE(section->cards().isEmpty());
    section->reload();
    QCoreApplication::processEvents();
    EXPECT_EQ(section->state(), QStringLiteral("failed")) << "read again, still broken";

    // Without the broken entry the tool falls back to its defaults, so the same section recovers
    // through reload() and shows all three cards.
    preferences.values.remove(QStringLiteral("varnel.agents.profiles.v1.codex"));
    section->reload();
    ASSERT_TRUE(pumpUntil([this] { return section->state() == u"loaded"; }));
    EXPECT_EQ(section->cards().size(), 3);
}

TEST_F(AgentSettingsSectionTest, AnActionThatEndsAfterTheSectionWentTouchesNothing)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    holdProbe = true;
    card(CodingAgent::codex)->check();
    ASSERT_TRUE(pumpUntil([this] { return heldProbes.size() == 1; }));
    // Destroys the section and its cards while the check is still waiting. The completer belongs
    // to the fixture, so it can be completed afterwards.
    section.reset();
    heldProbes.first().complete(QStringLiteral("codex 1.0"));
    // Resumes whatever was waiting on the probe. Reaching the end without touching the destroyed
    // card is the whole expectation.
    QCoreApplication::processEvents();
    SUCCEED();
}

} // namespace
} // namespace varnel::settings_app
