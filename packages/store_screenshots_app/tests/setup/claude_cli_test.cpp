/*
 * Covers the pure functions that turn output of the claude tool into an inventory, a Figma server
 * status or a failure text, and the rules that derive setup steps and readiness from them. No
 * process is started: the tests pass in the text and exit codes directly. An inventory leads to a
 * list of missing steps, and the steps, the server status and any problem together decide whether
 * a run can start.
 */
#include "store_screenshots_app/setup/claude_cli.h"
#include "store_screenshots_app/setup/claude_setup_step.h"
#include "store_screenshots_app/setup/store_screenshots_readiness.h"

#include <gtest/gtest.h>

using namespace varnel::store_screenshots_app;

namespace {

// The list is found behind a banner line, and the stray 7, which is not an object, is skipped
// without spoiling the entries around it.
TEST(ClaudeInventoryTest, ReadsPluginsAndMarketplacesPastABanner)
{
    const QString plugins = QStringLiteral(
        "Checking plugins (beta)…\n"
        "[{\"id\":\"store-screenshots@varnel\",\"enabled\":false},"
        " {\"id\":\"figma@claude-plugins-official\",\"enabled\":true,\"mcpServers\":{\"desktop\":{},\"remote\":{}}},"
        " 7]\n");
    const QString marketplaces = QStringLiteral("[{\"name\":\"varnel\"},{\"name\":\"other\"}]");
    const ClaudePluginInventory inventory = ClaudeCli::inventoryFrom(plugins, marketplaces);
    EXPECT_TRUE(inventory.hasVarnelMarketplace);
    EXPECT_FALSE(inventory.hasOfficialMarketplace);
    EXPECT_EQ(inventory.storeScreenshots, ClaudePluginState::disabled);
    EXPECT_EQ(inventory.figmaPlugin, ClaudePluginState::enabled);
    // The name is made of plugin:figma: and the first key under mcpServers, here desktop and not
    // remote.
    EXPECT_EQ(inventory.figmaServer, QStringLiteral("plugin:figma:desktop"));

    // The enabled flag has to be a real true, so the string "yes" reads as disabled. With no
    // server keys to choose from, the name falls back to plugin:figma:figma.
    const ClaudePluginInventory bare = ClaudeCli::inventoryFrom(
        QStringLiteral("[{\"id\":\"figma@claude-plugins-official\",\"enabled\":\"yes\",\"mcpServers\":{}}]"), QStringLiteral("[]"));
    EXPECT_EQ(bare.figmaPlugin, ClaudePluginState::disabled);
    EXPECT_EQ(bare.storeScreenshots, ClaudePluginState::missing);
    EXPECT_EQ(bare.figmaServer, QStringLiteral("plugin:figma:figma"));
}

// Text without brackets, or with the closing one before the opening one, holds no list. The object
// in the last case is valid JSON, so it gets the other message; the empty list inside it must not
// be picked out as the answer.
TEST(ClaudeInventoryTest, RefusesOutputWithoutAList)
{
    const struct {
        QString plugins;
        QString message;
    } cases[] = {
        {QStringLiteral("no plugins here"), QStringLiteral("claude plugin list 출력에서 목록을 찾지 못했습니다.")},
        {QStringLiteral("] backwards ["), QStringLiteral("claude plugin list 출력에서 목록을 찾지 못했습니다.")},
        {QStringLiteral("{\"plugins\":[]}"), QStringLiteral("claude plugin list 출력이 목록이 아닙니다.")},
    };
    for (const auto& c : cases) {
        try {
            ClaudeCli::inventoryFrom(c.plugins, QStringLiteral("[]"));
            // Reaching this line means the call returned an inventory, which is itself the
            // failure.
            ADD_FAILURE() << c.plugins.toStdString();
        } catch (const CliFailure& failure) {
            EXPECT_EQ(failure.message(), c.message);
        }
    }
}

// The wording is judged with care because "connected" also occurs in bad news: the first case
// still needs a login and the second is a failure. "No MCP server found" means missing only
// together with a non-zero exit code; with code 0 it is a failure carrying that text. Without a
// status line, the trimmed first line becomes the detail.
TEST(FigmaMcpStatusTest, ReadsTheStatusLine)
{
    const struct {
        int exitCode;
        QString text;
        FigmaMcpStatus expected;
    } cases[] = {
        {0, QStringLiteral("plugin:figma:figma:\n  Status: ⚠ Needs authentication (connected)\n"), FigmaMcpNeedsLogin{}},
        {0, QStringLiteral("  Status: connected but failed to list tools\n"), FigmaMcpFailed{QStringLiteral("connected but failed to list tools")}},
        {0, QStringLiteral("Type: http\nStatus: ✓ Connected\nURL: x"), FigmaMcpConnected{}},
        {0, QStringLiteral("  Type: http  \n"), FigmaMcpFailed{QStringLiteral("Type: http")}},
        {1, QStringLiteral("\nNo MCP server found with name: plugin:figma:figma"), FigmaMcpMissing{}},
        {0, QStringLiteral("No MCP server found"), FigmaMcpFailed{QStringLiteral("No MCP server found")}},
        {0, QStringLiteral("Status: pending"), FigmaMcpFailed{QStringLiteral("pending")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClaudeCli::figmaStatusFrom(c.exitCode, c.text), c.expected) << c.text.toStdString();
    // With no detail the label must end without a dangling separator.
    EXPECT_EQ(figmaMcpStatusLabel(FigmaMcpFailed{}), QStringLiteral("연결 확인 실패"));
    EXPECT_EQ(figmaMcpStatusLabel(FigmaMcpFailed{QStringLiteral("pending")}), QStringLiteral("연결 확인 실패 · pending"));
}

// Standard error is preferred and its first line with content is used, so "\n bad flag \nmore"
// gives bad flag. Standard output steps in when standard error is empty, and when both are empty
// the text ends after the exit code.
TEST(ClaudeCliTest, FailureTextNamesTheCommandCodeAndFirstLine)
{
    EXPECT_EQ(ClaudeCli::failureText(QStringLiteral("plugin list"), {2, QStringLiteral("out\n"), QStringLiteral("\n bad flag \nmore")}),
              QStringLiteral("claude plugin list 실패(종료 코드 2) · bad flag"));
    EXPECT_EQ(ClaudeCli::failureText(QStringLiteral("--version"), {1, QStringLiteral(" only out "), QString()}),
              QStringLiteral("claude --version 실패(종료 코드 1) · only out"));
    EXPECT_EQ(ClaudeCli::failureText(QStringLiteral("--version"), {1, QString(), QString()}),
              QStringLiteral("claude --version 실패(종료 코드 1)"));
}

// Marketplaces come before the plugins installed from them, and a plugin that is present but
// disabled is enabled instead of installed.
TEST(ClaudeSetupStepTest, MissingStepsInOrder)
{
    ClaudePluginInventory partly;
    partly.hasVarnelMarketplace = true;
    partly.hasOfficialMarketplace = true;
    partly.storeScreenshots = ClaudePluginState::disabled;
    EXPECT_EQ(missingSetupSteps(partly), (QList<ClaudeSetupStep>{ClaudeSetupStep::enableStoreScreenshots, ClaudeSetupStep::installFigma}));

    EXPECT_EQ(missingSetupSteps(ClaudePluginInventory{}),
              (QList<ClaudeSetupStep>{ClaudeSetupStep::addOfficialMarketplace, ClaudeSetupStep::addVarnelMarketplace,
                                      ClaudeSetupStep::installStoreScreenshots, ClaudeSetupStep::installFigma}));
    // Neither marketplace is marked as known here, yet no step adds one: a marketplace matters
    // only for a plugin that still has to be installed.
    ClaudePluginInventory ready;
    ready.storeScreenshots = ClaudePluginState::enabled;
    ready.figmaPlugin = ClaudePluginState::disabled;
    EXPECT_EQ(missingSetupSteps(ready), QList<ClaudeSetupStep>{ClaudeSetupStep::enableFigma});

    EXPECT_EQ(claudeSetupStepCommandLine(ClaudeSetupStep::addVarnelMarketplace),
              QStringLiteral("claude plugin marketplace add varnel-labs/varnel-claude-plugins"));
    EXPECT_EQ(claudeSetupStepCommandLine(ClaudeSetupStep::installFigma), QStringLiteral("claude plugin install figma@claude-plugins-official"));
}

// A failed status check does not block the start, since it does not show that the server is
// unusable. A needed login or a missing server does block it.
TEST(StoreScreenshotsReadinessTest, OnlyALoggedOutOrMissingServerBlocksACompleteCheck)
{
    StoreScreenshotsReadiness readiness;
    readiness.executable = QStringLiteral("/bin/claude");
    readiness.inventory = ClaudePluginInventory{};
    // No server status has been set yet, and that alone does not block the start.
    EXPECT_TRUE(readiness.canStart());
    const struct {
        FigmaMcpStatus status;
        bool canStart;
    } cases[] = {{FigmaMcpConnected{}, true}, {FigmaMcpFailed{QStringLiteral("x")}, true}, {FigmaMcpNeedsLogin{}, false}, {FigmaMcpMissing{}, false}};
    for (const auto& c : cases) {
        readiness.mcpStatus = c.status;
        EXPECT_EQ(readiness.canStart(), c.canStart) << figmaMcpStatusLabel(c.status).toStdString();
    }
    // The loop ends on a blocking status, so a good one is put back first. Otherwise the missing
    // step would not be the proven cause of the refusal, and the steps are cleared below for the
    // same reason.
    readiness.mcpStatus = FigmaMcpConnected{};
    readiness.missingSteps = {ClaudeSetupStep::enableFigma};
    EXPECT_FALSE(readiness.canStart());
    readiness.missingSteps.clear();
    readiness.problem = QStringLiteral("x");
    EXPECT_FALSE(readiness.canStart());
}

} // namespace
