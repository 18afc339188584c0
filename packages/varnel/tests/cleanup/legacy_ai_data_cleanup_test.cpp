#include "varnel/cleanup/legacy_ai_data_cleanup.h"

#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/credential/os_credential_vault.h"
#include "varnel/tests/support/recording_credential_backend.h"
#include "varnel/tests/support/scoped_environment.h"
#include "varnel/tests/support/secret_tool_stand_in.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using core::testing::InMemoryPreferencesStore;
using varnel::testing::runTask;

// Order matters here: the tests compare whole lists, and these eleven accounts are expected ahead
// of those derived from preferences. A new built-in has to go in at the position where accountsOf
// yields it.
const QStringList builtInAccounts{
    QStringLiteral("openai-compatible"), QStringLiteral("openai"), QStringLiteral("anthropic"), QStringLiteral("google"),
    QStringLiteral("openrouter"), QStringLiteral("xai"), QStringLiteral("deepseek"), QStringLiteral("groq"),
    QStringLiteral("ollama"), QStringLiteral("on-device"), QStringLiteral("typesafe"),
};

// Builds the exact call log of a full pass: the vault asks the backend whether it is available
// before each clear, so every account gives two entries. Twelve accounts, the built-ins plus one
// custom endpoint, give 24 entries.
QStringList clearsOf(const QStringList& accounts)
{
    QStringList clears;
    for (const QString& account : accounts) {
        clears.append(QStringLiteral("available?"));
        clears.append(QStringLiteral("clear com.varnel-labs.varnel.agent-provider/") + account);
    }
    return clears;
}

class LegacyAiDataCleanupTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        workspace.write("support/on_device_models/small/weights.bin", "weights");
        // This address adds a twelfth account to the eleven built-ins in the fixture's runs. The
        // last_root key below lies outside varnel.ai. and has to survive every clean-up.
        preferences->values.insert(QStringLiteral("varnel.ai.base_url.openai"), QStringLiteral("https://llm.example/v1"));
        preferences->values.insert(QStringLiteral("varnel.ai.model"), QStringLiteral("gpt"));
        preferences->values.insert(QStringLiteral("varnel.workspace.last_root.a"), QStringLiteral("/home/a"));
    }

    LegacyAiDataCleanup cleanup(const QString& support) const { return LegacyAiDataCleanup(vault, support, preferences); }
    // The temporary clean-up lives to the end of the full expression, so it still exists while
    // runTask drives its task. Storing the task and running it in a later statement would leave it
    // without its object.
    void run(const QString& support) const { runTask(cleanup(support).run()); }
    void run() const { run(workspace.path("support")); }
    // Comparing with true makes an absent flag count as not done.
    bool done() const { return preferences->getBool(LegacyAiDataCleanup::doneFlag) == true; }

    std::shared_ptr<testing::RecordingCredentialBackend> backend = std::make_shared<testing::RecordingCredentialBackend>();
    std::shared_ptr<toolchain::OsCredentialVault> vault = std::make_shared<toolchain::OsCredentialVault>(backend);
    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
};

TEST_F(LegacyAiDataCleanupTest, ClearsTheKeychainAndTheModelsThenTheKeysThenMarksItselfDone)
{
    // Both items have the same account name and differ in the service part, so this shows that the
    // clean-up stays within the agent-provider service and leaves the customer session alone.
    backend->items.insert(QStringLiteral("com.varnel-labs.varnel.agent-provider/anthropic"), QStringLiteral("sk-1"));
    backend->items.insert(QStringLiteral("com.varnel-labs.varnel.customer-session/anthropic"), QStringLiteral("kept"));
    run();
    EXPECT_EQ(backend->calls, clearsOf(builtInAccounts + QStringList{QStringLiteral("openai.endpoint.aHR0cHM6Ly9sbG0uZXhhbXBsZS92MQ")}));
    EXPECT_EQ(backend->items.keys(), QStringList{QStringLiteral("com.varnel-labs.varnel.customer-session/anthropic")});
    EXPECT_FALSE(workspace.exists("support/on_device_models"));
    EXPECT_TRUE(workspace.exists("support"));
    EXPECT_EQ(preferences->allKeys(), (QStringList{LegacyAiDataCleanup::doneFlag, QStringLiteral("varnel.workspace.last_root.a")}));
    EXPECT_TRUE(done());
}

TEST_F(LegacyAiDataCleanupTest, ADoneCleanupTouchesNeitherTheKeychainNorTheDisk)
{
    // The flag is set while everything else is still in place, so the surviving folder and key
    // prove that the flag is looked at before any work starts.
    preferences->values.insert(LegacyAiDataCleanup::doneFlag, true);
    run();
    EXPECT_TRUE(backend->calls.isEmpty());
    EXPECT_EQ(workspace.read("support/on_device_models/small/weights.bin"), "weights");
    EXPECT_TRUE(preferences->containsKey(QStringLiteral("varnel.ai.model")));
}

TEST_F(LegacyAiDataCleanupTest, AnItemThatCannotBeClearedLeavesTheKeysAndTheFlagButNotTheOthers)
{
    // In the account order google stands before xai. The xai item being gone afterwards therefore
    // shows that the loop goes on past a refused clear instead of stopping there.
    backend->refusedClears.insert(QStringLiteral("google"));
    backend->items.insert(QStringLiteral("com.varnel-labs.varnel.agent-provider/xai"), QStringLiteral("sk-2"));
    run();
    // Every item was still tried, and the folder is gone.
    EXPECT_EQ(backend->calls.filter(QStringLiteral("clear ")).size(), builtInAccounts.size() + 1);
    EXPECT_TRUE(backend->items.isEmpty());
    EXPECT_FALSE(workspace.exists("support/on_device_models"));
    EXPECT_TRUE(preferences->containsKey(QStringLiteral("varnel.ai.model")));
    EXPECT_FALSE(done());

    // The next start repeats it all, and this time it goes through.
    backend->refusedClears.clear();
    run();
    EXPECT_FALSE(preferences->containsKey(QStringLiteral("varnel.ai.model")));
    EXPECT_TRUE(done());
}

TEST_F(LegacyAiDataCleanupTest, TheKeysStayUntilTheKeychainAndTheFolderAreBothClean)
{
    // A keychain that cannot be used fails every item.
    backend->available = false;
    run();
    EXPECT_FALSE(workspace.exists("support/on_device_models"));
    EXPECT_TRUE(preferences->containsKey(QStringLiteral("varnel.ai.base_url.openai")));
    EXPECT_FALSE(done());
    backend->available = true;

    // A folder that cannot be looked at (its path is longer than a name may be) cannot be deleted:
    // the only such failure that root, too, meets.
    const QString unreachable = workspace.path(QString(300, u'x'));
    // The keychain works again in this run, so the folder alone holds the keys back. The name has
    // 300 characters, and common Linux file systems allow 255 bytes.
    run(unreachable);
    EXPECT_TRUE(preferences->containsKey(QStringLiteral("varnel.ai.base_url.openai")));
    EXPECT_FALSE(done());

    // A removal the store does not confirm stops the run before the flag.
    preferences->refuseRemovals = true;
    run();
    EXPECT_FALSE(done());
    preferences->refuseRemovals = false;
    // The model folder went in the first run, so this run also relies on a missing folder counting
    // as deleted.
    run();
    EXPECT_TRUE(done());
    EXPECT_FALSE(preferences->containsKey(QStringLiteral("varnel.ai.base_url.openai")));
}

TEST_F(LegacyAiDataCleanupTest, AModelFolderThatIsALinkIsUnlinkedAndItsTargetKept)
{
    // SetUp made a real model folder; it has to go first, since a link cannot be created over an
    // existing name. The parent is then made again to hold the link.
    QDir(workspace.path("support")).removeRecursively();
    workspace.write("mine/notes.txt", "my own data");
    QDir().mkpath(workspace.path("support"));
    ASSERT_TRUE(QFile::link(workspace.path("mine"), workspace.path("support/on_device_models")));
    run();
    // Both checks are needed: QFileInfo::exists follows links and would also answer false for a
    // link left dangling, while isSymLink looks at the link itself.
    EXPECT_FALSE(QFileInfo(workspace.path("support/on_device_models")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(workspace.path("support/on_device_models")));
    EXPECT_EQ(workspace.read("mine/notes.txt"), "my own data");
    EXPECT_TRUE(done());
}

TEST_F(LegacyAiDataCleanupTest, AMissingModelFolderIsAlreadyClean)
{
    QDir(workspace.path("support")).removeRecursively();
    run();
    EXPECT_TRUE(done());
    // The application-support folder is not made by the clean-up.
    EXPECT_FALSE(workspace.exists("support"));
}

TEST(LegacyAiDataCleanupAccounts, TheBuiltInsComeFirstThenTheBaseAddressesThenTheSavedConnections)
{
    InMemoryPreferencesStore preferences;
    // The characters after the question mark make the encoding show its alphabet: this address
    // yields an underscore where plain Base64 would have a slash.
    preferences.values.insert(QStringLiteral("varnel.ai.base_url.ollama"), QStringLiteral("http://localhost:11434/?a>b~"));
    preferences.values.insert(QStringLiteral("varnel.ai.base_url.openai"), QStringLiteral("https://llm.example/v1"));
    // Skipped: an empty address, a provider that had no custom endpoint, a value of another type.
    preferences.values.insert(QStringLiteral("varnel.ai.base_url.groq"), QStringLiteral(""));
    preferences.values.insert(QStringLiteral("varnel.ai.base_url.google"), QStringLiteral("https://g.example"));
    preferences.values.insert(QStringLiteral("varnel.ai.base_url.xai"), true);
    // Each entry can give two accounts: its own id, if well formed, then one built from provider
    // and address. The first gives both, and its empty address leaves a bare "groq.endpoint.",
    // unlike an empty base_url preference, which is skipped. The second gives none, for its id has
    // a capital and mistral is no known provider. The third has a space in its id, and its derived
    // account is already listed from the base address. The number-valued fields and the plain
    // string give nothing.
    preferences.values.insert(QStringLiteral("varnel.ai.saved_connections"), QStringLiteral(R"({"connections":[
        {"id":"custom-one.endpoint.abc_-9","provider":"groq","baseUrl":""},
        {"id":"Upper.endpoint.abc","provider":"mistral","baseUrl":"https://m.example"},
        {"id":"a.endpoint.has space","provider":"openai","baseUrl":"https://llm.example/v1"},
        {"id":7,"provider":"deepseek","baseUrl":7},
        "not an object",
        {"provider":"openai-compatible","baseUrl":"https://llm.example/v1"}
    ]})"));
    // Openai precedes ollama although the store's keys sort the other way: the base addresses
    // follow the order of the built-in list. An account found twice is listed once, at its first
    // place.
    const QStringList added{
        QStringLiteral("openai.endpoint.aHR0cHM6Ly9sbG0uZXhhbXBsZS92MQ"),
        QStringLiteral("ollama.endpoint.aHR0cDovL2xvY2FsaG9zdDoxMTQzNC8_YT5ifg"),
        QStringLiteral("custom-one.endpoint.abc_-9"),
        QStringLiteral("groq.endpoint."),
        QStringLiteral("openai-compatible.endpoint.aHR0cHM6Ly9sbG0uZXhhbXBsZS92MQ"),
    };
    EXPECT_EQ(LegacyAiDataCleanup::accountsOf(preferences), builtInAccounts + added);
}

TEST(LegacyAiDataCleanupAccounts, SavedConnectionsThatAreNotJsonKeepWhatWasFoundBefore)
{
    // Three ways to fail parsing: cut off in the middle, no JSON at all, and 600 brackets opened
    // and never closed, which also nests very deeply. None may throw or lose the deepseek account
    // found earlier.
    const QString texts[] = {QStringLiteral("{\"connections\": ["), QStringLiteral("not json"), QString(600, u'[')};
    for (const QString& text : texts) {
        InMemoryPreferencesStore preferences;
        preferences.values.insert(QStringLiteral("varnel.ai.base_url.deepseek"), QStringLiteral("https://llm.example/v1"));
        preferences.values.insert(QStringLiteral("varnel.ai.saved_connections"), text);
        EXPECT_EQ(LegacyAiDataCleanup::accountsOf(preferences),
                  builtInAccounts + QStringList{QStringLiteral("deepseek.endpoint.aHR0cHM6Ly9sbG0uZXhhbXBsZS92MQ")})
            << text.left(20).toStdString();
    }
    // Valid JSON of another shape adds nothing either.
    for (const char* text : {R"([1,2])", R"({"connections":{}})", R"("text")"}) {
        InMemoryPreferencesStore preferences;
        preferences.values.insert(QStringLiteral("varnel.ai.saved_connections"), QString::fromLatin1(text));
        EXPECT_EQ(LegacyAiDataCleanup::accountsOf(preferences), builtInAccounts) << text;
    }
}

TEST_F(LegacyAiDataCleanupTest, BrokenSavedConnectionsStillClearTheOtherAccounts)
{
    // Unreadable connections do not count as a failed step: the run still ends with the flag set,
    // and the broken preference does not bring the clean-up back at every start.
    preferences->values.insert(QStringLiteral("varnel.ai.saved_connections"), QStringLiteral("{oops"));
    run();
    EXPECT_EQ(backend->calls, clearsOf(builtInAccounts + QStringList{QStringLiteral("openai.endpoint.aHR0cHM6Ly9sbG0uZXhhbXBsZS92MQ")}));
    EXPECT_TRUE(done());
}

// The program's own clean-up: the desktop vault through `secret-tool`, the application-support folder
// of the XDG data folder.
TEST(DesktopLegacyAiCleanup, RunsOverTheDesktopsKeychainAndDataFolder)
{
    varnel::testing::TempWorkspace workspace;
    testing::SecretToolStandIn keychain(workspace.root());
    testing::ScopedEnvironment environment;
    // The data folder must point into the workspace before the clean-up is created, or it would
    // work on the real folder of whoever runs the test.
    environment.set("XDG_DATA_HOME", workspace.path("data").toUtf8());
    workspace.write("data/varnel/on_device_models/weights.bin", "weights");
    auto preferences = std::make_shared<InMemoryPreferencesStore>();
    runTask(createDesktopLegacyAiCleanup(preferences)->run(), std::chrono::seconds(30));
    // The preferences are empty here, so the built-in accounts are the whole list and no endpoint
    // account is added to the count.
    EXPECT_EQ(keychain.calls().filter(QStringLiteral("clear service com.varnel-labs.varnel.agent-provider account ")).size(),
              builtInAccounts.size());
    EXPECT_FALSE(workspace.exists("data/varnel/on_device_models"));
    EXPECT_EQ(preferences->getBool(LegacyAiDataCleanup::doneFlag), true);
}

} // namespace
} // namespace varnel::app
