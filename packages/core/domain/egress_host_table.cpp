/*
 * Holds the host data for agent and build egress: build hosts named by role, one catalog per
 * coding tool, and the default build-host table. Each accessor fills function-local statics on its
 * first call and then returns a reference to the same data. The role names feed both the shared
 * constants and the build table, so changing a name there changes it for Codex and for builds
 * alike. The tables only record access, risk and wording; enforcing them is left to the callers.
 */
#include "core/domain/egress_host_table.h"

namespace varnel::core {

const BuildHostNames& buildHostNames()
{
    // Designated initialisers must follow the declaration order of BuildHostNames, so moving a
    // field there means moving its line here.
    static const BuildHostNames names{.packageRegistry = QStringLiteral("pub.dev"),
                                      .sdkArtifacts = QStringLiteral("storage.googleapis.com"),
                                      .sourceHosting = QStringLiteral("github.com"),
                                      .gradleDistribution = QStringLiteral("services.gradle.org"),
                                      .googleMaven = QStringLiteral("dl.google.com"),
                                      .mavenCentral = QStringLiteral("repo.maven.apache.org"),
                                      .podContent = QStringLiteral("cdn.cocoapods.org"),
                                      .sourceHostingApi = QStringLiteral("api.github.com")};
    return names;
}

} // namespace varnel::core

namespace varnel::core::detail {

namespace {

// Hosts that appear in more than one place.
const QString anthropicApi = QStringLiteral("api.anthropic.com");
const QString openAiApi = QStringLiteral("api.openai.com");
// References into the function-local static, not copies. The call constructs that static on
// demand, so these bind correctly whatever order source files are initialised in.
const QString& codeHosting = buildHostNames().sourceHosting;
const QString& codeHostingApi = buildHostNames().sourceHostingApi;

const QString modelApiNote = QStringLiteral(
    "자기 API 키를 가진 공격자가 Files API 등으로 올릴 수 있습니다. 모델 호출에 필요해 열어 둘 수밖에 없는 잔여 위험입니다.");
const QString loginNote = QStringLiteral("제공자 계정 호스트입니다. 로그인할 때만 열어 줍니다.");
// Tells the person that the host opens only with the task's build-network option, so it fits
// denied entries alone.
const QString deniedNote = QStringLiteral(
    "범용 업로드 호스트입니다 — 공격자 토큰으로 push·gist 를 할 수 있어 기본으로 막고, 작업의 「빌드 네트워크 허용」을 켤 때만 "
    "열립니다.");

// Takes the risk before the texts, while AgentHost itself has the description before the risk. The
// note arrives as a QString so that several entries can share one; the description is a UTF-8
// literal and is converted here.
AgentHost entry(QString host, AgentHostAccess access, UploadRisk risk, const char* description, QString note)
{
    return AgentHost{std::move(host), access, QString::fromUtf8(description), risk, std::move(note)};
}

// Unlike entry, this converts the note as well, so both texts must be UTF-8 literals.
DefaultHost build(QString host, QSet<BuildTarget> targets, UploadRisk risk, const char* description, const char* note)
{
    return DefaultHost{std::move(host), std::move(targets), QString::fromUtf8(description), risk,
                       QString::fromUtf8(note)};
}

} // namespace

// The first call builds all three lists, whichever tool is asked for. They copy the shared strings
// above, so call this only once this file's globals are initialised; buildHostTable reads just
// buildHostNames() and literals and has no such condition.
const QList<AgentHost>& agentHostTable(AgentCli cli)
{
    using A = AgentHostAccess;
    using R = UploadRisk;
    static const QList<AgentHost> claude{
        entry(anthropicApi, A::always, R::medium, "Claude Code 모델 호출 (Messages API)", modelApiNote),
        entry(QStringLiteral("claude.ai"), A::loginOnly, R::medium, "OAuth 로그인 승인 (구독 계정)", loginNote),
        entry(QStringLiteral("platform.claude.com"), A::loginOnly, R::medium, "OAuth 로그인 · API 콘솔 계정", loginNote),
        entry(QStringLiteral("console.anthropic.com"), A::loginOnly, R::medium, "OAuth 토큰 발급 · 갱신", loginNote),
    };
    // chatgpt.com is open beside the API host because a ChatGPT account login uses a different
    // back end. The two code-hosting entries are denied here, although the same names are default
    // hosts in the build table.
    static const QList<AgentHost> codex{
        entry(openAiApi, A::always, R::medium, "Codex 모델 호출 (Responses API · WebSocket)", modelApiNote),
        entry(QStringLiteral("chatgpt.com"), A::always, R::medium, "ChatGPT 계정으로 로그인했을 때의 Codex 백엔드", modelApiNote),
        entry(QStringLiteral("auth.openai.com"), A::loginOnly, R::medium, "OAuth 로그인 · 토큰 갱신", loginNote),
        entry(codeHosting, A::denied, R::high,
              "Codex 가 시작할 때 큐레이티드 플러그인 저장소(openai/plugins)를 git 으로 동기화합니다. 모델 호출과는 별개의 요청이라 "
              "막아 둡니다.",
              deniedNote),
        entry(codeHostingApi, A::denied, R::high,
              "Codex 의 플러그인 아카이브 내려받기와 새 버전 확인(releases/latest) 요청입니다. 모델 호출과는 별개라 막아 둡니다.",
              deniedNote),
    };
    // Both model providers are listed because the chosen model decides which one is called.
    // Nothing here is login-only or denied; even the npm registry stays open, since provider SDKs
    // are installed while the tool runs.
    static const QList<AgentHost> opencode{
        entry(QStringLiteral("models.dev"), A::always, R::low, "OpenCode 모델 카탈로그 조회 — 기동 때 요청",
              QStringLiteral("카탈로그 조회로만 관측됐습니다. 업로드 경로는 확인하지 못했습니다.")),
        entry(QStringLiteral("opencode.ai"), A::always, R::medium, "OpenCode Zen 게이트웨이 · 세션 공유",
              QStringLiteral("계정 키가 있으면 세션을 공유(업로드)할 수 있는 제공자 호스트입니다.")),
        entry(QStringLiteral("api.opencode.ai"), A::always, R::low, "제공자 · 모델 메타데이터 조회",
              QStringLiteral("읽기용 조회 호스트입니다.")),
        entry(anthropicApi, A::always, R::medium, "선택한 모델이 Anthropic 일 때의 제공자 API", modelApiNote),
        entry(openAiApi, A::always, R::medium, "선택한 모델이 OpenAI 일 때의 제공자 API", modelApiNote),
        entry(QStringLiteral("registry.npmjs.org"), A::always, R::medium, "OpenCode 가 실행 중 제공자 SDK 를 npm 으로 설치합니다",
              QStringLiteral("공격자 토큰으로 npm publish 를 해 패키지에 실어 올릴 수 있습니다. 이 도구에만 열리는 잔여 위험입니다.")),
    };
    // There is no default label, so a compiler that checks enum switches can point out a tool
    // added later. Until it gets a case, such a tool would receive the opencode list from the
    // final return.
    switch (cli) {
    case AgentCli::claude:
        return claude;
    case AgentCli::codex:
        return codex;
    case AgentCli::opencode:
        break;
    }
    return opencode;
}

const QList<DefaultHost>& buildHostTable()
{
    using T = BuildTarget;
    using R = UploadRisk;
    const BuildHostNames& names = buildHostNames();
    const char* generalUploadNote =
        "공격자 토큰으로 push·gist·이슈를 올릴 수 있는 범용 업로드 호스트입니다. 에이전트 기본 허용에서 빼고 「빌드 네트워크 허용」을 켠 "
        "작업에서만 엽니다.";
    // Order matters for the wording: the descriptions of objects.githubusercontent.com and
    // plugins-artifacts.gradle.org refer to the entry above them, so each must stay directly below
    // its partner.
    static const QList<DefaultHost> table{
        build(names.packageRegistry, {T::all}, R::medium, "패키지 메타데이터·아카이브",
              "자기 토큰을 가진 공격자가 pub publish 로 패키지에 실어 올릴 수 있습니다."),
        build(names.sdkArtifacts, {T::all}, R::high, "SDK·엔진 아티팩트와 툴킷의 Android 아티팩트 저장소",
              "서명 URL 로 임의 버킷에 올릴 수 있는 범용 업로드 호스트입니다. 에이전트 기본 허용에서 빼고 「빌드 네트워크 허용」을 켠 "
              "작업에서만 엽니다."),
        build(names.sourceHosting, {T::all}, R::high, "git 소스 의존성, 툴킷 버전 확인, 빌드 도구 배포본의 리다이렉트", generalUploadNote),
        build(names.gradleDistribution, {T::android}, R::low, "Gradle wrapper (리다이렉트만 발급)",
              "리다이렉트만 발급하는 읽기 전용 호스트입니다."),
        build(QStringLiteral("release-assets.githubusercontent.com"), {T::android}, R::low, "Gradle 배포 zip 의 실제 바이트",
              "릴리스 자산을 내려받는 읽기 전용 CDN 입니다."),
        build(QStringLiteral("objects.githubusercontent.com"), {T::android}, R::low, "위 호스트의 구 버전 — 방어적 허용", "내려받기 전용 CDN 입니다."),
        build(names.googleMaven, {T::android}, R::low, "Google Maven(/dl/android/maven2/), Android SDK 저장소",
              "읽기 전용 다운로드 호스트입니다."),
        build(names.mavenCentral, {T::android}, R::low, "Maven Central",
              "읽기용 호스트입니다. 게시는 별도 호스트·계정으로 합니다."),
        build(QStringLiteral("repo1.maven.org"), {T::android}, R::low, "Maven Central 대체 엔드포인트",
              "읽기용 호스트입니다. 게시는 별도 호스트·계정으로 합니다."),
        build(QStringLiteral("plugins.gradle.org"), {T::android}, R::low, "Gradle 플러그인 포털",
              "플러그인을 내려받는 용도로만 취급합니다. 게시는 별도 인증 API 입니다."),
        build(QStringLiteral("plugins-artifacts.gradle.org"), {T::android}, R::low, "위 포털의 303 리다이렉트 대상",
              "내려받기 전용 리다이렉트 대상입니다."),
        build(names.podContent, {T::applePlatform}, R::low, "pod install", "읽기 전용 CDN 입니다."),
        build(QStringLiteral("trunk.cocoapods.org"), {T::applePlatform}, R::medium, "pod trunk 조회 — #38 실측",
              "자기 토큰을 가진 공격자가 pod trunk push 로 올릴 수 있습니다."),
        build(names.sourceHostingApi, {T::applePlatform}, R::high,
              "CocoaPods 가 실제로 호출하는 코드 호스팅 REST API — 세 운영체제에서 실측", generalUploadNote),
    };
    return table;
}

} // namespace varnel::core::detail
