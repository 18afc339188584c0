/*
 * Checks how a refused connection reported by the toolchain becomes a TeamBlockedHost value, and
 * which provider and note that value derives from its policy label. The label is a tool's name
 * with optional "+build" and "+login" parts, and both the provider and the wording of the note
 * depend on it. Values are compared whole, so host, reason, port and label all count.
 */
#include "agent_team_app/run_engine/team_blocked_host.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using settings_app::CodingAgent;
using toolchain::BlockedHostReason;

TEST(TeamBlockedHost, TakesAnEventWithoutItsTime)
{
    toolchain::BlockedHostEvent event{.host = QStringLiteral("pub.dev"), .label = QStringLiteral("claude+login"),
                                      .reason = BlockedHostReason::port, .port = 8080};
    const TeamBlockedHost blocked = TeamBlockedHost::fromEvent(event);
    EXPECT_EQ(blocked, (TeamBlockedHost{QStringLiteral("pub.dev"), BlockedHostReason::port, 8080, QStringLiteral("claude+login")}));
    // Only the time moves here. Equality and hash must both stay the same, so that repeats of one
    // refusal count as one in a hashed container.
    event.blockedAt = event.blockedAt + std::chrono::seconds(5);
    EXPECT_EQ(TeamBlockedHost::fromEvent(event), blocked);
    EXPECT_EQ(qHash(TeamBlockedHost::fromEvent(event)), qHash(blocked));
    EXPECT_NE(blocked, (TeamBlockedHost{QStringLiteral("pub.dev"), BlockedHostReason::port, 8080, QStringLiteral("claude")}));

    EXPECT_EQ(blocked.provider(), CodingAgent::claude);
    EXPECT_EQ((TeamBlockedHost{.policy = QStringLiteral("opencode+build")}).provider(), CodingAgent::opencode);
    // The label "blocked" names no tool, so there is no provider to return.
    EXPECT_FALSE((TeamBlockedHost{.policy = QStringLiteral("blocked")}).provider());
}

TEST(TeamBlockedHost, NoteNamesThePurposeAndTheSwitchThatWouldOpenTheHost)
{
    // These endings are expected only where a switch that is still off would open the host; the
    // text before them is the host's purpose.
    const QString build = QStringLiteral(" — 작업의 「빌드 네트워크 허용」을 켜면 열려요.");
    const QString login = QStringLiteral(" — 작업의 「로그인 호스트 허용」을 켜면 열려요.");
    struct Case {
        const char* name;
        TeamBlockedHost blocked;
        std::optional<QString> note;
    };
    // The first two rows differ only in the label: pub.dev under "claude" gets its purpose plus
    // the build ending, while under "claude+build" the purpose stands alone.
    const QList<Case> table{
        {"default build host without build", {QStringLiteral("pub.dev"), BlockedHostReason::notAllowed, 443, QStringLiteral("claude")},
         QStringLiteral("패키지 메타데이터·아카이브") + build},
        {"default build host with build already on",
         {QStringLiteral("pub.dev"), BlockedHostReason::notAllowed, 443, QStringLiteral("claude+build")},
         QStringLiteral("패키지 메타데이터·아카이브")},
        {"login-only host without login",
         {QStringLiteral("claude.ai"), BlockedHostReason::notAllowed, 443, QStringLiteral("claude+build")},
         QStringLiteral("OAuth 로그인 승인 (구독 계정)") + login},
        {"host the tool denies that builds need",
         {QStringLiteral("github.com"), BlockedHostReason::notAllowed, 443, QStringLiteral("codex+login")},
         QStringLiteral("Codex 가 시작할 때 큐레이티드 플러그인 저장소(openai/plugins)를 git 으로 동기화합니다. 모델 호출과는 별개의 "
                        "요청이라 막아 둡니다.")
             + build},
        {"port other than 80 and 443", {QStringLiteral("pub.dev"), BlockedHostReason::port, 8080, QStringLiteral("claude")},
         std::nullopt},
        {"through the blocked proxy", {QStringLiteral("pub.dev"), BlockedHostReason::notAllowed, 443, QStringLiteral("blocked")},
         std::nullopt},
        {"unknown host", {QStringLiteral("evil.example"), BlockedHostReason::notAllowed, 443, QStringLiteral("codex")}, std::nullopt},
        {"always-open host", {QStringLiteral("api.anthropic.com"), BlockedHostReason::nonPublicAddress, 443, QStringLiteral("claude")},
         std::nullopt},
    };
    for (const Case& entry : table) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.blocked.note(), entry.note);
    }
}
