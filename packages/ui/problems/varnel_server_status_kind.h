#pragma once
// Where the language server stands, as the problems list's status line shows it: a label, the tone
// of its badge and, for a server that is not running, the text of its detail line.

#include "base/enum_text.h"
#include "ui/surface/varnel_alert_tone.h"

#include <QString>
#include <optional>

namespace varnel::ui {

VARNEL_ENUM(VarnelServerStatusKind, starting, running, absent, exited)

// "시작 중", "실행 중", "없음" or "종료됨".
QString labelOf(VarnelServerStatusKind kind);
VarnelAlertTone toneOf(VarnelServerStatusKind kind);
// The line under the header for a given detail: none while running or without a detail.
std::optional<QString> statusLineTextOf(VarnelServerStatusKind kind, const std::optional<QString>& detail);

} // namespace varnel::ui
