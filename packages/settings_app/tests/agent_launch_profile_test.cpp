/*
 * Pins the launch profile of a coding agent as a value: how it names its tool, forms its command
 * and arguments, and travels through JSON. Trimming happens when text is used or written, while
 * reading keeps stored text as it is, so the two directions are checked apart. The argument cases
 * hand the profile a trusted or a restricted posture and compare the complete list, which makes
 * argument order part of what is kept.
 */
#include "settings_app/agent_launch_profile.h"

#include "base/failures.h"
#include "core/domain/restricted_launch_refused.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::settings_app;

namespace {

const core::RepositoryKey profileRepository{QStringLiteral("/r"), QStringLiteral("/r")};
const core::LaunchPosture trustedPosture = core::TrustedLaunch{profileRepository, QStringLiteral("/r/wt")};
const core::LaunchPosture restrictedPosture = core::RestrictedLaunch{profileRepository, QStringLiteral("/r/wt")};

} // namespace

TEST(CodingAgent, KeepsOrderLabelsAndMapsByNameOntoTheCoreTools)
{
    const QList<std::pair<CodingAgent, QString>> table{
        {CodingAgent::codex, QStringLiteral("Codex")},
        {CodingAgent::claude, QStringLiteral("Claude Code")},
        {CodingAgent::opencode, QStringLiteral("OpenCode")},
    };
    // The row index is also the expected enum value, so the table must follow declaration order:
    // codex 0, claude 1, opencode 2.
    for (int i = 0; i < table.size(); ++i) {
        const auto [agent, label] = table.at(i);
        EXPECT_EQ(int(agent), i);
        EXPECT_EQ(codingAgentLabel(agent), label);
        // Compared by name and not by number, so the core enum may order its tools differently.
        EXPECT_EQ(enumName(agentCliOf(agent)), enumName(agent));
    }
    EXPECT_EQ(toString(CodingAgent::claude), QStringLiteral("CodingAgent.claude"));
}

TEST(AgentLaunchProfile, CommandIsTheTrimmedExecutableOrTheToolName)
{
    EXPECT_EQ((AgentLaunchProfile{.agent = CodingAgent::claude}).command(), QStringLiteral("claude"));
    // Three spaces trim to nothing, and a blank executable counts the same as an unset one.
    EXPECT_EQ((AgentLaunchProfile{.agent = CodingAgent::opencode, .executable = QStringLiteral("   ")}).command(),
              QStringLiteral("opencode"));
    EXPECT_EQ((AgentLaunchProfile{.agent = CodingAgent::codex, .executable = QStringLiteral(" /opt/codex\n")}).command(),
              QStringLiteral("/opt/codex"));
}

TEST(AgentLaunchProfile, WritesTrimmedTextAndReadsItBack)
{
    // Both flags differ from their defaults, so a writer or reader that dropped one would be
    // noticed below.
    const AgentLaunchProfile profile{.agent = CodingAgent::claude, .executable = QStringLiteral(" /bin/claude "),
                                     .model = QStringLiteral(" sonnet\n"), .enabled = false, .planOnly = true};
    // Compared as bytes, which fixes the key order as well as the values. The agent is not in the
    // JSON; the caller supplies it when reading.
    EXPECT_EQ(dumpJson(profile.toJson()),
              QByteArray(R"({"executable":"/bin/claude","model":"sonnet","enabled":false,"planOnly":true})"));
    const AgentLaunchProfile read = AgentLaunchProfile::fromJson(CodingAgent::claude, profile.toJson());
    EXPECT_EQ(read, (AgentLaunchProfile{.agent = CodingAgent::claude, .executable = QStringLiteral("/bin/claude"),
                                        .model = QStringLiteral("sonnet"), .enabled = false, .planOnly = true}));
}

TEST(AgentLaunchProfile, ReadsAbsentOrNullAsDefaultsAndStoredTextAsIs)
{
    EXPECT_EQ(AgentLaunchProfile::fromJson(CodingAgent::opencode, Json::object()),
              AgentLaunchProfile{.agent = CodingAgent::opencode});
    const Json nulls = Json::parse(R"({"executable":null,"model":null,"enabled":null,"planOnly":null})");
    EXPECT_EQ(AgentLaunchProfile::fromJson(CodingAgent::codex, nulls), AgentLaunchProfile{.agent = CodingAgent::codex});
    // Reading does not trim. The spaces stay in the field until command() or toJson() takes them
    // off.
    const Json untrimmed = Json::parse(R"({"executable":"  x  "})");
    EXPECT_EQ(AgentLaunchProfile::fromJson(CodingAgent::codex, untrimmed).executable, QStringLiteral("  x  "));
}

TEST(AgentLaunchProfile, RefusesAPresentValueOfAnotherType)
{
    // There is no coercion: 0 is not read as false nor "yes" as true. The last text is valid JSON
    // but not an object, and is refused the same way.
    for (const char* text : {R"({"executable":1})", R"({"model":false})", R"({"enabled":"yes"})", R"({"planOnly":0})", "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(AgentLaunchProfile::fromJson(CodingAgent::codex, Json::parse(text)), FormatError);
    }
}

TEST(AgentLaunchProfile, ArgumentsComeFromTheToolsArgumentBuilders)
{
    const AgentLaunchProfile claude{.agent = CodingAgent::claude, .model = QStringLiteral(" m ")};
    EXPECT_EQ(claude.arguments(trustedPosture),
              (QList<QString>{"-p", "--dangerously-skip-permissions", "--output-format", "json", "--model", "m"}));
    // The prompt follows "--", so one that begins with a dash is not taken for an option.
    EXPECT_EQ(claude.terminalArguments(trustedPosture, QStringLiteral("do it"), true),
              (QList<QString>{"--dangerously-skip-permissions", "--model", "m", "--", "do it"}));
    const AgentLaunchProfile codexPlan{.agent = CodingAgent::codex, .planOnly = true};
    EXPECT_EQ(codexPlan.terminalArguments(trustedPosture, QStringLiteral("p"), true),
              (QList<QString>{"--no-daemon", "--sandbox", "read-only", "--ask-for-approval", "on-request", "--", "p"}));
    const AgentLaunchProfile opencode{.agent = CodingAgent::opencode};
    // A tool that cannot honour the restricted posture throws from both builders instead of
    // returning a looser command line.
    EXPECT_THROW(opencode.arguments(restrictedPosture), core::RestrictedLaunchRefused);
    EXPECT_THROW(opencode.terminalArguments(restrictedPosture, QStringLiteral("p"), false), core::RestrictedLaunchRefused);
}
