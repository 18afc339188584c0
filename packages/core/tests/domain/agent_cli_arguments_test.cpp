/*
 * Pins the exact command lines built for the codex, claude and opencode tools, in headless and
 * terminal form. A LaunchPosture, trusted or restricted, decides with the planOnly flag how much
 * freedom a tool gets, and restricted runs must never contain a bypass argument. Further tests
 * cover the refusal of opencode, the preview text, the TOML quoting behind the codex projects
 * setting, and resolveLaunchPosture, which derives the posture from a trust lookup.
 */
#include "core/contract/agent_bypass_argument.h"
#include "core/domain/agent_cli_arguments.h"
#include "core/domain/restricted_agent_flags.h"
#include "core/domain/restricted_launch_refused.h"
#include "base/testing/run_task.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

namespace {

const RepositoryKey repo{QStringLiteral("/r"), QStringLiteral("/r")};
const LaunchPosture trusted = TrustedLaunch{repo, QStringLiteral("/r/wt")};
const LaunchPosture restricted = RestrictedLaunch{repo, QStringLiteral("/r/wt")};
// The value codex gets after -c in a restricted run: the repository and the worktree are both
// listed as untrusted, in that order.
const QString twoProjects =
    QStringLiteral("projects={\"/r\"={trust_level=\"untrusted\"},\"/r/wt\"={trust_level=\"untrusted\"}}");

// Converts literals to QStrings, so a row can join fixed arguments with computed ones such as
// twoProjects by using +.
QList<QString> list(std::initializer_list<const char*> items)
{
    QList<QString> out;
    for (const char* item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

} // namespace

TEST(AgentCliArguments, HeadlessListsPerToolAndPosture)
{
    const struct {
        AgentCli cli;
        // Points at the constants above, so rows share them instead of holding copies.
        const LaunchPosture* posture;
        bool planOnly;
        QList<QString> expected;
    } cases[] = {
        {AgentCli::codex, &trusted, false,
         list({"exec", "--dangerously-bypass-approvals-and-sandbox", "--color", "never", "--json", "--model", "m", "-"})},
        {AgentCli::codex, &trusted, true, list({"exec", "--sandbox", "read-only", "--color", "never", "--json", "--model", "m", "-"})},
        {AgentCli::codex, &restricted, false,
         list({"exec", "--sandbox", "read-only", "-c"}) + QList<QString>{twoProjects} + list({"--color", "never", "--json", "--model", "m", "-"})},
        {AgentCli::claude, &trusted, false, list({"-p", "--dangerously-skip-permissions", "--output-format", "json", "--model", "m"})},
        {AgentCli::claude, &trusted, true, list({"-p", "--permission-mode", "plan", "--output-format", "json", "--model", "m"})},
        {AgentCli::claude, &restricted, true,
         list({"-p", "--permission-mode", "plan", "--setting-sources", "user", "--strict-mcp-config", "--output-format", "json", "--model", "m"})},
        {AgentCli::opencode, &trusted, false, list({"run", "--auto", "--format", "json", "--agent", "build", "--model", "m"})},
        {AgentCli::opencode, &trusted, true, list({"run", "--format", "json", "--agent", "plan", "--model", "m"})},
    };
    // The model is passed with blanks around it and must arrive as plain m. The restricted codex
    // row has planOnly false and still gets the read-only sandbox: the restricted posture wins
    // over the flag. Trusted runs get the bypass argument only when planOnly is false.
    for (const auto& c : cases)
        EXPECT_EQ(AgentCliArguments::headless(c.cli, *c.posture, QStringLiteral("  m "), c.planOnly), c.expected)
            << enumName(c.cli).toStdString() << " " << c.planOnly;
}

TEST(AgentCliArguments, TerminalListsPerToolAndPosture)
{
    // The prompt holds blanks and quotes but must stay one unchanged argument at the end. For
    // codex and claude it follows --, so a prompt starting with a dash is not read as an option;
    // for opencode it is the value of --prompt.
    const QString t = QStringLiteral("고쳐 줘 \"지금\"");
    const struct {
        AgentCli cli;
        const LaunchPosture* posture;
        bool noDaemon;
        bool planOnly;
        QList<QString> expected;
    } cases[] = {
        {AgentCli::codex, &trusted, true, false, list({"--no-daemon", "--dangerously-bypass-approvals-and-sandbox", "--"}) + QList<QString>{t}},
        {AgentCli::codex, &trusted, false, true, list({"--sandbox", "read-only", "--ask-for-approval", "on-request", "--"}) + QList<QString>{t}},
        {AgentCli::codex, &restricted, true, false,
         list({"--no-daemon", "--sandbox", "read-only", "--ask-for-approval", "on-request", "-c"}) + QList<QString>{twoProjects, QStringLiteral("--"), t}},
        {AgentCli::claude, &trusted, true, false, list({"--dangerously-skip-permissions", "--"}) + QList<QString>{t}},
        {AgentCli::claude, &trusted, false, true, list({"--permission-mode", "plan", "--"}) + QList<QString>{t}},
        {AgentCli::claude, &restricted, false, false,
         list({"--permission-mode", "plan", "--setting-sources", "user", "--strict-mcp-config", "--"}) + QList<QString>{t}},
        {AgentCli::opencode, &trusted, true, false, list({"--auto", "--agent", "build", "--prompt"}) + QList<QString>{t}},
        {AgentCli::opencode, &trusted, false, true, list({"--agent", "plan", "--prompt"}) + QList<QString>{t}},
    };
    // A model of blanks counts as none, so no row expects --model. noDaemon shows only for codex:
    // the claude and opencode rows that set it expect no extra argument.
    for (const auto& c : cases)
        EXPECT_EQ(AgentCliArguments::terminal(c.cli, *c.posture, t, QStringLiteral("   "), c.noDaemon, c.planOnly), c.expected)
            << enumName(c.cli).toStdString() << " " << c.planOnly;
}

TEST(AgentCliArguments, RestrictedRunsNeverCarryABypassArgument)
{
    // opencode is left out because a restricted launch of it throws instead of returning a list;
    // the next test covers that.
    for (const AgentCli cli : {AgentCli::codex, AgentCli::claude})
        for (const bool planOnly : {false, true}) {
            // Headless and terminal lists are joined, so one search covers both forms. Over two
            // tools and two planOnly values this checks eight command lines.
            const auto all = AgentCliArguments::headless(cli, restricted, {}, planOnly) +
                             AgentCliArguments::terminal(cli, restricted, QStringLiteral("p"), {}, true, planOnly);
            EXPECT_FALSE(std::any_of(all.begin(), all.end(), isAgentBypassArgument));
        }
}

TEST(AgentCliArguments, RestrictedOpencodeIsRefused)
{
    try {
        AgentCliArguments::terminal(AgentCli::opencode, restricted, QStringLiteral("p"), {}, false, false);
        // Reached only if no exception came. FAIL records the failure and leaves the test.
        FAIL() << "no refusal";
    } catch (const RestrictedLaunchRefused& refused) {
        EXPECT_EQ(refused.cli(), AgentCli::opencode);
        EXPECT_TRUE(refused.text().startsWith(QStringLiteral("OpenCode 는 신뢰하지 않은 저장소에서 실행할 수 없어요.")));
        EXPECT_TRUE(refused.text().endsWith(QStringLiteral("「신뢰하고 계속」을 고르세요.")));
    }
    // Headless is refused as well, even with planOnly set, so a read-only plan does not lift the
    // refusal.
    EXPECT_THROW(AgentCliArguments::headless(AgentCli::opencode, restricted, {}, true), RestrictedLaunchRefused);
}

TEST(AgentCliArguments, RestrictedRunInRepositoryRootNamesOneProject)
{
    // The worktree is the repository root here, so both paths are /r and must collapse into one
    // entry.
    const LaunchPosture atRoot = RestrictedLaunch{repo, QStringLiteral("/r")};
    const auto arguments = AgentCliArguments::headless(AgentCli::codex, atRoot, {}, false);
    // Index 4 follows exec, --sandbox, read-only and -c.
    EXPECT_EQ(arguments.at(4), QStringLiteral("projects={\"/r\"={trust_level=\"untrusted\"}}"));
}

TEST(AgentCliArguments, PreviewQuotesArgumentsWithBlanks)
{
    // The preview puts a bracketed placeholder where the prompt would go. That placeholder
    // contains a blank and is therefore quoted, while codex and the flags stay bare.
    EXPECT_EQ(AgentCliArguments::trustedTerminalPreview(AgentCli::codex, QStringLiteral("codex"), {}, false),
              QStringLiteral("codex --dangerously-bypass-approvals-and-sandbox -- \"[작업 지시]\""));
    EXPECT_EQ(AgentCliArguments::trustedTerminalPreview(AgentCli::claude, QStringLiteral("claude"), QStringLiteral("m"), true),
              QStringLiteral("claude --permission-mode plan --model m -- \"[작업 지시]\""));
    // An executable path with a blank is quoted whole, and the quotes inside it get a backslash.
    EXPECT_EQ(AgentCliArguments::trustedTerminalPreview(AgentCli::opencode, QStringLiteral("/opt/my \"tools\"/opencode"), {}, false),
              QStringLiteral("\"/opt/my \\\"tools\\\"/opencode\" --auto --agent build --prompt \"[작업 지시]\""));
}

TEST(RestrictedAgentFlags, EscapesTomlBasicStrings)
{
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("a\"b\\c\td"), QStringLiteral("\"a\\\"b\\\\c\\td\"")},
        {QStringLiteral("\b\n\f\r"), QStringLiteral("\"\\b\\n\\f\\r\"")},
        {QString(QChar(1)) + QChar(0x1f) + QChar(127), QStringLiteral("\"\\u0001\\u001F\\u007F\"")},
        {QStringLiteral("/작업/😀"), QStringLiteral("\"/작업/😀\"")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestrictedAgentFlags::tomlString(c.text), c.expected) << c.text.toStdString();
    // The second /a is dropped and the first occurrences keep their order. Repeating a key within
    // one inline table would be invalid TOML.
    EXPECT_EQ(RestrictedAgentFlags::codexProjects({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/a")}),
              QStringLiteral("projects={\"/a\"={trust_level=\"untrusted\"},\"/b\"={trust_level=\"untrusted\"}}"));
}

TEST(LaunchPosture, FollowsTheRecordedTrustAndRestrictsOnAnyFailure)
{
    using varnel::testing::runTask;
    // Makes a lookup with a fixed answer. trust is captured by value because the returned lambda
    // is used after this call has ended.
    const auto answering = [](WorkspaceTrust trust) {
        return [trust](RepositoryKey) -> QCoro::Task<WorkspaceTrust> { co_return trust; };
    };
    EXPECT_EQ(runTask(resolveLaunchPosture(QStringLiteral("/r/wt"), repo, answering(WorkspaceTrust::trusted))), trusted);
    EXPECT_EQ(runTask(resolveLaunchPosture(QStringLiteral("/r/wt"), repo, answering(WorkspaceTrust::untrusted))), restricted);

    // This lambda has no co_ keyword, so it is a plain function and throws during the call, before
    // a task exists.
    const TrustLookup throwsAtOnce = [](RepositoryKey) -> QCoro::Task<WorkspaceTrust> { throw std::runtime_error("store gone"); };
    // This one is a coroutine: the call returns a task and the error appears only when it is
    // awaited. resolveLaunchPosture has to catch both kinds, and both must end in the restricted
    // posture, never in an exception or a trusted launch.
    const TrustLookup failsLater = [](RepositoryKey) -> QCoro::Task<WorkspaceTrust> {
        const auto later = []() -> QCoro::Task<void> { co_return; };
        co_await later();
        throw StateError(QStringLiteral("broken"));
    };
    EXPECT_EQ(runTask(resolveLaunchPosture(QStringLiteral("/r/wt"), repo, throwsAtOnce)), restricted);
    EXPECT_EQ(runTask(resolveLaunchPosture(QStringLiteral("/r/wt"), repo, failsLater)), restricted);
}
