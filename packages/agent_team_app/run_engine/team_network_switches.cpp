/*
 * Turns a network policy into the Korean text that tells a person what a run may reach. The
 * sentences are gathered in a list and joined at the end: two when both switches are off, four
 * when both are on.
 */
#include "agent_team_app/run_engine/team_network_switches.h"

#include <QStringList>

namespace varnel::agent_team_app {

QString TeamNetworkSwitches::summary(const core::AgentNetworkPolicy& policy)
{
    QStringList sentences{QStringLiteral("모델 호출 호스트는 항상 열려 있어요.")};
    if (policy.buildHostsAllowed) {
        QStringList uploadCapable;
        for (const core::DefaultHost& host : policy.buildHosts()) {
            // Only hosts rated high are named in the warning; the other build hosts open as well
            // but are covered by the general sentence.
            if (host.uploadRisk == core::UploadRisk::high)
                uploadCapable.append(host.host);
        }
        sentences.append(QStringLiteral("빌드·패키지 호스트도 열려요."));
        sentences.append(QStringLiteral("업로드가 가능한 호스트(") + uploadCapable.join(QStringLiteral(" · "))
                         + QStringLiteral(")도 함께 열리니 신뢰하는 저장소에서만 켜세요."));
    } else {
        sentences.append(QStringLiteral("툴킷 패키지 저장소, Android 빌드 도구(Gradle·Maven), Apple 플랫폼 의존성 관리자(CocoaPods) "
                                        "등의 빌드·패키지 호스트는 막혀 있어서 패키지를 받거나 빌드하는 명령이 실패할 수 있어요."));
    }
    // Independent of the build switch. Blocked login hosts get no sentence, unlike blocked build
    // hosts.
    if (policy.loginAllowed) {
        QStringList loginHosts;
        for (const core::AgentHost& host : policy.providerHosts()) {
            if (host.access == core::AgentHostAccess::loginOnly)
                loginHosts.append(host.host);
        }
        sentences.append(QStringLiteral("로그인·토큰 갱신 호스트(") + loginHosts.join(QStringLiteral(" · "))
                         + QStringLiteral(")도 열려요."));
    }
    return sentences.join(QLatin1Char(' '));
}

} // namespace varnel::agent_team_app
