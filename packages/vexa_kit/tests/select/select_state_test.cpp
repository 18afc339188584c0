// The select's behaviour without a window: the chosen value and the owner's value, the key table
// open and closed, moving and jumping over the enabled options only, type-ahead on a fake clock, the
// highlight following the choice when the panel opens, announcements and closing after the frame
// when disabled while open. The popover controller is attached to handlers that report at once, as
// the view does one event later.

#include "vexa_kit/select/select_state.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include "base/testing/fake_time.h"

#include <QSignalSpy>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// Drives SelectState through handleKey, choose, toggle and its popover controller, and reads back
// the chosen value, the highlight and the changed signal. The fixture gives the state a fake
// clock, a frame source ticked by hand and an announcer that records, so type-ahead pauses, closes
// put off to the frame and spoken labels are checked without waiting. Indexes in choose,
// highlighted and chosenIndex count the enabled options, so with the fruit list Bravo is 1 and not
// 2.
class SelectRecordingAnnouncer final : public ScreenReaderAnnouncer {
public:
    // Text and direction go into two lists that grow together, so entry i of one belongs to entry
    // i of the other.
    void announce(const QString& message, vexa_core::CoreTextDirection direction) override
    {
        said << message;
        directions << direction;
    }
    QStringList said;
    QList<vexa_core::CoreTextDirection> directions;
};

QVariantMap selectOptionEntry(const QString& value, const QString& label, bool enabled = true)
{
    return {{"value", value}, {"label", label}, {"enabled", enabled}};
}

// alpha, beta (disabled), bravo, benito, charlie: four enabled options.
QVariantList selectFruitOptions()
{
    return {selectOptionEntry("a", "Alpha"), selectOptionEntry("b", "Beta", false), selectOptionEntry("br", "Bravo"),
            selectOptionEntry("be", "Benito"), selectOptionEntry("c", "Charlie")};
}

// A test starts with the fruit options, no value passed and the panel closed. listen() comes last
// in the constructor, so changes holds what the test itself causes.
class SelectStateTest : public ::testing::Test {
protected:
    SelectStateTest()
    {
        state.setClock(&time);
        state.setFrameScheduler(&scheduler);
        state.setAnnouncer(&announcer);
        PopoverController* controller = state.controller();
        // The first handler closes and the second opens. Each answers with notifyOpenChanged
        // straight away, so a test can read isOpen() on the line after show() or close().
        controller->attachHandlers([controller] { controller->notifyOpenChanged(false); },
                                   [controller] { controller->notifyOpenChanged(true); });
        state.setOptions(selectFruitOptions());
        listen();
    }

    // Keeps the signals in order with repeats, so a key that chooses the same option again still
    // leaves an entry.
    void listen()
    {
        QObject::connect(&state, &SelectState::changed, [this](const QVariant& v) { changes << v.toString(); });
    }

    // Passes on handleKey's answer: true when the select has used the key, false when it is left
    // for others to handle.
    bool press(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return state.handleKey(key, int(modifiers), text);
    }
    // Key_unknown matches none of the keys the select acts on by code, so the character alone
    // decides and the call tests type-ahead.
    bool type(const QString& character) { return press(Qt::Key_unknown, character); }
    bool isOpen() const { return state.controller()->isOpen(); }
    QString chosen() const { return state.selected().toString(); }

    varnel::testing::FakeTime time;
    ManualFrameSource frames;
    FrameScheduler scheduler{&frames};
    SelectRecordingAnnouncer announcer;
    // Declared after the clock, frame source, scheduler and announcer because it is given pointers
    // to them: members are destroyed in reverse order, so the state goes before they do.
    SelectState state;
    QStringList changes;
};

TEST_F(SelectStateTest, SelectedStartsFromValueAndKeepsAChoiceUntilTheOwnerPassesAnotherValue)
{
    state.setValue("br");
    EXPECT_EQ(chosen(), "br");
    EXPECT_EQ(state.shownLabel(), "Bravo");
    EXPECT_EQ(state.chosenIndex(), 1) << "counted among the enabled options";

    state.controller()->show();
    state.choose(3);
    EXPECT_EQ(chosen(), "c");
    EXPECT_EQ(changes, QStringList{"c"});

    // The state compares with the value the owner passed last, br, and not with the choice c.
    // Otherwise an owner that repeats its value would undo the user's choice.
    state.setValue("br");
    EXPECT_EQ(chosen(), "c") << "the same value again is no new value";
    state.setValue("a");
    EXPECT_EQ(chosen(), "a");
}

TEST_F(SelectStateTest, ShownLabelIsAnyOptionsEvenADisabledOneAndNoneForAnUnknownValue)
{
    state.setValue("b");
    EXPECT_TRUE(state.hasShownLabel());
    EXPECT_EQ(state.shownLabel(), "Beta");
    // Beta can be shown but not reached, so it has a label and yet no place among the enabled
    // options.
    EXPECT_EQ(state.chosenIndex(), -1);
    EXPECT_EQ(state.enabledLabels(), (QStringList{"Alpha", "Bravo", "Benito", "Charlie"}));

    state.setValue("zzz");
    EXPECT_FALSE(state.hasShownLabel());
    EXPECT_EQ(state.shownLabel(), QString());
}

TEST_F(SelectStateTest, ClosedArrowsChooseClampedWithoutOpeningAndFromNothingTakeTheFirst)
{
    // A value that matches no option counts as nothing chosen, so Down lands on Alpha and does not
    // step past it to Bravo.
    state.setValue("zzz");
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_EQ(chosen(), "a");
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(press(Qt::Key_Up));
    EXPECT_EQ(chosen(), "a") << "clamped at the first";
    press(Qt::Key_Down);
    EXPECT_EQ(chosen(), "br") << "the disabled Beta is skipped";
    press(Qt::Key_End);
    EXPECT_EQ(chosen(), "c");
    press(Qt::Key_Down);
    EXPECT_EQ(chosen(), "c") << "clamped at the last";
    press(Qt::Key_Home);
    EXPECT_EQ(chosen(), "a");
    // A clamped move still reports: six keys give six entries, with Up at Alpha and Down at
    // Charlie each repeating the value already chosen.
    EXPECT_EQ(changes, (QStringList{"a", "a", "br", "c", "c", "a"}));
    EXPECT_FALSE(isOpen());
}

TEST_F(SelectStateTest, OpenArrowsWrapRoundAndEnterChoosesTheHighlightClosingAndAskingForFocus)
{
    state.setValue("a");
    // Set up before the first key, so the count of 1 after Enter also shows that opening and
    // moving ask for no focus.
    QSignalSpy focus(&state, &SelectState::focusTriggerRequested);
    EXPECT_TRUE(press(Qt::Key_Return));
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(state.highlighted(), 0) << "the highlight follows the chosen option when the panel opens";

    press(Qt::Key_Up);
    EXPECT_EQ(state.highlighted(), 3) << "up on the first is the last";
    press(Qt::Key_Down);
    EXPECT_EQ(state.highlighted(), 0) << "down on the last is the first";
    press(Qt::Key_End);
    EXPECT_EQ(state.highlighted(), 3);
    press(Qt::Key_Home);
    EXPECT_EQ(state.highlighted(), 0);
    press(Qt::Key_Down);
    EXPECT_TRUE(changes.isEmpty()) << "moving while open chooses nothing";

    EXPECT_TRUE(press(Qt::Key_Enter));
    EXPECT_EQ(chosen(), "br");
    EXPECT_EQ(changes, QStringList{"br"});
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(focus.count(), 1);

    // The highlight is taken afresh from the new choice: Bravo is 1 because the disabled Beta is
    // not counted.
    press(Qt::Key_Space);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(state.highlighted(), 1);
}

TEST_F(SelectStateTest, OpenWithNothingChosenStartsFromNoHighlightAndEnterWithoutOneDoesNothing)
{
    state.controller()->show();
    EXPECT_EQ(state.highlighted(), -1);
    // Return counts as handled even though it chooses nothing, so the key is used up while the
    // panel stays open.
    EXPECT_TRUE(press(Qt::Key_Return));
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(changes.isEmpty());
    press(Qt::Key_Down);
    EXPECT_EQ(state.highlighted(), 0);

    state.controller()->close();
    state.controller()->show();
    press(Qt::Key_Up);
    EXPECT_EQ(state.highlighted(), 3) << "from no highlight and no choice up reaches the last option";
}

TEST_F(SelectStateTest, KeyTableEscapeTabAltDownAndUnusedKeys)
{
    // handled is handleKey's answer and open the panel's state after the key. They are separate
    // columns because Tab closes an open panel and still answers false, which lets the focus move
    // on.
    struct Case {
        const char* name;
        bool startOpen;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool handled;
        bool open;
    };
    const Case cases[] = {
            {"escape closes", true, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), true, false},
            {"escape closed passes", false, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), false, false},
            {"tab closes and passes", true, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), false, false},
            {"tab closed passes", false, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), false, false},
            {"alt down opens", false, Qt::Key_Down, Qt::AltModifier, {}, true, true},
            {"alt down open moves", true, Qt::Key_Down, Qt::AltModifier, {}, true, true},
            {"enter closed opens", false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true, true},
            {"f2 passes", false, Qt::Key_F2, Qt::NoModifier, {}, false, false},
            {"page down passes", true, Qt::Key_PageDown, Qt::NoModifier, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one state, and a row such as "alt down opens" leaves the panel open, so
        // the value and the closed panel are set up again each time.
        state.setValue("c");
        state.controller()->close();
        if (c.startOpen)
            state.controller()->show();
        EXPECT_EQ(press(c.key, c.text, c.modifiers), c.handled);
        EXPECT_EQ(isOpen(), c.open);
        // No row chooses: Down with Alt on an open panel moves the highlight from Charlie round to
        // Alpha, and the value stays c.
        EXPECT_EQ(chosen(), "c");
    }
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(SelectStateTest, NoEnabledOptionsLeaveKeysWithoutEffectButStillOpen)
{
    // An empty list and a list with only a disabled option must behave alike, since moving,
    // searching and highlighting work on the enabled options.
    for (const QVariantList& options : {QVariantList{}, QVariantList{selectOptionEntry("x", "X", false)}}) {
        state.setOptions(options);
        state.controller()->close();
        // The panel is closed here, where these keys would normally choose at once; with no
        // enabled option there is no index to clamp to.
        for (const int key : {int(Qt::Key_Down), int(Qt::Key_Up), int(Qt::Key_Home), int(Qt::Key_End)})
            press(key);
        type("x");
        EXPECT_TRUE(changes.isEmpty());
        EXPECT_TRUE(state.enabledLabels().isEmpty());
        press(Qt::Key_Return);
        EXPECT_TRUE(isOpen()) << "the panel opens to say there are no results";
        press(Qt::Key_Down);
        EXPECT_EQ(state.highlighted(), -1);
    }
}

TEST_F(SelectStateTest, TypeAheadSearchesAfterTheCurrentOptionAndStartsAgainAfterAPause)
{
    state.setValue("a");
    EXPECT_TRUE(type("b"));
    EXPECT_EQ(chosen(), "br") << "the first enabled label after Alpha beginning with b (Beta is disabled)";
    time.advance(400ms);
    type("e");
    EXPECT_EQ(chosen(), "be") << "\"be\" from after Bravo";

    // The two waits lie on either side of the pause: 400 ms let e join b, 501 ms start a new
    // buffer. The capital B finding Bravo shows that case is ignored.
    time.advance(501ms);
    type("B");
    EXPECT_EQ(chosen(), "br") << "a new buffer \"b\", from after Benito round to Bravo";

    time.advance(100ms);
    type("x");
    EXPECT_EQ(chosen(), "br") << "\"bx\" matches nothing: nothing changes";
    EXPECT_FALSE(type(" ")) << "a blank is no search";
}

TEST_F(SelectStateTest, TypeAheadWhileOpenMovesTheHighlightAndTriesTheCurrentOptionLast)
{
    state.setValue("c");
    state.controller()->show();
    type("c");
    EXPECT_EQ(state.highlighted(), 3) << "the only match is the current option, tried last";
    // Long enough for a new buffer. Within the pause the search would be for "ca", which no label
    // begins with, and the highlight would stay on Charlie.
    time.advance(600ms);
    type("a");
    EXPECT_EQ(state.highlighted(), 0);
    EXPECT_EQ(chosen(), "c") << "open, type-ahead only highlights";
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(SelectStateTest, TheHighlightedLabelIsAnnouncedInTheTextDirection)
{
    state.setValue("zzz");
    state.controller()->show();
    EXPECT_TRUE(announcer.said.isEmpty()) << "no highlight to announce";
    press(Qt::Key_Down);
    // The direction changes between two moves, and each announcement carries the one in force when
    // it is made: ltr for Alpha, rtl for Bravo.
    state.setRightToLeft(true);
    press(Qt::Key_Down);
    EXPECT_EQ(announcer.said, (QStringList{"Alpha", "Bravo"}));
    EXPECT_EQ(announcer.directions,
              (QList<vexa_core::CoreTextDirection>{vexa_core::CoreTextDirection::ltr, vexa_core::CoreTextDirection::rtl}));
}

TEST_F(SelectStateTest, DisabledSelectIgnoresKeysTapsAndPresses)
{
    state.setValue("a");
    state.setEnabled(false);
    EXPECT_FALSE(press(Qt::Key_Down));
    EXPECT_FALSE(type("c"));
    state.toggle();
    EXPECT_FALSE(isOpen());
    state.choose(2);
    EXPECT_EQ(chosen(), "a");
    EXPECT_TRUE(changes.isEmpty());

    // With the flag back on, toggle opens and closes again, so the refusals above come from the
    // flag and not from an unattached controller.
    state.setEnabled(true);
    state.toggle();
    EXPECT_TRUE(isOpen());
    state.toggle();
    EXPECT_FALSE(isOpen());
}

TEST_F(SelectStateTest, DisablingWhileOpenClosesAfterTheFrameUnlessEnabledAgain)
{
    state.controller()->show();
    state.setEnabled(false);
    EXPECT_TRUE(isOpen()) << "not in the middle of the frame";
    frames.tick();
    EXPECT_FALSE(isOpen());

    state.setEnabled(true);
    state.controller()->show();
    // Both calls come before the tick, so the close that the first one set up must have no effect
    // by the time the frame arrives.
    state.setEnabled(false);
    state.setEnabled(true);
    frames.tick();
    EXPECT_TRUE(isOpen()) << "enabled again before the frame ended";
}

TEST(SelectStateLifetime, DisposesItsControllerAndAPendingCloseDiesWithIt)
{
    ManualFrameSource frames;
    FrameScheduler scheduler(&frames);
    // A QPointer does not own its object and turns null when that object is deleted, which lets
    // the test see the controller go.
    QPointer<PopoverController> controller;
    {
        // The inner scope ends the state while its close still waits for a frame. The scheduler
        // and the frame source outlive it, so the tick below runs with the state gone, and a
        // callback still bound to it would touch freed memory.
        SelectState state;
        state.setFrameScheduler(&scheduler);
        controller = state.controller();
        controller->attachHandlers([&] { controller->notifyOpenChanged(false); },
                                   [&] { controller->notifyOpenChanged(true); });
        controller->show();
        state.setEnabled(false);
        EXPECT_FALSE(controller->isDisposed());
    }
    frames.tick();
    EXPECT_TRUE(controller.isNull()) << "owned by the state";
}

} // namespace
} // namespace varnel::vexa_kit
