/*
 * Gives each server state its label, badge tone and optional detail line; exited is the case after
 * each switch.
 */
#include "ui/problems/varnel_server_status_kind.h"

namespace varnel::ui {

QString labelOf(VarnelServerStatusKind kind)
{
    switch (kind) {
    case VarnelServerStatusKind::starting: return QStringLiteral("시작 중");
    case VarnelServerStatusKind::running: return QStringLiteral("실행 중");
    case VarnelServerStatusKind::absent: return QStringLiteral("없음");
    case VarnelServerStatusKind::exited: break;
    }
    return QStringLiteral("종료됨");
}

VarnelAlertTone toneOf(VarnelServerStatusKind kind)
{
    switch (kind) {
    case VarnelServerStatusKind::starting: return VarnelAlertTone::info;
    case VarnelServerStatusKind::running: return VarnelAlertTone::success;
    case VarnelServerStatusKind::absent: return VarnelAlertTone::danger;
    case VarnelServerStatusKind::exited: break;
    }
    return VarnelAlertTone::warning;
}

std::optional<QString> statusLineTextOf(VarnelServerStatusKind kind, const std::optional<QString>& detail)
{
    // Tested before the kind, so even a starting or exited server has no line without a detail.
    if (!detail)
        return std::nullopt;
    switch (kind) {
    // The detail's text is not shown here; its presence alone brings the line up.
    case VarnelServerStatusKind::starting: return QStringLiteral("시작 중");
    case VarnelServerStatusKind::running: return std::nullopt;
    case VarnelServerStatusKind::absent: return QStringLiteral("없음 — ") + *detail;
    case VarnelServerStatusKind::exited: break;
    }
    // The detail is taken as the exit code: "1" gives "종료됨(코드 1)".
    return QStringLiteral("종료됨(코드 ") + *detail + QLatin1Char(')');
}

} // namespace varnel::ui
