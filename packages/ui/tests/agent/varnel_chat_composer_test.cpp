// The chat composer: when it may send as plain rules, then in a scene with its caller's controller:
// the button following the text and the composition, Enter alone against Enter with a modifier, a
// Korean syllable committed by Enter, the text as typed, and the busy and blocked flags.

#include "ui/agent/varnel_chat_composer.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Checks the composer first as plain functions over flags, text and composition state, then as a
// live QML item in a scene. The scene tests share a fixture whose host Column owns the text
// controller and appends what the composer sends to a list, so a test drives keys, input-method
// steps or clicks and then reads the controller and the list back. Sending leaves the controller's
// text in place, so later steps in a test build on what earlier ones typed. Two derived fixtures
// load the composer with another flag already set.
TEST(VarnelChatComposerRules, SendsOnlyWhatEachFlagTextAndCompositionAllow)
{
    // The last two fields are the expected answers for the button and for Enter. They part ways
    // just where allowEmpty meets blank text, which the button may send and Enter may not.
    struct Case {
        bool busy;
        bool allowEmpty;
        bool blocked;
        const char* text;
        bool composing;
        bool button;
        bool key;
    };
    // The order of precedence shows in the mixed rows: busy beats allowEmpty, and so does a
    // running composition. Text of spaces, tabs and line breaks counts as empty.
    const Case cases[] = {
        {false, false, false, "hi", false, true, true},
        {false, false, false, "", false, false, false},
        {false, false, false, "  \n \t", false, false, false},
        {false, true, false, "", false, true, false},
        {false, true, false, " \n", false, true, false},
        {true, false, false, "hi", false, false, false},
        {true, true, false, "", false, false, false},
        {false, false, true, "hi", false, false, false},
        {false, false, false, "hi", true, false, false},
        {false, true, false, "", true, false, false},
    };
    for (const Case& c : cases) {
        const VarnelChatComposerFlags flags{.busy = c.busy, .allowEmpty = c.allowEmpty, .sendBlocked = c.blocked};
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(::testing::Message() << c.busy << c.allowEmpty << c.blocked << " '" << c.text << "' " << c.composing);
        EXPECT_EQ(varnelChatComposerCanSend(flags, text, c.composing), c.button);
        // The optional must hold a value exactly when the button is enabled, or an enabled button
        // would do nothing when pressed.
        EXPECT_EQ(varnelChatComposerSend(flags, text, c.composing).has_value(), c.button);
        EXPECT_EQ(varnelChatComposerSendByKey(flags, text, c.composing).has_value(), c.key);
    }
    const VarnelChatComposerFlags open;
    // Whitespace matters when judging whether the text is blank, yet none is trimmed from what is
    // sent: both leading spaces and the closing line break come back.
    EXPECT_EQ(varnelChatComposerSend(open, QStringLiteral("  hi \n"), false), QStringLiteral("  hi \n"));
    EXPECT_EQ(varnelChatComposerSendByKey(open, QStringLiteral("  hi \n"), false), QStringLiteral("  hi \n"));
}

TEST(VarnelChatComposerRules, TakesEnterAloneWhateverTheKeypadSays)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
    };
    // The keypad modifier is ignored by itself, so it neither helps nor hinders. Alt together with
    // the keypad is still refused, because Alt remains once the keypad flag is set aside.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Enter, Qt::NoModifier, true},
        {Qt::Key_Return, Qt::ShiftModifier, false},
        {Qt::Key_Return, Qt::ControlModifier, false},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, false},
        {Qt::Key_Return, Qt::MetaModifier, false},
        {Qt::Key_A, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        // The event text is a carriage return in each case, even for Key_A, so the answer has to
        // come from the key code and the modifiers.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QStringLiteral("\r"));
        EXPECT_EQ(varnelChatComposerIsSendKey(event), c.taken) << c.key << " " << c.modifiers.toInt();
    }
    // The final argument marks the event as an auto-repeat, which must not stop it from counting
    // as a send key.
    const QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    EXPECT_TRUE(varnelChatComposerIsSendKey(repeat));
}

// Hosts one composer under a caller that owns the controller and records sends. The helpers work
// through window events and object names, as an outside user of the composer would.
class VarnelChatComposerView : public ::testing::Test {
protected:
    // The flags text is a line of QML that replaces %1, so a derived fixture's property is set
    // from load on; by default the line is blank. The onSend handler copies the list, appends and
    // assigns it back, because pushing into a var property in place raises no change signal.
    explicit VarnelChatComposerView(const QString& flags = {})
        : scene(QStringLiteral(R"(
            Column {
                objectName: "host"
                width: 480
                property var sent: []
                property TextEditingController text: TextEditingController {}
                VarnelChatComposer {
                    width: 480
                    controller: parent.text
                    hint: "메시지를 입력하세요"
                    inputKey: "managed.chat.input"
                    %1
                    onSend: (text) => { const next = parent.sent.slice(); next.push(text); parent.sent = next }
                }
            })")
                    .arg(flags),
                {QStringLiteral("varnel.ui")}, {520, 260}, QStringLiteral("VarnelTheme.dark"))
    {
    }

    // A failed assertion here keeps the test body from running, so the helpers may use looked-up
    // items without null checks. Focus is asserted because compose sends its event to whichever
    // item holds it.
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
        input()->forceActiveFocus();
        ASSERT_TRUE(input()->hasActiveFocus());
    }

    QQuickItem* composer() { return scene.item(QStringLiteral("varnel.workspace_chat.composer")); }
    // True between a syllable's commit and the next thing the user does. While it is set, a plain
    // Enter is taken as the echo of the commit and not as a request to send.
    bool commitPending()
    {
        return composer()->findChild<QObject*>(QStringLiteral("varnel.ui.chat_composer.logic"))->property("commitPending").toBool();
    }
    QQuickItem* field() { return scene.item(QStringLiteral("managed.chat.input")); }
    QQuickItem* input() { return field()->property("input").value<QQuickItem*>(); }
    QQuickItem* sendButton() { return scene.item(QStringLiteral("varnel.workspace_chat.send")); }
    // Renders a frame before reading, so the answer belongs to the state after the latest change.
    bool buttonEnabled()
    {
        scene.grab();
        return sendButton()->property("pressable").toBool();
    }
    QStringList sent() { return scene.item(QStringLiteral("host"))->property("sent").toStringList(); }
    QString text() { return controller()->text(); }
    vexa_kit::TextEditingController* controller()
    {
        return scene.item(QStringLiteral("host"))->property("text").value<vexa_kit::TextEditingController*>();
    }
    // Changes the text from the caller's side, past the input field, then delivers posted events
    // so that dependent state has caught up before the test goes on.
    void setText(const QString& value)
    {
        controller()->setText(value);
        QCoreApplication::sendPostedEvents();
    }
    // Sends a real press and release at the button's centre whether or not it is enabled, so a
    // disabled button is proven by the absence of a send. Focus goes back to the field afterwards,
    // since the key and compose helpers depend on it.
    void pressButton()
    {
        QQuickItem* button = sendButton();
        const QPointF at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
        input()->forceActiveFocus();
    }
    // One input-method step into the field: what is still being composed, and what is done.
    void compose(const QString& preedit, const QString& commit = {})
    {
        // A preedit without a commit string keeps the syllable open; an empty preedit with a
        // commit string closes it and inserts the text.
        QInputMethodEvent event(preedit, {});
        if (!commit.isEmpty())
            event.setCommitString(commit);
        QCoreApplication::sendEvent(scene.window().activeFocusItem(), &event);
        QCoreApplication::sendPostedEvents();
    }
    void enter(Qt::KeyboardModifiers modifiers = Qt::NoModifier, int code = Qt::Key_Return)
    {
        scene.key(code, QStringLiteral("\r"), modifiers);
        QCoreApplication::sendPostedEvents();
    }

    // Declared before the scene, which it outlives: the button's colours animate into place.
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene;
};

// Nothing but the controller's text changes here, by typing and from the caller's side, and the
// button has to follow both.
TEST_F(VarnelChatComposerView, FollowsTheTextWithoutTheCallerRebuildingIt)
{
    EXPECT_FALSE(buttonEnabled());
    scene.type(QStringLiteral("hi"));
    EXPECT_EQ(text(), QStringLiteral("hi"));
    EXPECT_TRUE(buttonEnabled());
    setText(QStringLiteral(" \n  "));
    EXPECT_FALSE(buttonEnabled());
    enter();
    EXPECT_TRUE(sent().isEmpty());
    setText(QString());
    EXPECT_FALSE(buttonEnabled());
}

TEST_F(VarnelChatComposerView, SendsTheTextAsTypedByEnterAndByTheButtonAndNeverClearsIt)
{
    scene.type(QStringLiteral("  hi "));
    enter();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("  hi ")});
    EXPECT_EQ(text(), QStringLiteral("  hi "));
    pressButton();
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("  hi "), QStringLiteral("  hi ")}));
    // The keypad's Enter, flagged as such, and a held key's repeats send too.
    enter(Qt::KeypadModifier, Qt::Key_Enter);
    // Built by hand because the enter helper cannot mark a key as an auto-repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QCoreApplication::sendEvent(&scene.window(), &repeat);
    // One send each from Enter, the button, the keypad's Enter and the repeat makes four.
    EXPECT_EQ(sent().size(), 4);
}

TEST_F(VarnelChatComposerView, LeavesEnterWithAModifierToTheFieldAsALineBreak)
{
    scene.type(QStringLiteral("a"));
    enter(Qt::ShiftModifier);
    scene.type(QStringLiteral("b"));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(text(), QStringLiteral("a\nb"));
    enter();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("a\nb")});
    EXPECT_EQ(text(), QStringLiteral("a\nb")) << "Enter alone breaks no line";
}

TEST_F(VarnelChatComposerView, SendsNothingWhileASyllableIsComposed)
{
    compose(QStringLiteral("가"));
    // The precomposed syllable is a single UTF-16 unit, so the composing range is one long.
    EXPECT_EQ(controller()->composingEnd() - controller()->composingStart(), 1);
    EXPECT_FALSE(buttonEnabled());
    enter();
    pressButton();
    // The composition is continued after both attempts, so the list is read while the syllable is
    // still open.
    compose(QStringLiteral("가"));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(VarnelChatComposerView, TakesTheEnterThatCommittedASyllableAndSendsOnTheNextOne)
{
    // What ibus-hangul does on Enter: commit the syllable, then hand the same Enter on.
    compose(QStringLiteral("가"));
    compose(QString(), QStringLiteral("가"));
    EXPECT_EQ(text(), QStringLiteral("가"));
    EXPECT_TRUE(commitPending());
    // The mark holds back Enter alone; the button may send the committed text at once.
    EXPECT_TRUE(buttonEnabled());
    // The first Enter is swallowed whole, with no send and no line break, and uses up the mark.
    // The second then sends.
    enter();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(text(), QStringLiteral("가")) << "the echoed Enter breaks no line";
    enter();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("가")});
}

TEST_F(VarnelChatComposerView, ClearsTheCommitMarkOnTheButtonAnotherKeyOrNewComposition)
{
    compose(QStringLiteral("가"));
    compose(QString(), QStringLiteral("가"));
    pressButton();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("가")});
    // Were the mark still set, this Enter would be swallowed and the count would stay at one.
    enter();
    EXPECT_EQ(sent().size(), 2) << "the press cleared the mark";

    compose(QStringLiteral("나"));
    compose(QString(), QStringLiteral("나"));
    // An ordinary key shows that the user has moved on, so the following Enter sends on the first
    // press.
    scene.type(QStringLiteral("!"));
    enter();
    EXPECT_EQ(sent().last(), QStringLiteral("가나!"));

    // A press elsewhere in the window, with the field keeping its focus.
    compose(QStringLiteral("마"));
    compose(QString(), QStringLiteral("마"));
    // The composer is 480 wide in a window of 520, so x = 500 lies beside it.
    const QPointF outside(500, 250);
    QMouseEvent down(QEvent::MouseButtonPress, outside, outside, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, outside, outside, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &up);
    EXPECT_FALSE(commitPending());
    input()->forceActiveFocus();
    enter();
    EXPECT_EQ(sent().last(), QStringLiteral("가나!마"));

    compose(QStringLiteral("다"));
    compose(QString(), QStringLiteral("다"));
    compose(QStringLiteral("라"));
    compose(QString(), QStringLiteral("라"));
    // The new composition dropped the first syllable's mark and its own commit set it again. Two
    // commits therefore cost one swallowed Enter: the count stays at four, and the next Enter
    // makes the fifth send.
    EXPECT_TRUE(commitPending());
    enter();
    EXPECT_EQ(sent().size(), 4);
    enter();
    EXPECT_EQ(sent().last(), QStringLiteral("가나!마다라"));
}

TEST_F(VarnelChatComposerView, LeavesShiftEnterAfterACommitToTheField)
{
    compose(QStringLiteral("가"));
    compose(QString(), QStringLiteral("가"));
    // With Shift held the key is not a send key, so it cannot be the echo either: it drops the
    // mark and still reaches the field as a line break.
    enter(Qt::ShiftModifier);
    EXPECT_FALSE(commitPending());
    EXPECT_EQ(text(), QStringLiteral("가\n"));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(VarnelChatComposerView, SavesItsLookWithTextAndEmpty)
{
    scene.saveScreenshots(QStringLiteral("varnel_chat_composer-empty"), animations);
    scene.type(QStringLiteral("안녕하세요, 이 파일을 고쳐 주세요"));
    scene.saveScreenshots(QStringLiteral("varnel_chat_composer-text"), animations);
}

class VarnelChatComposerAllowEmpty : public VarnelChatComposerView {
protected:
    VarnelChatComposerAllowEmpty() : VarnelChatComposerView(QStringLiteral("allowEmpty: true")) {}
};

TEST_F(VarnelChatComposerAllowEmpty, SendsEmptyTextByTheButtonOnlyNeverByEnter)
{
    EXPECT_TRUE(buttonEnabled());
    enter();
    EXPECT_TRUE(sent().isEmpty());
    setText(QStringLiteral("  \n"));
    enter();
    EXPECT_TRUE(sent().isEmpty());
    pressButton();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("  \n")});
    setText(QString());
    pressButton();
    // The second send is an empty string, so it shows as one more entry in the list.
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("  \n"), QString()}));
}

class VarnelChatComposerBusy : public VarnelChatComposerView {
protected:
    VarnelChatComposerBusy() : VarnelChatComposerView(QStringLiteral("busy: true")) {}
    // Leaves out the base fixture's focus step: busy disables the field, and a disabled item
    // cannot take active focus, so that assertion would fail.
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }
};

TEST_F(VarnelChatComposerBusy, DimsAndDisablesTheFieldAndSendsNothing)
{
    EXPECT_DOUBLE_EQ(composer()->opacity(), 0.45);
    EXPECT_FALSE(field()->isEnabled());
    // Set through the controller because a disabled field takes no typing.
    setText(QStringLiteral("hi"));
    EXPECT_FALSE(buttonEnabled());
    // Lifting the flag is enough to bring back opacity, field and button; the text set meanwhile
    // is already sendable.
    composer()->setProperty("busy", false);
    EXPECT_DOUBLE_EQ(composer()->opacity(), 1.0);
    EXPECT_TRUE(field()->isEnabled());
    EXPECT_TRUE(buttonEnabled());
    composer()->setProperty("busy", true);
    scene.saveScreenshots(QStringLiteral("varnel_chat_composer-busy"), animations);
}

TEST_F(VarnelChatComposerView, BlockedSendingKeepsTheFieldEditable)
{
    // Unlike busy, this flag stops sending alone: typing goes on at full opacity, and the text is
    // ready to go once the flag is lifted.
    composer()->setProperty("sendBlocked", true);
    scene.type(QStringLiteral("hi"));
    EXPECT_EQ(text(), QStringLiteral("hi"));
    EXPECT_TRUE(field()->isEnabled());
    EXPECT_DOUBLE_EQ(composer()->opacity(), 1.0);
    EXPECT_FALSE(buttonEnabled());
    enter();
    EXPECT_TRUE(sent().isEmpty());
    composer()->setProperty("sendBlocked", false);
    EXPECT_TRUE(buttonEnabled());
}

} // namespace
} // namespace varnel::ui
