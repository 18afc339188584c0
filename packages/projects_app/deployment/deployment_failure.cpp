/*
 * Builds deployment failures and turns any exception into one Korean sentence for a person. The
 * exception_ptr overload rethrows to get the object back and passes it to the other overload,
 * which chooses by dynamic type and then by kind.
 */
#include "projects_app/deployment/deployment_failure.h"

namespace varnel::projects_app {

DeploymentFailure DeploymentFailure::toolMissing()
{
    DeploymentFailure failure(Kind::unavailable);
    failure.toolMissing_ = true;
    return failure;
}

QString DeploymentFailure::text() const { return QStringLiteral("DeploymentFailure(") + nameOf(kind_) + u')'; }

QString deploymentFailureMessage(const std::exception& error)
{
    const auto* failure = dynamic_cast<const DeploymentFailure*>(&error);
    // Asked before the switch: toolMissing() also carries `unavailable`, so the kind alone would
    // lead to the generic sentence at the end.
    if (failure && failure->isToolMissing())
        return QStringLiteral("GitHub CLI(gh)를 찾지 못했어요. 설치하고 gh auth login으로 로그인한 뒤 다시 시도해 주세요.");
    // An exception of another type is treated as `unavailable`, which breaks out of the switch to
    // the generic sentence.
    switch (failure ? failure->kind() : DeploymentFailureKind::unavailable) {
    case DeploymentFailureKind::denied:
        return QStringLiteral("온라인 권한과 프로젝트 신뢰를 확인해 주세요.");
    case DeploymentFailureKind::authentication:
        return QStringLiteral("GitHub 로그인을 확인해 주세요.");
    case DeploymentFailureKind::uncertain:
        return QStringLiteral("요청 결과를 확인 중이에요. 중복 배포하지 않고 같은 실행을 다시 찾습니다.");
    case DeploymentFailureKind::journal:
        return QStringLiteral("이 프로젝트의 배포 기록을 먼저 확인해 주세요. 미해결 요청이나 저장 오류가 있을 수 있어요.");
    case DeploymentFailureKind::releaseUnknown:
        return QStringLiteral("현재 서비스의 버전을 확인하지 못했어요. 상태 주소를 확인한 뒤 다시 시도해 주세요.");
    case DeploymentFailureKind::invalid:
        return QStringLiteral("설정이나 배포 대상이 바뀌었어요. 새로고침한 뒤 다시 확인해 주세요.");
    case DeploymentFailureKind::closed:
    case DeploymentFailureKind::notFound:
    case DeploymentFailureKind::unavailable:
        break;
    }
    return QStringLiteral("배포 상태를 확인하지 못했어요. 연결과 접근 권한을 확인하고 다시 시도해 주세요.");
}

QString deploymentFailureMessage(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return deploymentFailureMessage(caught);
    } catch (...) {
    }
    // Reached when the pointer is null or the thrown value does not derive from std::exception; a
    // plain std::exception then selects the generic sentence.
    return deploymentFailureMessage(std::exception());
}

} // namespace varnel::projects_app
