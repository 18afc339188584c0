#pragma once
// What a session's Korean status text decides: its board column (by exact text), the reduced
// status group the filters and board badges work on, the badge tone and dot of a group, and the
// task panel's own tone table, which reads "중단됨" as a failure where the board reads it as paused.

#include "vexa_core/component/contracts/badge/core_badge_tone.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace varnel::renewal_app {

struct RenewalSession;

int sessionColumn(const QString& status);
// "확인 대기", "진행 중", "대기", "완료" for columns 0 to 3.
QString columnTitle(int column);
QColor columnHeaderColor(int column);

QString statusGroup(const QString& status);
// The six groups every status filter and legend offers first, in their order.
const QStringList& baseStatusGroups();
vexa_core::CoreBadgeTone groupBadgeTone(const QString& group);
// The dot before a badge's label, an asset path of the application kit's package.
QString groupDotIcon(const QString& group);
// The task panel's row tone, by exact status text.
vexa_core::CoreBadgeTone taskRowTone(const QString& status);

// Compact JSON of [projectPath, id]: one card per session on the board and in the card order.
QString sessionCardId(const RenewalSession& session);
// The board's pictures, asset paths of the application kit's package.
QString boardAsset(const QString& name);

} // namespace varnel::renewal_app
