/*
 * Gives a task status its Korean label and decides whether the task still counts as active in its
 * run.
 */
#include "agent_team_app/run_engine/team_task_status.h"

namespace varnel::agent_team_app {

QString label(TeamTaskStatus status)
{
    switch (status) {
    case TeamTaskStatus::queued:
        return QStringLiteral("대기");
    case TeamTaskStatus::preparing:
        return QStringLiteral("준비 중");
    case TeamTaskStatus::running:
        return QStringLiteral("실행 중");
    case TeamTaskStatus::review:
        return QStringLiteral("검토 대기");
    case TeamTaskStatus::completed:
        return QStringLiteral("완료");
    case TeamTaskStatus::failed:
        return QStringLiteral("실패");
    case TeamTaskStatus::cancelled:
        return QStringLiteral("취소됨");
    case TeamTaskStatus::interrupted:
        return QStringLiteral("중단됨");
    }
    // The switch has no default, so a compiler warning can point out a newly added status without
    // a label; such a status shows its enumerator name.
    return enumName(status);
}

bool isActive(TeamTaskStatus status)
{
    // The other five, review among them, are not active. A new status counts as inactive until it
    // is listed here.
    return status == TeamTaskStatus::queued || status == TeamTaskStatus::preparing || status == TeamTaskStatus::running;
}

} // namespace varnel::agent_team_app
