/*
 * Checks the toolbar's layout rules without a scene: the width limits, when popovers are told to
 * close, and the texts for a run state. Width changes update the compact flag at once, but the
 * closing they cause waits for a frame, so the tests tick the frame source before counting
 * signals. Pressing the options button closes the popovers without that wait.
 */
#include "run_app/preview/preview_toolbar_layout.h"

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace varnel::run_app {
namespace {

using namespace varnel::runner;

// The frame source and scheduler come before the layout, which is handed a pointer to the
// scheduler and so must be destroyed first.
struct Toolbar {
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler{&frames};
    PreviewToolbarLayout layout;
    Toolbar() { layout.setFrameScheduler(&scheduler); }
};

TEST(PreviewToolbarLayout, FoldsBelowFourHundredRoundedAndMovesTheActionsAtSixHundred)
{
    struct Case {
        double width;
        bool compact;
        bool actionsInHeader;
    };
    // Compact depends on the rounded width: 399.4 rounds to 399 and folds, 399.5 rounds to 400 and
    // does not. The actions move into the header at exactly 600.
    const Case cases[] = {{399.4, true, false}, {399.5, false, false}, {599, false, false}, {600, false, true}, {1200, false, true}};
    for (const Case& c : cases) {
        // A fresh toolbar per case, so no width is judged by what came before it.
        Toolbar t;
        t.layout.setWidth(c.width);
        EXPECT_EQ(t.layout.compact(), c.compact) << c.width;
        EXPECT_EQ(t.layout.actionsInHeader(), c.actionsInHeader) << c.width;
        // Taken from the width before rounding: 399.4 gives 371.4.
        EXPECT_EQ(t.layout.optionMaxWidth(), c.width - 28);
    }
}

TEST(PreviewToolbarLayout, ClosesThePopoversAfterTheFrameWhenTurningCompactWithThePanelClosed)
{
    Toolbar t;
    QSignalSpy closes(&t.layout, &PreviewToolbarLayout::closePopovers);
    t.layout.setWidth(300);
    EXPECT_EQ(closes.size(), 0) << "not before the frame";
    t.frames.tick();
    EXPECT_EQ(closes.size(), 1) << "the first layout counts as turning compact";
    t.layout.setWidth(320);
    t.frames.tick();
    EXPECT_EQ(closes.size(), 1) << "staying compact closes nothing";

    // Widening leaves the compact layout, so the narrowing to 300 below counts as turning compact
    // again. The count rises to 2 with no tick in between, which ties it to the button.
    t.layout.setWidth(800);
    t.layout.pressOptions();
    EXPECT_EQ(closes.size(), 2) << "the options button closes them";
    EXPECT_TRUE(t.layout.optionsOpen());
    t.layout.setWidth(300);
    t.frames.tick();
    EXPECT_EQ(closes.size(), 2) << "not while the options panel is open";

    t.layout.setRunState(PreviewShowing{.url = QUrl(QStringLiteral("http://127.0.0.1:8123/"))});
    t.layout.setWidth(900);
    t.layout.setRunState(PreviewWaiting{});
    EXPECT_TRUE(t.layout.optionsOpen()) << "layout and run-state changes leave the panel open";
    t.layout.pressOptions();
    EXPECT_FALSE(t.layout.optionsOpen());
}

TEST(PreviewToolbarLayout, StatusToneAndAddressFollowTheRunState)
{
    struct Case {
        PreviewRunState state;
        QString status;
        QString tone;
        QString wide;
        QString compact;
    };
    // The address keeps host and port and drops the scheme and path. With no page, the wide layout
    // falls back to the status text and the compact one stays empty.
    const Case cases[] = {
        {PreviewShowing{.url = QUrl(QStringLiteral("http://127.0.0.1:8123/index.html"))}, "표시 중", "success", "127.0.0.1:8123",
         "127.0.0.1:8123"},
        {PreviewFailed{.reason = QStringLiteral("no device")}, "실행 실패", "destructive", "실행 실패", ""},
        {PreviewEnded{.exit = 1}, "러너 종료", "destructive", "러너 종료", ""},
        {PreviewWaiting{}, "주소 대기", "info", "주소 대기", ""},
        {PreviewIdle{}, "주소 없음", "neutral", "주소 없음", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(previewStatusText(c.state), c.status);
        EXPECT_EQ(previewStatusTone(c.state), c.tone);
        EXPECT_EQ(previewAddressText(c.state, false), c.wide);
        EXPECT_EQ(previewAddressText(c.state, true), c.compact);
    }
}

} // namespace
} // namespace varnel::run_app
