/*
 * Pins how a session's status text drives its look: the board column, the group it is filed under,
 * the badge tone and dot of that group, and a separate tone for task rows. One table runs these
 * mappings over a list of statuses. The remaining checks cover column titles, header colors, the
 * JSON form of card ids and the lookup of asset paths.
 */
#include "renewal_app/sessions/renewal_session_status.h"

#include "renewal_app/tests/sessions/renewal_session_fixture.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using vexa_core::CoreBadgeTone;

TEST(RenewalSessionStatus, ColumnGroupToneAndDotFollowTheStatusText)
{
    // boardTone and dot are looked up from the group, while column and rowTone come from the
    // status itself. That is why one status can look different on the board and in a task row.
    struct Case {
        QString status;
        int column;
        QString group;
        CoreBadgeTone boardTone;
        QString dot;
        CoreBadgeTone rowTone;
    };
    const QString neutralDot = QStringLiteral("assets/settings/local-neutral-dot.svg");
    const QString awaitingDot = QStringLiteral("assets/workspace/task-awaiting-dot.svg");
    const QString infoDot = QStringLiteral("assets/settings/problems-info-dot.svg");
    // Statuses match on their exact text. "완료 " with a trailing space is not "완료": it lands in
    // column 2 with a neutral tone, and its group is the text unchanged, space included.
    const QList<Case> cases = {
        {"확인 대기", 0, "확인 대기", CoreBadgeTone::warning, awaitingDot, CoreBadgeTone::warning},
        {"검토 대기", 0, "확인 대기", CoreBadgeTone::warning, awaitingDot, CoreBadgeTone::warning},
        {"실패", 0, "실패", CoreBadgeTone::destructive, "assets/settings/problems-danger-dot.svg", CoreBadgeTone::destructive},
        {"멈춤", 0, "멈춤", CoreBadgeTone::neutral, neutralDot, CoreBadgeTone::neutral},
        // Paused on the board, a failure in the task panel's rows.
        {"중단됨", 0, "멈춤", CoreBadgeTone::neutral, neutralDot, CoreBadgeTone::destructive},
        {"진행 중", 1, "진행 중", CoreBadgeTone::info, infoDot, CoreBadgeTone::info},
        {"실행 중", 1, "진행 중", CoreBadgeTone::info, infoDot, CoreBadgeTone::info},
        {"준비 중", 1, "진행 중", CoreBadgeTone::info, infoDot, CoreBadgeTone::info},
        {"대기", 2, "대기", CoreBadgeTone::neutral, neutralDot, CoreBadgeTone::neutral},
        {"반영됨", 2, "반영됨", CoreBadgeTone::neutral, neutralDot, CoreBadgeTone::neutral},
        {"완료 ", 2, "완료 ", CoreBadgeTone::neutral, neutralDot, CoreBadgeTone::neutral},
        {"완료", 3, "완료", CoreBadgeTone::success, "assets/settings/problems-success-dot.svg", CoreBadgeTone::success},
        {"취소됨", 3, "취소됨", CoreBadgeTone::neutral, neutralDot, CoreBadgeTone::neutral},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testing::session("/w/a", "1", c.status).column(), c.column) << c.status.toStdString();
        EXPECT_EQ(statusGroup(c.status), c.group) << c.status.toStdString();
        EXPECT_EQ(groupBadgeTone(statusGroup(c.status)), c.boardTone) << c.status.toStdString();
        EXPECT_EQ(groupDotIcon(statusGroup(c.status)), c.dot) << c.status.toStdString();
        EXPECT_EQ(taskRowTone(c.status), c.rowTone) << c.status.toStdString();
    }
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ((QStringList{columnTitle(0), columnTitle(1), columnTitle(2), columnTitle(3)}),
              (QStringList{"확인 대기", "진행 중", "대기", "완료"}));
    // The values are in ARGB order, so the leading FF means fully opaque.
    EXPECT_EQ(columnHeaderColor(0), QColor::fromRgba(0xFFE7A719));
    EXPECT_EQ(columnHeaderColor(3), QColor::fromRgba(0xFF14C37E));
}

TEST(RenewalSessionStatus, CardIdIsCompactJsonOfPathAndIdAndAssetsMapToTheKitsPictures)
{
    // The quotes in the path come out escaped, the Korean text stays readable and no space follows
    // the comma. Since the path is part of the id, equal session ids in two projects give
    // different cards.
    EXPECT_EQ(sessionCardId(testing::session("/w/앱 \"a\"", "agent-team/r1/t2", "대기")),
              QStringLiteral(R"(["/w/앱 \"a\"","agent-team/r1/t2"])"));
    EXPECT_EQ(boardAsset("filter-selected"), "assets/settings/terminal-chip-chevron-selected.svg");
    EXPECT_EQ(boardAsset("filter"), "assets/settings/terminal-chip-chevron.svg");
    EXPECT_EQ(boardAsset("search"), "assets/workspace/board-search.svg");
}

} // namespace
} // namespace varnel::renewal_app
