// The agents' stored profiles and default over in-memory preferences, one that refuses some keys,
// and the command lines shown for a profile.

#include "settings_app/agents/agent_settings_store.h"

#include "base/failure_kinds.h"
#include "base/testing/run_task.h"
#include "core/domain/launch_posture.h"
#include "core/domain/restricted_launch_refused.h"
#include "core/testing/in_memory_preferences_store.h"

#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using varnel::testing::runTask;

// Preferences that do not confirm writes of the keys in `refused`.
class RefusingPreferences final : public core::PreferencesStore {
public:
    // Reads go straight to `inner`, so a test sees just what was really written, even after a
    // refused write.
    std::optional<core::PreferenceValue> value(const QString& key) const override { return inner.value(key); }
    QStringList allKeys() const override { return inner.allKeys(); }
    QCoro::Task<bool> setValue(QString key, core::PreferenceValue value) override
    {
        // A refused key answers false before `inner` is touched: no exception is raised, and
        // whatever was stored under the key stays as it was.
        if (refused.contains(key))
            co_return false;
        co_return co_await inner.setValue(std::move(key), std::move(value));
    }
    // Hands on the inner task without awaiting it here. `refused` has no say in removals, it
    // applies to setValue() alone.
    QCoro::Task<bool> remove(QString key) override { return inner.remove(std::move(key)); }
    QCoro::Task<void> reload() override { co_return; }

    // Public so that tests can insert raw values, past save() with its trimming and past
    // `refused`.
    core::testing::InMemoryPreferencesStore inner;
    QSet<QString> refused;
};

// The store works on `preferences` through a pointer, so `preferences` is declared first: it is
// built before the store and destroyed after it.
class AgentSettingsStoreTest : public ::testing::Test {
protected:
    RefusingPreferences preferences;
    AgentSettingsStore store{&preferences};

    std::optional<QString> stored(const QString& key) const { return preferences.getString(key); }
    // The revision is static and shared by all stores in the process, so tests that ran earlier
    // may have raised it. Compare it with a value taken at the start of the test, not with a fixed
    // number.
    int revision() const { return AgentSettingsStore::revision().value(); }
};

TEST_F(AgentSettingsStoreTest, NothingStoredGivesTheThreeDefaultProfilesAndCodex)
{
    const AgentProfiles profiles = store.load();
    // Compares the order as well as the members, so codex has to come first.
    ASSERT_EQ(profiles.keys(), (QList<CodingAgent>{CodingAgent::codex, CodingAgent::claude, CodingAgent::opencode}));
    // A default profile equals one built from its agent alone; a new field with a different
    // default in load() would show up here.
    for (const CodingAgent agent : profiles.keys())
        EXPECT_EQ(profiles.value(agent), AgentLaunchProfile{.agent = agent}) << enumName(agent).toStdString();
    EXPECT_EQ(store.defaultAgent(), CodingAgent::codex);
    // The key is spelled out because a changed prefix or tool name would leave profiles already
    // saved under the old key unread.
    EXPECT_EQ(AgentSettingsStore::profileKey(CodingAgent::codex), QStringLiteral("varnel.agents.profiles.v1.codex"));
}

TEST_F(AgentSettingsStoreTest, StoredValuesAreReadAsStoredAndTheCommandTrimsThem)
{
    // Inserted directly, since save() would trim the path and there would be no outer spaces left
    // to read.
    preferences.inner.values.insert(QStringLiteral("varnel.agents.profiles.v1.claude"),
                                    QStringLiteral(R"({"executable":"  /opt/claude  ","model":null,"enabled":false,"planOnly":true})"));
    preferences.inner.values.insert(QStringLiteral("varnel.agents.profiles.v1.opencode"), QStringLiteral(R"({"executable":"   "})"));
    const AgentProfiles profiles = store.load();
    // load() keeps the text as stored and command() trims on use: "  /opt/claude  " stays whole in
    // the field but runs as "/opt/claude".
    EXPECT_EQ(profiles.value(CodingAgent::claude).executable, QStringLiteral("  /opt/claude  "));
    EXPECT_EQ(profiles.value(CodingAgent::claude).command(), QStringLiteral("/opt/claude"));
    EXPECT_FALSE(profiles.value(CodingAgent::claude).enabled);
    EXPECT_TRUE(profiles.value(CodingAgent::claude).planOnly);
    // Three spaces trim to nothing, and command() then falls back to the tool's own name.
    EXPECT_EQ(profiles.value(CodingAgent::opencode).command(), QStringLiteral("opencode")) << "an executable of spaces";
}

TEST_F(AgentSettingsStoreTest, StoredDataThatIsNotAProfileFailsTheWholeLoad)
{
    // Covers fields of the wrong type, JSON that is not an object, and text that is not JSON.
    const char* broken[] = {R"({"enabled":"yes"})", R"({"model":3})", "[1]", "not json", R"("text")"};
    for (const char* text : broken) {
        // Replaces the same opencode entry in each round. Codex and claude have nothing stored and
        // would load as defaults, so the exception shows that one bad entry stops the whole load
        // and does not just drop out of it.
        preferences.inner.values.insert(QStringLiteral("varnel.agents.profiles.v1.opencode"), QString::fromUtf8(text));
        EXPECT_THROW(store.load(), FormatError) << text;
    }
    preferences.inner.values.insert(QStringLiteral("varnel.agents.profiles.v1.opencode"), qint64(1));
    EXPECT_THROW(store.load(), FormatError) << "a stored value that is not text";
}

// An unknown name is still text and gives codex, while a value of another type throws. Names are
// matched by case: "claude" is found, "Claude" is not.
TEST_F(AgentSettingsStoreTest, TheDefaultFallsBackToCodexForAnUnknownNameAndRefusesANonText)
{
    const struct {
        core::PreferenceValue stored;
        // An empty `expected` stands for a FormatError.
        std::optional<CodingAgent> expected;
    } cases[] = {{QStringLiteral("claude"), CodingAgent::claude},
                 {QStringLiteral("opencode"), CodingAgent::opencode},
                 {QStringLiteral("gemini"), CodingAgent::codex},
                 {QStringLiteral("Claude"), CodingAgent::codex},
                 {QString(), CodingAgent::codex},
                 {true, std::nullopt}};
    for (const auto& c : cases) {
        preferences.inner.values.insert(AgentSettingsStore::defaultKey(), c.stored);
        if (c.expected)
            EXPECT_EQ(store.defaultAgent(), *c.expected);
        else
            EXPECT_THROW(store.defaultAgent(), FormatError);
    }
}

TEST_F(AgentSettingsStoreTest, ASaveWritesTheTrimmedProfileAndTheDefaultAndRaisesTheRevisionOnce)
{
    // Taken before the save, as the counter is shared across tests.
    const int before = revision();
    int told = 0;
    // The lambda holds `told` by reference while the revision object outlives this test, so the
    // connection has to be cut before `told` goes out of scope.
    const QMetaObject::Connection counting =
            QObject::connect(&AgentSettingsStore::revision(), &AgentSettingsRevision::changed, [&told] { ++told; });
    // The newline at the end of the executable is trimmed off and accepted here. A line break at
    // the end of the model is not: see the refusal test below.
    runTask(store.save({.agent = CodingAgent::claude, .executable = QStringLiteral(" /opt/claude\n"), .model = QStringLiteral(" opus ")}, true));
    // Compared as text, so the order of the fields and the compact form count too.
    EXPECT_EQ(stored(QStringLiteral("varnel.agents.profiles.v1.claude")),
              QStringLiteral(R"({"executable":"/opt/claude","model":"opus","enabled":true,"planOnly":false})"));
    EXPECT_EQ(stored(QStringLiteral("varnel.agents.default")), QStringLiteral("claude"));
    // Two keys are written, the profile and the default, yet listeners hear of one change.
    EXPECT_EQ(revision(), before + 1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(store.load().value(CodingAgent::claude).command(), QStringLiteral("/opt/claude"));
    QObject::disconnect(counting);
}

// The first row asks for the default but hides the tool, so hiding wins over `makeDefault`. The
// other two do not ask for it.
TEST_F(AgentSettingsStoreTest, AHiddenToolOrASaveWithoutMakeDefaultKeepsTheStoredDefault)
{
    // Stored explicitly: with no entry the default would read as codex anyway, and an unwanted
    // write could not be told from the fallback.
    preferences.inner.values.insert(AgentSettingsStore::defaultKey(), QStringLiteral("codex"));
    const struct {
        bool enabled;
        bool makeDefault;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        const int before = revision();
        runTask(store.save({.agent = CodingAgent::opencode, .enabled = c.enabled}, c.makeDefault));
        EXPECT_EQ(stored(AgentSettingsStore::defaultKey()), QStringLiteral("codex")) << c.enabled << c.makeDefault;
        EXPECT_EQ(store.load().value(CodingAgent::opencode).enabled, c.enabled);
        // Writing the profile alone is enough to raise the revision.
        EXPECT_EQ(revision(), before + 1);
    }
}

TEST_F(AgentSettingsStoreTest, ACommandOrModelOfMoreThanOneLineIsRefusedWithNothingWritten)
{
    // A NUL is not white space, so trimming does not remove it even at the end of a path, as in
    // the last row.
    const QString nul(QChar(0));
    const struct {
        QString executable;
        QString model;
    } refused[] = {{{}, QStringLiteral("opus\n")},
                   {{}, QStringLiteral("\ropus")},
                   {{}, QStringLiteral("op") + nul + QStringLiteral("us")},
                   {QStringLiteral("/opt/co\ndex"), {}},
                   {QStringLiteral("/opt/co\rdex"), {}},
                   {QStringLiteral("/opt/co") + nul, {}}};
    for (const auto& c : refused) {
        const int before = revision();
        // Saved with `makeDefault` set, so a check that came too late could leave a profile, a
        // default or both behind.
        const AgentLaunchProfile profile{.agent = CodingAgent::codex, .executable = c.executable, .model = c.model};
        try {
            runTask(store.save(profile, true));
            // Reached only when save() returned normally. It records the failure without throwing,
            // and the loop goes on with the next row.
            ADD_FAILURE() << "accepted " << profile.toString().toStdString();
        } catch (const InvalidArgumentError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Invalid argument (profile): 실행 경로와 모델은 한 줄로 입력해 주세요."));
        }
        // The preferences start empty in this test, so one key of any kind would mean that a write
        // came before the check.
        EXPECT_TRUE(preferences.allKeys().isEmpty()) << "nothing written";
        EXPECT_EQ(revision(), before);
    }
}

// save() writes the profile first and the default second, and each step has its own message. The
// revision rises only after both are confirmed.
TEST_F(AgentSettingsStoreTest, AnUnconfirmedWriteFailsWithItsStateAndLeavesTheRevision)
{
    const int before = revision();
    preferences.refused = {AgentSettingsStore::profileKey(CodingAgent::codex)};
    EXPECT_EQ(varnel::testing::expectFailure<StateError>(store.save({.agent = CodingAgent::codex}, true)).text(),
              QStringLiteral("Bad state: 에이전트 설정을 저장하지 못했습니다."));
    // With the profile refused, the default is not tried either; otherwise its key would be here.
    EXPECT_TRUE(preferences.allKeys().isEmpty());

    // Replaces the set, so profiles are accepted again and the second write is the one that fails.
    preferences.refused = {AgentSettingsStore::defaultKey()};
    EXPECT_EQ(varnel::testing::expectFailure<StateError>(store.save({.agent = CodingAgent::claude, .model = QStringLiteral("m")}, true)).text(),
              QStringLiteral("Bad state: 기본 에이전트를 저장하지 못했습니다."));
    // Nothing is rolled back: the new claude profile is readable although the save failed and no
    // change was announced.
    EXPECT_EQ(store.load().value(CodingAgent::claude).model, QStringLiteral("m")) << "the profile written first stays";
    EXPECT_EQ(revision(), before);
}

TEST(AgentLaunchProfileLines, TheTerminalPreviewAndTheRestrictedRefusal)
{
    // The rows cover a bare tool, a model that is trimmed from "  opus  " to "opus" in plan mode,
    // and a path with a space inside, which is put in quotes after its outer spaces are trimmed.
    const struct {
        AgentLaunchProfile profile;
        const char* preview;
    } cases[] = {
        {{.agent = CodingAgent::codex}, R"(codex --dangerously-bypass-approvals-and-sandbox -- "[작업 지시]")"},
        {{.agent = CodingAgent::claude, .model = QStringLiteral("  opus  "), .planOnly = true},
         R"(claude --permission-mode plan --model opus -- "[작업 지시]")"},
        {{.agent = CodingAgent::opencode, .executable = QStringLiteral(" /opt/my tools/opencode ")},
         R"("/opt/my tools/opencode" --auto --agent build --prompt "[작업 지시]")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.profile.terminalPreview(), QString::fromUtf8(c.preview));

    core::RestrictedLaunch untrusted;
    untrusted.path = QStringLiteral("/repo");
    const core::LaunchPosture restricted = untrusted;
    const AgentLaunchProfile opencode{.agent = CodingAgent::opencode};
    // Opencode gives no arguments at all for a restricted launch. Both ways of building them must
    // throw, as a caller of either could otherwise start the tool unrestricted.
    EXPECT_THROW(opencode.arguments(restricted), core::RestrictedLaunchRefused);
    EXPECT_THROW(opencode.terminalArguments(restricted, QStringLiteral("p"), false), core::RestrictedLaunchRefused);
}

TEST(CodingAgentValues, EachToolCarriesItsSignInCommandAndAWebInstallGuide)
{
    // The commands are not built from one pattern: codex has no "auth" in front of "login".
    EXPECT_EQ(codingAgentLoginCommand(CodingAgent::codex), QStringLiteral("codex login"));
    EXPECT_EQ(codingAgentLoginCommand(CodingAgent::claude), QStringLiteral("claude auth login"));
    EXPECT_EQ(codingAgentLoginCommand(CodingAgent::opencode), QStringLiteral("opencode auth login"));
    // Checks the scheme alone, so a guide may move to another page without a change here.
    for (const CodingAgent agent : {CodingAgent::codex, CodingAgent::claude, CodingAgent::opencode})
        EXPECT_TRUE(codingAgentInstallGuideUrl(agent).startsWith(QStringLiteral("https://"))) << enumName(agent).toStdString();
}

} // namespace
} // namespace varnel::settings_app
