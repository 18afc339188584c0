// The approval gate: when approval is available and why not.

#include "ui/approval/varnel_approval_gate.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Puts gates with different opened flags and change counts through their questions: whether there
// is anything to approve, whether approval is open, and why not. The count is judged before the
// flag, and a reason is given just when approval is refused.
TEST(VarnelApprovalGate, ApprovesOnlyPendingChangesThatWereAllOpened)
{
    const QString noChanges = QStringLiteral("승인할 변경이 없습니다 — 승인 대기 상태와 맞지 않습니다.");
    const QString openAll = QStringLiteral("승인 대상 변경 전체를 열어야 승인할 수 있습니다.");
    struct Case {
        bool allOpened;
        int count;
        bool isEmpty, canApprove;
        std::optional<QString> reason;
    };
    // A count of -1 is treated like zero, so an opened flag cannot approve without changes.
    const Case cases[] = {
            {true, 0, true, false, noChanges},  {false, 0, true, false, noChanges}, {true, -1, true, false, noChanges},
            {false, 2, false, false, openAll},  {true, 2, false, true, std::nullopt}, {true, 1, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const VarnelApprovalGate gate(c.allOpened, c.count);
        SCOPED_TRACE(gate.toString().toStdString());
        EXPECT_EQ(gate.isEmpty(), c.isEmpty);
        EXPECT_EQ(gate.canApprove(), c.canApprove);
        EXPECT_EQ(gate.blockedReason(), c.reason);
    }
    EXPECT_EQ(VarnelApprovalGate(true, 2).toString(), QStringLiteral("VarnelApprovalGate(allOpened: true, count: 2)"));
    // A default gate starts out refusing.
    EXPECT_EQ(VarnelApprovalGate(), VarnelApprovalGate(false, 0));
}

} // namespace
} // namespace varnel::ui
