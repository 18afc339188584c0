/*
 * Pins the sentences shown for deployment failures and the small value types around them. The
 * failure tests pass errors to deploymentFailureMessage, both directly and as exception pointers,
 * and compare the whole Korean sentence. The value tests cover the enumerations' printed, parsed
 * and displayed names, the commit and digest patterns, and when a run counts as finished. Nothing
 * here keeps state between tests, so they can run in any order.
 */
#include "projects_app/deployment/deployment_failure.h"

#include "base/failures.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace varnel::projects_app {
namespace {

// The fallback sentence, expected both for failure kinds without advice of their own and for
// errors that are not deployment failures at all.
const QString kGeneric = QStringLiteral("배포 상태를 확인하지 못했어요. 연결과 접근 권한을 확인하고 다시 시도해 주세요.");

TEST(DeploymentFailureTest, EachFailureHasItsSentence)
{
    // Three kinds share the generic sentence: closed, notFound and unavailable. The toolMissing
    // entry is also of kind unavailable but has its own advice, so the message can't be chosen
    // from the kind alone.
    const struct {
        DeploymentFailure failure;
        QString text;
    } cases[] = {
        {DeploymentFailure(DeploymentFailureKind::denied), QStringLiteral("온라인 권한과 프로젝트 신뢰를 확인해 주세요.")},
        {DeploymentFailure(DeploymentFailureKind::authentication), QStringLiteral("GitHub 로그인을 확인해 주세요.")},
        {DeploymentFailure(DeploymentFailureKind::uncertain),
         QStringLiteral("요청 결과를 확인 중이에요. 중복 배포하지 않고 같은 실행을 다시 찾습니다.")},
        {DeploymentFailure(DeploymentFailureKind::journal),
         QStringLiteral("이 프로젝트의 배포 기록을 먼저 확인해 주세요. 미해결 요청이나 저장 오류가 있을 수 있어요.")},
        // A run that was found but not journalled changes nothing in what the person is told.
        {DeploymentFailure(DeploymentFailureKind::journal, 42),
         QStringLiteral("이 프로젝트의 배포 기록을 먼저 확인해 주세요. 미해결 요청이나 저장 오류가 있을 수 있어요.")},
        {DeploymentFailure(DeploymentFailureKind::releaseUnknown),
         QStringLiteral("현재 서비스의 버전을 확인하지 못했어요. 상태 주소를 확인한 뒤 다시 시도해 주세요.")},
        {DeploymentFailure(DeploymentFailureKind::invalid), QStringLiteral("설정이나 배포 대상이 바뀌었어요. 새로고침한 뒤 다시 확인해 주세요.")},
        {DeploymentFailure(DeploymentFailureKind::closed), kGeneric},
        {DeploymentFailure(DeploymentFailureKind::notFound), kGeneric},
        {DeploymentFailure(DeploymentFailureKind::unavailable), kGeneric},
        {DeploymentFailure::toolMissing(),
         QStringLiteral("GitHub CLI(gh)를 찾지 못했어요. 설치하고 gh auth login으로 로그인한 뒤 다시 시도해 주세요.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure.text().toStdString());
        EXPECT_EQ(deploymentFailureMessage(c.failure), c.text);
        // A caller that only holds a caught exception must get the same sentence as one that holds
        // the failure itself, so the pointer has to be unwrapped to its real type.
        EXPECT_EQ(deploymentFailureMessage(std::make_exception_ptr(c.failure)), c.text);
    }
}

TEST(DeploymentFailureTest, OtherErrorsGetTheGenericSentence)
{
    // The error's own text, such as the timeout or the file path below, must not show up in the
    // sentence.
    EXPECT_EQ(deploymentFailureMessage(std::runtime_error("timed out after 10 s")), kGeneric);
    EXPECT_EQ(deploymentFailureMessage(FileSystemError(QStringLiteral("Cannot open file"), QStringLiteral("/p/x"))), kGeneric);
    EXPECT_EQ(deploymentFailureMessage(std::make_exception_ptr(StateError(QStringLiteral("closed")))), kGeneric);
    // A thrown int has no std::exception base, so this covers the path where a handler for
    // standard exceptions would not match.
    EXPECT_EQ(deploymentFailureMessage(std::make_exception_ptr(42)), kGeneric);
}

TEST(DeploymentFailureTest, KeepsKindRunAndToolFlag)
{
    const DeploymentFailure journal(DeploymentFailureKind::journal, 42);
    EXPECT_EQ(journal.runId(), 42);
    EXPECT_FALSE(journal.isToolMissing());
    EXPECT_EQ(DeploymentFailure(DeploymentFailureKind::invalid).text(), u"DeploymentFailure(invalid)");
    // A missing tool has the same kind and printed text as any unavailable failure and carries no
    // run id. Code that must tell the two apart needs the tool flag.
    const DeploymentFailure missing = DeploymentFailure::toolMissing();
    EXPECT_EQ(missing.kind(), DeploymentFailureKind::unavailable);
    EXPECT_EQ(missing.text(), u"DeploymentFailure(unavailable)");
    EXPECT_EQ(missing.runId(), std::nullopt);
}

TEST(DeploymentValuesTest, EnumerationsPrintAndParseTheirNames)
{
    // The printed form carries the type name in front. The parsers below accept only the bare
    // name, so the two forms can't be swapped when values are stored and read back.
    EXPECT_EQ(toString(DeploymentEnvironment::production), u"DeploymentEnvironment.production");
    EXPECT_EQ(toString(DeploymentPhase::switchTraffic), u"DeploymentPhase.switchTraffic");
    EXPECT_EQ(toString(DeploymentOutcome::rolledBack), u"DeploymentOutcome.rolledBack");
    EXPECT_EQ(toString(DeploymentFailureKind::releaseUnknown), u"DeploymentFailureKind.releaseUnknown");
    EXPECT_EQ(toString(DeploymentOperation::rollback), u"DeploymentOperation.rollback");
    // Walking the list of values means that an enumerator added to it is checked for a round trip
    // without a change here.
    for (const DeploymentEnvironment environment : allDeploymentEnvironments)
        EXPECT_EQ(deploymentEnvironmentNamed(nameOf(environment)), environment);
    for (const DeploymentPhase phase : allDeploymentPhases)
        EXPECT_EQ(deploymentPhaseNamed(nameOf(phase)), phase);
    EXPECT_EQ(deploymentOperationNamed(u"rollback"), DeploymentOperation::rollback);
    EXPECT_EQ(deploymentOutcomeNamed(u"awaitingEvidence"), DeploymentOutcome::awaitingEvidence);
    EXPECT_EQ(deploymentFailureKindNamed(u"notFound"), DeploymentFailureKind::notFound);
    // Names are exact: no other case, no printed form, no near names.
    for (const QString& name : {QStringLiteral("Production"), QStringLiteral("prod"), QStringLiteral("DeploymentEnvironment.production"),
                                QStringLiteral("")})
        EXPECT_EQ(deploymentEnvironmentNamed(name), std::nullopt) << name.toStdString();
    EXPECT_EQ(label(DeploymentEnvironment::development), u"개발");
    EXPECT_EQ(label(DeploymentEnvironment::staging), u"스테이징");
    EXPECT_EQ(label(DeploymentEnvironment::production), u"운영");
}

TEST(DeploymentValuesTest, ShaAndDigestPatterns)
{
    // 16 characters repeated 4 times give the 64 hex digits of a digest; the first 40 serve as a
    // commit.
    const QString hex64 = QStringLiteral("0123456789abcdef").repeated(4);
    const struct {
        QString text;
        bool sha;
        bool digest;
    } cases[] = {
        {hex64.left(40), true, false},
        {hex64.left(40).toUpper(), false, false},
        {hex64.left(39), false, false},
        {hex64.left(41), false, false},
        {hex64.left(39) + u'g', false, false},
        {QStringLiteral("sha256:") + hex64, false, true},
        {QStringLiteral("sha256:") + hex64.toUpper(), false, false},
        {QStringLiteral("sha256:") + hex64.left(63), false, false},
        {QStringLiteral("sha512:") + hex64, false, false},
        {QStringLiteral(" sha256:") + hex64.left(63), false, false},
    };
    // Each text goes through both patterns, so a commit must also fail as a digest and the
    // reverse. The last entry has the right total length, 1 + 7 + 63 = 71 characters like 7 + 64,
    // and fails only because of its leading space.
    for (const auto& c : cases) {
        EXPECT_EQ(isDeploymentSha(c.text), c.sha) << c.text.toStdString();
        EXPECT_EQ(isDeploymentDigest(c.text), c.digest) << c.text.toStdString();
    }
}

TEST(DeploymentValuesTest, RunIsTerminalOnlyWhenCompleted)
{
    DeploymentRun run{.id = 7, .runAttempt = 1, .status = QStringLiteral("in_progress")};
    EXPECT_FALSE(run.terminal());
    // The conclusion is still unset here, so being terminal depends on the status and not on how
    // the run ended.
    run.status = QStringLiteral("completed");
    EXPECT_TRUE(run.terminal());
    DeploymentRun other = run;
    EXPECT_EQ(other, run);
    // Equality must take in the conclusion, or a run that gains its result would look unchanged.
    other.conclusion = QStringLiteral("success");
    EXPECT_NE(other, run);
}

} // namespace
} // namespace varnel::projects_app
