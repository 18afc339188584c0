/*
 * Builds the two refined `unavailable` failures and maps any exception to the sentence shown for
 * it. The exception_ptr overload rethrows to recover the type and passes it to the reference
 * overload, where the wording is chosen.
 */
#include "projects_app/operational_logs/operational_log_failure.h"

namespace varnel::projects_app {

OperationalLogFailure OperationalLogFailure::toolMissing()
{
    OperationalLogFailure failure(Kind::unavailable);
    failure.toolMissing_ = true;
    return failure;
}

OperationalLogFailure OperationalLogFailure::versionTwoNeeded()
{
    OperationalLogFailure failure(Kind::unavailable);
    failure.versionTwoNeeded_ = true;
    return failure;
}

QString OperationalLogFailure::text() const { return QStringLiteral("OperationalLogFailure(") + enumName(kind_) + u')'; }

QString operationalLogFailureMessage(const std::exception& error)
{
    const auto* failure = dynamic_cast<const OperationalLogFailure*>(&error);
    // The flags are tested before the kind because both kinds are `unavailable`, and the switch
    // alone would give the general sentence.
    if (failure && failure->isToolMissing())
        return QStringLiteral("AWS CLI(aws)를 찾지 못했어요. AWS CLI 버전 2를 설치하고 프로필을 설정한 뒤 다시 시도해 주세요.");
    if (failure && failure->needsVersionTwo())
        return QStringLiteral("AWS CLI 버전 2가 필요해요. 설치된 aws를 버전 2로 바꾼 뒤 다시 시도해 주세요.");
    // An exception of another type leaves `failure` null and is treated as `unavailable`.
    switch (failure ? failure->kind() : OperationalLogFailureKind::unavailable) {
    case OperationalLogFailureKind::denied:
        return QStringLiteral("이 프로젝트의 로그를 읽을 권한을 확인해 주세요.");
    case OperationalLogFailureKind::authentication:
        return QStringLiteral("선택한 AWS 프로필로 다시 로그인해 주세요.");
    case OperationalLogFailureKind::changed:
        return QStringLiteral("로그 연결 파일이 바뀌었어요. 다시 확인한 뒤 시도해 주세요.");
    case OperationalLogFailureKind::cancelled:
        return QStringLiteral("작업 공간이나 로그 선택이 바뀌어 조회를 취소했어요.");
    case OperationalLogFailureKind::storage:
        return QStringLiteral("로그 연결을 저장하지 못했어요. 폴더 접근 권한을 확인해 주세요.");
    case OperationalLogFailureKind::invalid:
        return QStringLiteral("로그 연결이나 응답 형식을 확인해 주세요.");
    // Leaves the switch to share the closing sentence, which also serves as the fallback.
    case OperationalLogFailureKind::unavailable:
        break;
    }
    return QStringLiteral("로그를 불러오지 못했어요. AWS CLI와 프로필, 연결 상태를 확인해 주세요.");
}

QString operationalLogFailureMessage(const std::exception_ptr& error)
{
    // An exception_ptr can only be inspected by rethrowing it. A null pointer throws nothing, and
    // an exception not derived from std::exception is swallowed; both reach the plain
    // std::exception below and get the `unavailable` sentence.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return operationalLogFailureMessage(caught);
    } catch (...) {
    }
    return operationalLogFailureMessage(std::exception());
}

} // namespace varnel::projects_app
