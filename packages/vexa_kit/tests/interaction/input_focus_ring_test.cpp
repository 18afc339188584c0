// Focus rings for keyboard focus only: the application's highlight mode, and an input's ring that
// stays hidden for focus a click gave.

#include "vexa_kit/interaction/focus_highlight.h"
#include "vexa_kit/interaction/input_focus_ring.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Plays an application's input by hand: clicks and Tab presses go to a FocusHighlight, which
// tracks the kind of the last input, and focus moves go to an InputFocusRing, which reads that
// highlight to decide whether a field shows its ring. Members are built in the order they are
// declared, so the window comes before the items put in its content item, and the highlight before
// the ring that takes its address.
struct FocusRingFixture : ::testing::Test {
    // The highlight sees the press before the ring hears of the pointer, so the mode is already
    // off keyboard when pointerDown() runs.
    void click()
    {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        highlight.observe(&down);
        ring.pointerDown();
    }
    void key()
    {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        highlight.observe(&tab);
    }
    // Moves the focus to the item, or away to the other one, and then tells the ring. The ring is
    // told about field whichever item is passed, so pass field.
    void focus(QQuickItem& item, bool on)
    {
        if (on)
            item.forceActiveFocus();
        else
            other.forceActiveFocus();
        ring.focusChanged(&field);
    }

    QQuickWindow window;
    QQuickItem field{window.contentItem()};
    QQuickItem other{window.contentItem()};
    FocusHighlight highlight;
    InputFocusRing ring{&highlight};
};

TEST_F(FocusRingFixture, HighlightModeFollowsTheLastInputKind)
{
    int changes = 0;
    QObject::connect(&highlight, &FocusHighlight::highlightModeChanged, [&] { ++changes; });
    EXPECT_TRUE(highlight.highlightIsKeyboard());
    click();
    EXPECT_FALSE(highlight.highlightIsKeyboard());
    click();
    key();
    EXPECT_TRUE(highlight.highlightIsKeyboard());
    // The first click leaves keyboard mode and the key brings it back, which makes two; the second
    // click finds the mode already set and adds nothing.
    EXPECT_EQ(changes, 2) << "told only when the mode changes";
}

TEST_F(FocusRingFixture, ClickFocusHidesTheRingAndTheNextKeyboardFocusShowsIt)
{
    window.show();
    field.setFocus(false);
    ring.adopt(&field);
    field.setActiveFocusOnTab(true);

    click();
    focus(field, true);
    EXPECT_FALSE(ring.shows(&field)) << "focused by a click";

    focus(field, false);
    key();
    focus(field, true);
    EXPECT_TRUE(ring.shows(&field)) << "focused by Tab";

    // The field keeps its focus here, so the ring goes out by the click alone, with no focus
    // change.
    click();
    EXPECT_FALSE(ring.shows(&field)) << "the pointer took over the highlight";
    focus(field, false);
    key();
    focus(field, true);
    EXPECT_TRUE(ring.shows(&field)) << "after a click, the next keyboard focus shows it again";
}

} // namespace
} // namespace varnel::vexa_kit
