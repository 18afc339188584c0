/*
 * Covers the values used in launching child processes: failure texts, platform and sandbox names,
 * bypass arguments, decoded output, launch requests and the environment map. Most cases compare
 * exact strings, so a change in wording shows up here. The request tests rest on EnvironmentMap,
 * which remembers insertion order for printing but ignores it when compared.
 */
#include "core/contract/agent_bypass_argument.h"
#include "core/contract/containment_unavailable.h"
#include "core/contract/desktop_platform.h"
#include "core/contract/environment_not_allowed.h"
#include "core/contract/process_run_result.h"
#include "core/contract/process_start_error.h"
#include "core/contract/pty_launch_request.h"
#include "core/contract/pty_unavailable.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(LaunchFailures, TextForms)
{
    EXPECT_EQ(ContainmentUnavailable(QStringLiteral("x")).text(), QStringLiteral("ContainmentUnavailable: x"));
    EXPECT_EQ(PtyUnavailable(QStringLiteral("y")).text(), QStringLiteral("PtyUnavailable: y"));
    EXPECT_EQ(EnvironmentNotAllowed(QStringLiteral("FOO")).text(),
              QStringLiteral("EnvironmentNotAllowed: 환경변수 `FOO` 은 화이트리스트(DD-23a)에 없어 자식 프로세스로 전달되지 "
                             "않는다. 통과가 필요하면 화이트리스트에 근거와 함께 추가하라 — 호출부에서 우회하지 않는다."));
    // The text joins the executable and its arguments with blanks after the message. The last
    // constructor argument, 2, does not appear in it.
    EXPECT_EQ(ProcessStartError(QStringLiteral("gitx"), {QStringLiteral("status")}, QStringLiteral("No such file or directory"), 2)
                  .text(),
              QStringLiteral("ProcessException: No such file or directory\n  Command: gitx status"));
}

TEST(LaunchEnums, PrintAsTypeAndValue)
{
    EXPECT_EQ(toString(SandboxProfile::agent), QStringLiteral("SandboxProfile.agent"));
    EXPECT_EQ(toString(SandboxProfile::humanTerminal), QStringLiteral("SandboxProfile.humanTerminal"));
    EXPECT_EQ(toString(DesktopPlatform::linux), QStringLiteral("DesktopPlatform.linux"));
    // Parsing takes the bare value name, without the type prefix that toString puts in front.
    EXPECT_EQ(parseEnum<DesktopPlatform>(u"windows"), DesktopPlatform::windows);
}

// The whole argument has to match, case included. A value suffix as in --auto=1, a leading blank
// or missing dashes make it a different argument.
TEST(AgentBypassArgument, MatchesExactlyTheThreeArguments)
{
    const struct {
        const char* argument;
        bool bypass;
    } cases[] = {
        {"--dangerously-bypass-approvals-and-sandbox", true},
        {"--dangerously-skip-permissions", true},
        {"--auto", true},
        {"--AUTO", false},
        {"--auto=1", false},
        {"auto", false},
        {" --auto", false},
        {"--permission-mode", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAgentBypassArgument(QString::fromUtf8(c.argument)), c.bypass) << c.argument;
}

TEST(ProcessRunResult, DecodesStrictUtf8AndRefusesMalformedOutput)
{
    // An exit code of 1 does not stop the decoding; it is passed on beside the text.
    const ProcessRunResult result = ProcessRunResult::decode({1, QByteArray("안녕\n"), QByteArray()}, QStringLiteral("git"));
    EXPECT_EQ(result, (ProcessRunResult{1, QStringLiteral("안녕\n"), QString()}));
    // The byte 0xFF cannot occur in UTF-8, and the next case ends after two bytes of a three-byte
    // sequence. The bad bytes sit in a different output each time, so both outputs must be
    // checked, and malformed input throws instead of yielding replacement characters.
    EXPECT_THROW(ProcessRunResult::decode({0, QByteArray("ok"), QByteArray("\xff\xfe")}, QStringLiteral("git")), FormatError);
    EXPECT_THROW(ProcessRunResult::decode({0, QByteArray("\xed\x9e"), QByteArray()}, QStringLiteral("git")), FormatError);
}

TEST(LaunchRequests, EqualityIgnoresEnvironmentOrderButNotArgumentOrder)
{
    ProcessLaunchRequest a{QStringLiteral("git"), SandboxProfile::humanTerminal, {QStringLiteral("a"), QStringLiteral("b")},
                           std::nullopt, false, {{"A", "1"}, {"B", "2"}}};
    ProcessLaunchRequest b = a;
    // Same pairs in the other order: the requests stay equal and must therefore hash alike.
    b.environment = {{"B", "2"}, {"A", "1"}};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Argument order changes what the child process receives, so swapping a and b makes a
    // different request.
    b.arguments = {QStringLiteral("b"), QStringLiteral("a")};
    EXPECT_NE(a, b);
    // Wrapping a alone shows the terminal defaults: 24 rows, 80 columns and no login shell. An
    // unset working directory prints as null, and the environment prints in insertion order.
    EXPECT_EQ(PtyLaunchRequest{a}.toString(),
              QStringLiteral("PtyLaunchRequest(request: ProcessLaunchRequest(executable: git, profile: SandboxProfile.humanTerminal, "
                             "arguments: [a, b], workingDirectory: null, terminal: false, environment: {A: 1, B: 2}), rows: 24, "
                             "columns: 80, loginShell: false)"));
}

TEST(EnvironmentMap, OverwriteKeepsThePosition)
{
    EnvironmentMap environment{{"A", "1"}, {"B", "2"}};
    // Setting an existing name replaces the value in place, so A stays first with 3, while the new
    // name C goes to the end. Removing B then closes the gap without moving the others.
    environment.set(QStringLiteral("A"), QStringLiteral("3"));
    environment.set(QStringLiteral("C"), QStringLiteral("4"));
    EXPECT_EQ(environment.toString(), QStringLiteral("{A: 3, B: 2, C: 4}"));
    environment.remove(QStringLiteral("B"));
    EXPECT_EQ(environment.toString(), QStringLiteral("{A: 3, C: 4}"));
    EXPECT_FALSE(environment.contains(QStringLiteral("B")));
}
