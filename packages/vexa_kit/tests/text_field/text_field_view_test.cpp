// The text field in a window: which controller and focus node it uses and disposes, a controlled
// value against typed text, the focus ring by Tab and not by click, select-all after the frame, the
// length limit around a Korean input method's composition, the disabled field, Enter by keyboard
// type, and a gallery in light and dark.

#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/form/form_field_scope.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/text_field/text_field_controller.h"
#include "vexa_kit/text_field/text_field_style.h"
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"

#include "base/testing/run_task.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;
using T = vexa_core::CoreColorTokens;

// A plain class rather than a fixture, because each test loads its own snippet. Items are found by
// their objectName, and input goes through real window events so that focus, hover and press
// handling run as they would for a user.
class TextFieldScene {
public:
    explicit TextFieldScene(const QString& snippet, QSize size = {480, 320}) : scene(snippet, {}, size)
    {
        // Fatal assertions cannot be used in a constructor, so a snippet that fails to load is
        // only skipped here. Each test therefore asserts scene.ok() before it uses any item.
        if (scene.ok())
            scene.grab();
    }

    // Gives null when no item has the name. Otherwise it takes the field's direct child of the
    // controller type, whatever its object name.
    TextFieldController* logic(const char* key) const
    {
        QQuickItem* field = scene.item(QString::fromLatin1(key));
        return field ? field->findChild<TextFieldController*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    QQuickItem* input(const char* key) const
    {
        QQuickItem* field = scene.item(QString::fromLatin1(key));
        return field ? field->property("input").value<QQuickItem*>() : nullptr;
    }
    // Returns a copy of the look at this moment, so call it again after a state change. Unlike
    // logic() and input() it does not check the item, so the name must exist.
    TextFieldLook look(const char* key) const
    {
        return scene.item(QString::fromLatin1(key))->property("look").value<TextFieldLook>();
    }
    // The point is in the item's own coordinates, by default 10 right and 10 down from its top
    // left corner, and is mapped to the scene because the window receives the events. Press and
    // release land on the same spot.
    void click(QQuickItem* item, QPointF at = {10, 10})
    {
        const QPointF point = item->mapToScene(at);
        QMouseEvent down(QEvent::MouseButtonPress, point, point, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        // A release reports the buttons still held afterwards, hence the left button as the cause
        // and no button as the state.
        QMouseEvent up(QEvent::MouseButtonRelease, point, point, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
    }
    // Goes to the window, which hands it to the focused item. Printable input needs the text
    // argument, while editing keys and shortcuts work from the code and modifiers.
    void key(int code, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        QCoreApplication::sendEvent(&scene.window(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
        QCoreApplication::sendEvent(&scene.window(), &release);
    }
    // Sends one press and release for each UTF-16 unit. A Hangul syllable such as 가 is one unit
    // and arrives whole, but a character outside the basic plane would be split in two.
    void type(const QString& text)
    {
        for (const QChar c : text)
            key(Qt::Key_unknown, QString(c));
    }
    // One input-method step into the focused input: what is still being composed, and what is done.
    // The field answers once the event is over, so the step ends with the calls it posted.
    void compose(const QString& preedit, const QString& commit = {})
    {
        QInputMethodEvent event(preedit, {});
        if (!commit.isEmpty())
            event.setCommitString(commit);
        // Sent straight to the focused item instead of the window, so some input must hold active
        // focus before a step is composed.
        QCoreApplication::sendEvent(scene.window().activeFocusItem(), &event);
        QCoreApplication::sendPostedEvents();
    }
    // Reads the text held by the input item, not the controller's copy; several tests check both
    // to see that they agree.
    QString inputText(const char* key) const { return input(key)->property("text").toString(); }

    KitScene scene;
};

// Resolves against the light preset, so these comparisons hold only while the scene is drawn in
// that theme.
QColor fieldToken(const vexa_core::CoreColorToken& token)
{
    return surfaceTokenColour(presetLightTheme(), token);
}

TEST(TextFieldView, OwnsItsControllerUntilGivenOneAndMakesANewOneWhenItIsTaken)
{
    TextFieldScene s(R"(
        Column {
            property TextEditingController outside: TextEditingController { text: "outside" }
            TextField { objectName: "field"; width: 200 }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    TextFieldController* logic = s.logic("field");
    ASSERT_TRUE(logic);
    // Held in a QPointer so that its deletion can be seen below as a null pointer.
    QPointer<TextEditingController> owned = logic->effectiveController();
    ASSERT_TRUE(owned);
    EXPECT_TRUE(logic->ownsController());
    EXPECT_TRUE(owned->text().isEmpty());
    // An invalid QVariant stands for no value, which differs from a valid one holding an empty
    // string.
    EXPECT_FALSE(logic->formValue().cachedEntry()->value.isValid()) << "empty text is reported as none";

    auto* outside = s.scene.item("field")->parentItem()->property("outside").value<TextEditingController*>();
    ASSERT_TRUE(outside);
    s.scene.item("field")->setProperty("controller", QVariant::fromValue(outside));
    EXPECT_TRUE(owned.isNull()) << "the owned controller is disposed";
    EXPECT_EQ(logic->effectiveController(), outside);
    EXPECT_EQ(s.inputText("field"), QStringLiteral("outside"));
    // The form value follows the swapped controller's text although nobody typed anything.
    EXPECT_EQ(logic->formValue().cachedEntry()->value, QVariant(QStringLiteral("outside")));

    // The explicit template argument makes a null of the controller's pointer type; a bare nullptr
    // would put a different type in the variant.
    s.scene.item("field")->setProperty("controller", QVariant::fromValue<TextEditingController*>(nullptr));
    EXPECT_TRUE(logic->ownsController());
    // The first owned controller is already gone, so the field must have made another. Comparing
    // with the caller's shows that it was let go.
    EXPECT_NE(logic->effectiveController(), outside);
    EXPECT_EQ(outside->text(), QStringLiteral("outside")) << "a caller's controller is left alone";
}

TEST(TextFieldView, NewFocusNodeDetachesTheOldOneAndDisposesItOnlyWhenOwned)
{
    TextFieldScene s(R"(
        Column {
            property FocusNode first: FocusNode {}
            property FocusNode second: FocusNode {}
            TextField { objectName: "field"; width: 200 }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    TextFieldController* logic = s.logic("field");
    QQuickItem* column = s.scene.item("field")->parentItem();
    auto* first = column->property("first").value<FocusNode*>();
    auto* second = column->property("second").value<FocusNode*>();
    QPointer<FocusNode> owned = logic->effectiveFocusNode();
    ASSERT_TRUE(owned && first && second);
    // A focus node acts on the input inside the field, not on the field item itself.
    EXPECT_EQ(owned->target(), s.input("field"));

    s.scene.item("field")->setProperty("focusNode", QVariant::fromValue(first));
    EXPECT_TRUE(owned.isNull());
    EXPECT_EQ(first->target(), s.input("field"));
    // Asking through the node must reach the input and the controller's focused state, which shows
    // that the new node is wired up and not merely stored.
    first->requestFocus();
    EXPECT_TRUE(s.input("field")->hasActiveFocus());
    EXPECT_TRUE(logic->focused());

    // Swapped while the field has focus, so the second node must take over the target and report
    // focus at once, with no new request.
    s.scene.item("field")->setProperty("focusNode", QVariant::fromValue(second));
    EXPECT_EQ(first->target(), nullptr) << "detached, not disposed";
    EXPECT_EQ(second->target(), s.input("field"));
    EXPECT_TRUE(second->hasFocus());
}

TEST(TextFieldView, ValueReplacesTypedTextOnlyWhenItChanges)
{
    TextFieldScene s(R"(TextField { objectName: "field"; width: 200; value: "first" })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* field = s.scene.item("field");
    TextFieldController* logic = s.logic("field");
    EXPECT_EQ(s.inputText("field"), QStringLiteral("first"));
    s.input("field")->forceActiveFocus();
    // Puts the cursor after the last letter, so that typing "ly" turns "first" into "firstly"
    // wherever the cursor was before.
    s.key(Qt::Key_End);
    s.type(QStringLiteral("ly"));
    EXPECT_EQ(logic->effectiveController()->text(), QStringLiteral("firstly"));

    // The property already holds "first", so setting it again is no change, even though the text
    // has moved on to "firstly".
    field->setProperty("value", QStringLiteral("first"));
    EXPECT_EQ(s.inputText("field"), QStringLiteral("firstly")) << "an unchanged value leaves typed text";

    // This differs from the last value, "first", so it replaces the typed text in both the
    // controller and the input.
    field->setProperty("value", QStringLiteral("second"));
    TextEditingController* controller = logic->effectiveController();
    EXPECT_EQ(controller->text(), QStringLiteral("second"));
    EXPECT_EQ(s.inputText("field"), QStringLiteral("second"));
    // Replacing the text drops the old selection and any composition, since their positions
    // belonged to the text that is gone.
    EXPECT_FALSE(controller->hasValidSelection());
    EXPECT_FALSE(controller->composing());

    // Typing after the replacement makes the text "second!" and gives the controller a valid
    // selection again, which the last check depends on.
    s.type(QStringLiteral("!"));
    int notified = 0;
    // Connected after the typing, so that only the assignment below can raise the count.
    QObject::connect(controller, &TextEditingController::valueChanged, [&notified] { ++notified; });
    // The property does change, from "second" to "second!", but the text already reads that way.
    // Replacing it anyway would notify and clear the selection, as happened above.
    field->setProperty("value", QStringLiteral("second!"));
    EXPECT_EQ(notified, 0) << "a new value equal to the text changes nothing";
    EXPECT_TRUE(controller->hasValidSelection()) << "the typing's cursor stays";
}

TEST(TextFieldView, RingForTabFocusOnlyAndPrimaryBorderEitherWay)
{
    TextFieldScene s(R"(
        Column {
            spacing: 16
            TextField { objectName: "first"; width: 200; initialValue: "one"; selectAllOnFocus: true }
            TextField { objectName: "second"; width: 200; initialValue: "two"; selectAllOnFocus: true }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // Both fields contain a box with this name. The assertion on the next line confirms that the
    // lookup gave the first field's.
    s.click(s.scene.item("varnel.vexa_kit.textField.box"));
    ASSERT_TRUE(s.input("first")->hasActiveFocus());
    EXPECT_FALSE(s.logic("first")->showsFocusRing()) << "focused by a click";
    EXPECT_EQ(s.look("first").borderColor, fieldToken(T::primary));

    s.key(Qt::Key_Tab);
    ASSERT_TRUE(s.input("second")->hasActiveFocus());
    EXPECT_TRUE(s.logic("second")->showsFocusRing()) << "focused by Tab";
    EXPECT_EQ(s.look("second").borderColor, fieldToken(T::primary));
    EXPECT_EQ(s.look("second").borderWidth, s.look("first").borderWidth);
    // Select-all is put off until the next frame, so straight after the Tab nothing is selected
    // and the caret is still drawn.
    EXPECT_EQ(s.input("second")->property("selectedText").toString(), QString()) << "not before the frame";
    auto* caret = s.input("second")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.textField.caret"));
    ASSERT_TRUE(caret);
    EXPECT_TRUE(caret->isVisible());
    EXPECT_EQ(caret->width(), 2);
    // Runs the frame that the selection was waiting for.
    s.scene.step(16ms);
    EXPECT_EQ(s.input("second")->property("selectedText").toString(), QStringLiteral("two"));
    EXPECT_FALSE(caret->isVisible()) << "no caret over a selection";

    // Leaving before the frame selects nothing.
    s.key(Qt::Key_Backtab, {}, Qt::ShiftModifier);
    ASSERT_TRUE(s.input("first")->hasActiveFocus());
    // Moves on from the first field with no step in between, so the selection due from its Backtab
    // focus has to lapse. The step that follows runs while the second field has focus.
    s.key(Qt::Key_Tab);
    s.scene.step(16ms);
    s.key(Qt::Key_Backtab, {}, Qt::ShiftModifier);
    ASSERT_TRUE(s.input("first")->hasActiveFocus());
    // The second way out: focus is dropped with no other field taking it, again before the frame.
    // The step below must then leave the text unselected.
    s.input("first")->setFocus(false);
    s.scene.step(16ms);
    EXPECT_EQ(s.input("first")->property("selectedText").toString(), QString());
}

TEST(TextFieldView, MaxLengthWaitsForTheCompositionToEnd)
{
    // The handler assigns a new array each time because a QML var property does not signal a
    // change made inside the array. The list's length therefore counts the reported edits.
    TextFieldScene s(R"(
        Column {
            property var edits: []
            TextField { objectName: "typed"; width: 200; maxLength: 7; onChanged: (text) => parent.edits = parent.edits.concat([text]) }
            TextField { objectName: "pasted"; width: 200; maxLength: 7 }
            TextField { objectName: "korean"; width: 200; maxLength: 7; maxLines: 3 }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.input("typed")->forceActiveFocus();
    s.type(QStringLiteral("abcdefghij"));
    EXPECT_EQ(s.inputText("typed"), QStringLiteral("abcdefg"));
    // Ten keys against a limit of 7: a to g are accepted and report one edit each, while h, i and
    // j are refused and report nothing.
    EXPECT_EQ(s.scene.item("typed")->parentItem()->property("edits").toStringList().size(), 7)
            << "refused keys report no edit";

    s.input("pasted")->forceActiveFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("0123456789"));
    s.key(Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(s.inputText("pasted"), QStringLiteral("0123456"));
    // Selects the pasted digits so that the commit replaces them. Without this the field would
    // already be full and the cut could not be told from a refusal.
    s.key(Qt::Key_A, {}, Qt::ControlModifier);
    s.compose({}, QStringLiteral("abcdefghij"));
    EXPECT_EQ(s.inputText("pasted"), QStringLiteral("abcdefg")) << "an input method's commit is cut the same way";

    // A Korean input method commits one syllable and starts the next in one step. Over the limit the
    // text stays whole while the composition runs, and is cut once it ends.
    for (const char* key : {"korean", "pasted"}) {
        // Names the field in any failure message, as both passes run the same checks.
        SCOPED_TRACE(key);
        s.input(key)->forceActiveFocus();
        // Empties the field first, because on the second pass "pasted" still holds the seven
        // letters from above.
        s.key(Qt::Key_A, {}, Qt::ControlModifier);
        s.key(Qt::Key_Backspace);
        // Six syllables, one short of the limit of 7, so the compositions that follow cross it.
        s.type(QStringLiteral("가나다라마바"));
        s.compose(QStringLiteral("ㅅ"));
        s.compose(QStringLiteral("사"));
        // Commits 사 as the seventh syllable and begins the next one in the same event, so the text
        // is exactly at the limit with a composition open.
        s.compose(QStringLiteral("ㅇ"), QStringLiteral("사"));
        s.compose(QStringLiteral("아"));
        // Commits 아 as the eighth syllable while ㅈ is already being composed. The text is now one
        // over the limit, but cutting it here would disturb the running composition.
        s.compose(QStringLiteral("ㅈ"), QStringLiteral("아"));
        EXPECT_EQ(s.inputText(key), QStringLiteral("가나다라마바사아")) << "not cut while composing";
        EXPECT_TRUE(s.logic(key)->effectiveController()->composing());
        // Commits with nothing left to compose, which ends the composition. The ninth syllable
        // arrives and the text is cut to its first seven, so both 아 and 자 go.
        s.compose({}, QStringLiteral("자"));
        EXPECT_EQ(s.inputText(key), QStringLiteral("가나다라마바사"));
        EXPECT_FALSE(s.logic(key)->effectiveController()->composing());
        EXPECT_EQ(s.logic(key)->effectiveController()->text(), QStringLiteral("가나다라마바사"));
    }
}

TEST(TextFieldView, DisabledFieldIsReadOnlyWithTheNotAllowedCursor)
{
    TextFieldScene s(R"(
        Column {
            TextField { objectName: "field"; width: 200; initialValue: "text" }
            TextField { objectName: "centred"; width: 200; initialValue: "x" }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* field = s.scene.item("field");
    TextFieldController* logic = s.logic("field");
    // A press on the text itself counts as a press of the field.
    const QPointF onText = s.input("field")->mapToScene(QPointF(4, s.input("field")->height() / 2));
    // Only the press is sent for now; the release is held back so that the field can be disabled
    // in the middle of a press.
    QMouseEvent down(QEvent::MouseButtonPress, onText, onText, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&s.scene.window(), &down);
    EXPECT_TRUE(logic->pressed());
    EXPECT_TRUE(s.input("field")->hasActiveFocus());
    field->setProperty("enabled", false);
    EXPECT_FALSE(logic->pressed()) << "becoming disabled clears the press";
    // A disabled field also gives up mouse selection, unlike one that is merely read-only, which
    // keeps it.
    EXPECT_TRUE(s.input("field")->property("readOnly").toBool());
    EXPECT_FALSE(s.input("field")->property("selectByMouse").toBool());
    QQuickItem* hover = field->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.textField.hover"));
    ASSERT_TRUE(hover);
    EXPECT_EQ(hover->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(s.look("field").borderColor, fieldToken(T::disabledOutline));
    // The late release and a direct pointerDown() both reach a disabled field, and neither may set
    // the pressed state again.
    QMouseEvent up(QEvent::MouseButtonRelease, onText, onText, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&s.scene.window(), &up);
    logic->pointerDown();
    EXPECT_FALSE(logic->pressed());
    // The second field was never disabled, so it shows the normal text cursor for comparison.
    EXPECT_EQ(s.scene.item("centred")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.textField.hover"))
                      ->cursor()
                      .shape(),
              Qt::IBeamCursor);
}

TEST(TextFieldView, CentredTextIsInsetByTheCursorWidthAndHintsWrapOnlyOverOneLine)
{
    TextFieldScene s(R"(
        Column {
            TextField { objectName: "one"; width: 120; hintText: "a hint long enough to need more than one line" }
            TextField { objectName: "three"; width: 120; maxLines: 3; hintText: "a hint long enough to need more than one line" }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    const auto hintOf = [&](const char* key) {
        return s.scene.item(QString::fromLatin1(key))->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.textField.hint"));
    };
    ASSERT_TRUE(hintOf("one") && hintOf("three"));
    // The number 0 is Text.NoWrap in Qt Quick; the enum is read as a plain int through the
    // property.
    EXPECT_EQ(hintOf("one")->property("wrapMode").toInt(), 0) << "no wrap";
    EXPECT_NE(hintOf("three")->property("wrapMode").toInt(), 0);
    EXPECT_EQ(hintOf("three")->property("maximumLineCount").toInt(), 3);
    // At a width of 120 the hint does not fit on one line, so it really wraps here instead of only
    // being allowed to.
    EXPECT_GT(hintOf("three")->property("lineCount").toInt(), 1);

    // The style object is a direct child of the field, so the alignment can be changed on the live
    // field without loading another snippet.
    auto* style = s.scene.item("one")->findChild<TextFieldStyle*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(style);
    vexa_core::CoreTextFieldStyle centred;
    centred.textAlign = vexa_core::CoreTextAlign::center;
    style->setStyle(centred);
    // The scene is grabbed again so that the new alignment has taken effect before the position is
    // read.
    s.scene.grab();
    EXPECT_EQ(s.input("one")->parentItem()->x(), 3) << "the cursor width 2 and 1";
    EXPECT_EQ(s.input("one")->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
}

TEST(TextFieldView, EnterFollowsTheKeyboardType)
{
    // The two handlers add 1 and 100, so the total tells which field submitted: a submit from
    // "multi" would turn 1 into 101.
    TextFieldScene s(R"(
        Column {
            property int submits: 0
            TextField { objectName: "lines"; width: 200; maxLines: 3; onSubmitted: parent.submits += 1 }
            TextField { objectName: "multi"; width: 200; maxLines: 3; keyboardType: TextFieldController.Multiline
                        onSubmitted: parent.submits += 100 }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* column = s.scene.item("lines")->parentItem();
    s.input("lines")->forceActiveFocus();
    s.type(QStringLiteral("ab"));
    s.key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(column->property("submits").toInt(), 1);
    EXPECT_FALSE(s.input("lines")->hasActiveFocus()) << "submitting releases focus";
    // Enter added no line break, although maxLines is 3: the keyboard type decides this, not the
    // number of lines.
    EXPECT_EQ(s.inputText("lines"), QStringLiteral("ab"));

    s.input("multi")->forceActiveFocus();
    s.type(QStringLiteral("ab"));
    s.key(Qt::Key_Return, QStringLiteral("\r"));
    s.type(QStringLiteral("c"));
    // Still 1, so Enter in the multiline field did not submit. The "c" typed afterwards lands on
    // the new line, which shows that focus stayed too.
    EXPECT_EQ(column->property("submits").toInt(), 1);
    EXPECT_EQ(s.inputText("multi"), QStringLiteral("ab\nc"));
}

TEST(TextFieldView, ObscuredFromCreationAndTellsOfPressesOutsideWhileFocused)
{
    TextFieldScene s(R"(
        Column {
            property int outside: 0
            spacing: 16
            TextField { objectName: "secret"; width: 200; obscureText: true; initialValue: "pw"; autofocus: true
                        onTapOutside: parent.outside += 1 }
            TextField { objectName: "later"; width: 200; initialValue: "pw" }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* secret = s.input("secret");
    EXPECT_TRUE(secret->hasActiveFocus()) << "autofocus";
    EXPECT_EQ(secret->property("displayText").toString(), QStringLiteral("••"));
    // Tests the single bit, since the hints may hold other flags as well.
    EXPECT_TRUE(secret->property("inputMethodHints").toInt() & Qt::ImhHiddenText);
    // Changing the property later leaves the text readable, so a field that must hide its text has
    // to be created with obscureText set.
    s.scene.item("later")->setProperty("obscureText", true);
    EXPECT_EQ(s.input("later")->property("displayText").toString(), QStringLiteral("pw")) << "read at creation only";

    QQuickItem* column = s.scene.item("secret")->parentItem();
    // A press inside the focused field itself is not a press outside, so the count stays at 0.
    s.click(s.scene.item("secret")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.textField.box")));
    EXPECT_EQ(column->property("outside").toInt(), 0);
    // The secret field has focus when this press lands on the other one, so it reports once. The
    // press also moves focus away, which sets up the last click.
    s.click(s.scene.item("later")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.textField.box")));
    EXPECT_EQ(column->property("outside").toInt(), 1);
    s.click(s.scene.item("secret")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.textField.box")));
    EXPECT_EQ(column->property("outside").toInt(), 1) << "not focused when the press came";
}

TEST(TextFieldView, ReadOnlyLooksEditableKeepsItsTextAndHovers)
{
    // Placed at 20, 20 with a width of 200, so the field ends at x 220 and the later point at 300,
    // 200 is clear of it.
    TextFieldScene s(R"(TextField { objectName: "field"; x: 20; y: 20; width: 200; readOnly: true; initialValue: "fixed" })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    TextFieldController* logic = s.logic("field");
    const QPointF inside = s.scene.item("field")->mapToScene(QPointF(100, 10));
    // A move with no button held is plain hovering, here driven through the window instead of by
    // calling setHovered().
    QMouseEvent move(QEvent::MouseMove, inside, inside, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&s.scene.window(), &move);
    EXPECT_TRUE(logic->hovered());
    EXPECT_EQ(s.look("field").borderColor, fieldToken(T::outline)) << "drawn like an editable field";
    const QPointF outside(300, 200);
    QMouseEvent away(QEvent::MouseMove, outside, outside, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&s.scene.window(), &away);
    EXPECT_FALSE(logic->hovered());

    s.input("field")->forceActiveFocus();
    s.type(QStringLiteral("xyz"));
    s.key(Qt::Key_Backspace);
    EXPECT_EQ(s.inputText("field"), QStringLiteral("fixed"));
    EXPECT_TRUE(s.input("field")->property("selectByMouse").toBool()) << "pointer selection stays";
    // The keyboard can still select everything; read-only blocks changes to the text, not
    // selection.
    s.key(Qt::Key_A, {}, Qt::ControlModifier);
    EXPECT_EQ(s.input("field")->property("selectedText").toString(), QStringLiteral("fixed"));
}

TEST(TextFieldView, ReportsItsTextAsTheFormValueAndToNoFormField)
{
    // A form field handle is offered around the text field on purpose. The missing link below is
    // then the field's own choice and not for want of a form field.
    TextFieldScene s(R"(
        FormFieldScope {
            width: 240; height: 60
            FormFieldHandleScope { TextField { objectName: "field"; width: 200 } }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    TextFieldController* logic = s.logic("field");
    EXPECT_FALSE(logic->reportsToFormField());
    EXPECT_EQ(logic->formLink()->handle(), nullptr);
    s.input("field")->forceActiveFocus();
    s.type(QStringLiteral("ab"));
    EXPECT_EQ(logic->formValue().cachedEntry()->value, QVariant(QStringLiteral("ab")));
    // Two Backspaces remove "ab" one letter at a time. The value must go back to invalid, as for a
    // field that was never filled.
    s.key(Qt::Key_Backspace);
    s.key(Qt::Key_Backspace);
    EXPECT_FALSE(logic->formValue().cachedEntry()->value.isValid()) << "deleting everything reports none";
}

TEST(TextFieldView, GalleryInLightAndDark)
{
    // Two columns of 220 with a gap of 24 and a left margin of 16 end at x 480, inside the
    // window's width of 520. Only the fields that the checks below use need an objectName.
    TextFieldScene s(R"(
        Grid {
            x: 16; y: 16
            columns: 2
            columnSpacing: 24
            rowSpacing: 16
            TextField { objectName: "placeholder"; width: 220; hintText: "이름을 입력하세요" }
            TextField { objectName: "typed"; width: 220; initialValue: "안녕하세요, Varnel" }
            TextField { objectName: "hovered"; width: 220; initialValue: "hovered" }
            TextField { objectName: "tab"; width: 220; initialValue: "tab focus" }
            TextField { width: 220; label: "이메일"; initialValue: "user@example"; errorText: "올바른 주소가 아닙니다" }
            TextField { width: 220; label: "Disabled"; enabled: false; initialValue: "cannot edit" }
            TextField {
                width: 220; hintText: "Search"
                prefix: Component { Icon { name: "lucide:search" } }
                suffix: Component { WrappedText { text: "⌘K" } }
            }
            TextArea { objectName: "area"; width: 220; lines: 3; placeholder: "Describe the task" }
            TextField { objectName: "unsized"; initialValue: "fits its text" }
            TextField { objectName: "lines"; width: 220; maxLines: 3; initialValue: "첫째 줄\nsecond line" }
        })",
                     {520, 460});
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* unsized = s.scene.item("unsized");
    // With no width given the field sizes itself from the input's implicit width; the 24 is the
    // left and right padding together.
    EXPECT_EQ(unsized->width(), s.input("unsized")->implicitWidth() + 24) << "the text and both paddings";
    EXPECT_LT(unsized->width(), 220);
    // Two lines of a field of at most three: the box grows to them.
    EXPECT_GT(s.scene.item("lines")->height(), s.scene.item("typed")->height());
    // Set on the controller because the real pointer is needed for the click on another field.
    s.logic("hovered")->setHovered(true);
    s.click(s.scene.item("typed")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.textField.box")));
    // The fields take Tab in the order they are declared, so from "typed" the first Tab reaches
    // "hovered" and the second reaches "tab".
    s.key(Qt::Key_Tab);
    s.key(Qt::Key_Tab);
    ASSERT_TRUE(s.input("tab")->hasActiveFocus());
    // Tab passed through this field, but its focus is gone again, so the border shows the hover
    // colour and not primary.
    EXPECT_EQ(s.look("hovered").borderColor, fieldToken(T::outline));
    QQuickItem* ring = s.scene.item("tab")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.focusOutline.ring"));
    ASSERT_TRUE(ring);
    // The ring need not be fully opaque as soon as focus arrives, so frames are grabbed until it
    // is. The screenshots that follow then show it complete.
    EXPECT_TRUE(varnel::testing::pumpUntil([&] {
        s.scene.grab();
        return ring->opacity() == 1.0;
    }));
    s.scene.saveScreenshots(QStringLiteral("text_field_gallery"));
    EXPECT_TRUE(s.scene.takeWarnings().isEmpty()) << s.scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
