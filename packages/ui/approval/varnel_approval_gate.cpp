/*
 * Words the reason why approval is blocked, and makes the gate hashable and printable.
 */
#include "ui/approval/varnel_approval_gate.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::ui {

QString VarnelApprovalGate::noChangesReason()
{
    return QStringLiteral("승인할 변경이 없습니다 — 승인 대기 상태와 맞지 않습니다.");
}

std::optional<QString> VarnelApprovalGate::blockedReason() const
{
    // Checked first: a gate with all opened but a count of 0 cannot approve, yet would otherwise
    // give no reason.
    if (isEmpty())
        return noChangesReason();
    if (allOpened_)
        return std::nullopt;
    return QStringLiteral("승인 대상 변경 전체를 열어야 승인할 수 있습니다.");
}

QString VarnelApprovalGate::toString() const
{
    return QStringLiteral("VarnelApprovalGate(allOpened: %1, count: %2)")
            .arg(allOpened_ ? QStringLiteral("true") : QStringLiteral("false"))
            .arg(count_);
}

size_t qHash(const VarnelApprovalGate& gate, size_t seed)
{
    // Hashes both fields that equality compares, so equal gates hash alike.
    return qHashMulti(seed, gate.allOpened(), gate.count());
}

void PrintTo(const VarnelApprovalGate& gate, std::ostream* out)
{
    *out << gate.toString().toStdString();
}

} // namespace varnel::ui
