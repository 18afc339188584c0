// The drag session's announcements: one per real change, synchronously, and a full clear at the end.

#include "flexi_board/drag/drag_session.h"

#include <gtest/gtest.h>

namespace varnel::flexi_board {
namespace {

// GoogleTest builds a new fixture for each test, so the session starts idle and the count at zero.
class DragSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The slot runs inside the emitting call, so the count can be read as soon as a session
        // method returns.
        QObject::connect(&session, &DragSession::changed, [this] { ++notified; });
    }

    void startFirstCard()
    {
        session.start(QStringLiteral("card"), QStringLiteral("sessions"), QStringLiteral("0"), QSizeF(240, 80), QPointF(30, 40), 1, 7);
    }

    DragSession session;
    int notified = 0;
};

TEST_F(DragSessionTest, StartHoversTheSourceAndNotifiesOnce)
{
    startFirstCard();
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(session.isActive());
    EXPECT_EQ(session.cardId(), "card");
    EXPECT_EQ(session.sourceBoardId(), "sessions");
    EXPECT_EQ(session.hoverBoardId(), "sessions");
    EXPECT_EQ(session.sourceColumnId(), "0");
    EXPECT_EQ(session.hoverColumnId(), "0");
    EXPECT_EQ(session.sourceIndex(), 1);
    // start() takes no hover arguments, so the hover board, column and index checked here have to
    // come from the source ones.
    EXPECT_EQ(session.hoverIndex(), 1);
    EXPECT_EQ(session.position(), QPointF(30, 40));
    EXPECT_EQ(session.cardSize(), QSizeF(240, 80));
    EXPECT_EQ(session.pointer(), 7);
    EXPECT_FALSE(session.isRejected());
}

TEST_F(DragSessionTest, UpdateHoverNotifiesOnlyWhenAValueChanged)
{
    struct Case {
        const char* what;
        QString board;
        QString column;
        int index;
        bool rejected;
        int notifications;
    };
    // Expected counts are relative to the state after startFirstCard(): repeating its values gives
    // 0, and changing all four at once still gives 1, so announcements go per call and not per
    // field.
    const Case cases[] = {
        {"the four stored values", "sessions", "0", 1, false, 0},
        {"another board", "other", "0", 1, false, 1},
        {"another column", "sessions", "2", 1, false, 1},
        {"another index", "sessions", "0", 0, false, 1},
        {"refused", "sessions", "0", 1, true, 1},
        {"everything at once", "other", "3", 4, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startFirstCard();
        // Reset after the start, whose own notification would otherwise add one to the row's
        // count.
        notified = 0;
        session.updateHover(c.board, c.column, c.index, c.rejected);
        EXPECT_EQ(notified, c.notifications);
        EXPECT_EQ(session.hoverBoardId(), c.board);
        EXPECT_EQ(session.hoverColumnId(), c.column);
        EXPECT_EQ(session.hoverIndex(), c.index);
        EXPECT_EQ(session.isRejected(), c.rejected);
        EXPECT_EQ(session.sourceColumnId(), "0") << "the source stays";
        EXPECT_EQ(session.sourceIndex(), 1);
        // The hover now holds these values, so the count must stay where the first call left it,
        // even for rows that expected 1.
        session.updateHover(c.board, c.column, c.index, c.rejected);
        EXPECT_EQ(notified, c.notifications) << "repeating the hover announces nothing";
    }
}

TEST_F(DragSessionTest, EveryPointerMoveNotifies)
{
    startFirstCard();
    session.updatePosition(QPointF(31, 40));
    session.updatePosition(QPointF(31, 40));
    // One from the start and two from the moves: unlike updateHover(), updatePosition() announces
    // a repeated point too.
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(session.position(), QPointF(31, 40));
}

TEST_F(DragSessionTest, EndClearsEveryFieldOnceAndAllowsANewDrag)
{
    startFirstCard();
    // Moves the hover off the source and marks it refused, so the checks after end() cannot pass
    // on values left from the start.
    session.updateHover(QStringLiteral("sessions"), QStringLiteral("2"), 3, true);
    notified = 0;
    session.end();
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(session.isActive());
    EXPECT_FALSE(session.isRejected());
    EXPECT_TRUE(session.cardId().isEmpty());
    EXPECT_TRUE(session.sourceBoardId().isEmpty());
    EXPECT_TRUE(session.sourceColumnId().isEmpty());
    EXPECT_FALSE(session.sourceIndex());
    EXPECT_TRUE(session.hoverBoardId().isEmpty());
    EXPECT_TRUE(session.hoverColumnId().isEmpty());
    EXPECT_FALSE(session.hoverIndex());
    // QPointF and QSizeF have no conversion to bool, so these checks rely on an answer that can be
    // empty, which differs from a point at 0, 0.
    EXPECT_FALSE(session.position());
    EXPECT_FALSE(session.cardSize());
    EXPECT_FALSE(session.pointer());

    // Index 0 and a null point are ordinary start values, and the session object is reused after
    // end().
    session.start(QStringLiteral("next"), QStringLiteral("sessions"), QStringLiteral("3"), QSizeF(10, 10), QPointF(), 0, 1);
    // The count was zeroed before end(), so this is one for the end and one for the new start.
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(session.hoverColumnId(), "3");
    // The earlier drag ended while refused, and that must not carry over into this one.
    EXPECT_FALSE(session.isRejected());
}

} // namespace
} // namespace varnel::flexi_board
