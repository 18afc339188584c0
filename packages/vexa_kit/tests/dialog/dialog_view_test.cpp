// Dialogs on the window's real navigator, offscreen: showDialog completes with the popped value and
// a Dialog inside its content renders inline; the dismissal rule for barrier taps, Escape, content
// keys and busy; the navigator's route names and observers; and a long dialog that scrolls its
// content inside the window while the title, the actions and the page beneath stay drawn.

#include "base/testing/run_task.h"
#include "vexa_kit/dialog/dialog_controller.h"
#include "vexa_kit/dialog/dialog_open_transition.h"
#include "vexa_kit/dialog/dialog_overlay.h"
#include "vexa_kit/dialog/dialog_route.h"
#include "vexa_kit/dialog/show_dialog.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QDir>
#include <QMouseEvent>
#include <QQmlComponent>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// The text opens with bare bindings and no enclosing element, so it is the body of an item that
// the scene helper supplies. The three dialogs differ in what the dismissal tests need:
// plainDialog has an onDismiss that counts and then clears open, fixedDialog has none, and
// longDialog has forty rows to overflow the window. keepsEscape starts false, so plainBody sees
// Escape and passes it on until a test flips it.
constexpr auto kDialogScene = R"(
    objectName: "home"
    anchors.fill: parent
    property int dismissals: 0
    property var events: []

    WrappedText { objectName: "beneath"; text: "The page beneath"; x: 12; y: 12 }
    Item { objectName: "field"; width: 10; height: 10; activeFocusOnTab: true }
    ReducedMotionScope { reduced: true; width: 10; height: 10; Item { objectName: "stillOpener" } }

    NavigatorObserver {
        id: observer
        onDidPush: (route, previous) => home.events = home.events.concat(["push " + route + " over " + previous])
        onDidPop: (route, previous) => home.events = home.events.concat(["pop " + route + " to " + previous])
    }
    Component.onCompleted: T.StackView.view.observers = [observer]
    id: home

    Dialog {
        objectName: "plainDialog"
        title: "Discard changes?"
        onDismiss: { home.dismissals += 1; open = false }
        actions: [
            Button { objectName: "keep"; text: "Keep" },
            Button { objectName: "discard"; text: "Discard" }
        ]
        WrappedText {
            objectName: "plainBody"
            Layout.fillWidth: true
            text: "Your edits have not been saved."
            focus: true
            Keys.onEscapePressed: event => { event.accepted = home.keepsEscape }
        }
    }
    property bool keepsEscape: false

    Dialog {
        objectName: "fixedDialog"
        title: "Saving"
        WrappedText { text: "Please wait." }
    }

    Dialog {
        objectName: "longDialog"
        title: "Keyboard shortcuts"
        actions: [ Button { objectName: "close"; text: "Close" } ]
        Repeater {
            model: 40
            WrappedText { Layout.fillWidth: true; text: "Shortcut number " + (index + 1) }
        }
    }
)";

// Drives one kDialogScene window for a test. The helpers that act on the window end in settle(),
// so a test can read the stack, the focus and the geometry straight after the call.
class DialogScene {
public:
    // Both imports are needed by the scene text: Layout.fillWidth comes from QtQuick.Layouts, and
    // T.StackView resolves through the T alias.
    DialogScene() : scene(QString::fromLatin1(kDialogScene), {"QtQuick.Layouts", "QtQuick.Templates as T"}) {}

    QQuickItem* dialog(const char* key) const { return scene.item(QString::fromLatin1(key)); }
    DialogController* controller(const char* key) const
    {
        return dialog(key)->property("controller").value<DialogController*>();
    }
    OverlayRouteStack* stack() const { return OverlayRouteStack::rootOf(scene.item("home")); }
    // Null when the stack is empty or its top is some other kind of route, so call it while a
    // dialog is up, or check the result first.
    DialogRoute* top() const { return qobject_cast<DialogRoute*>(stack()->top()); }
    // Past the route's frame and its whole transition.
    void settle()
    {
        // Four steps make 400 ms. The resolved entrance is a quarter done after 50 ms, so it lasts
        // 200 ms, and this leaves room to spare. A longer default transition would need more steps
        // here, or tests would read half-finished states.
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    }
    // Opens through the declarative property, not showDialog, so the Dialog item itself pushes its
    // route.
    void open(const char* key)
    {
        dialog(key)->setProperty("open", true);
        settle();
    }
    void tapBarrier()
    {
        // Four pixels in from the bottom left corner. The tallest panel keeps 16 from every side
        // of the window, so this point lies on the barrier whichever dialog is open.
        const QPointF corner(4, scene.window().height() - 4);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The held buttons describe the state after the event, so the press carries the left
            // button and the release carries none.
            QMouseEvent event(type, corner, corner, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&scene.window(), &event);
        }
        settle();
    }
    void escape()
    {
        // The key goes to the window and not to the route, so focused content gets its chance to
        // accept it before the dialog closes.
        scene.key(Qt::Key_Escape);
        settle();
    }
    // Counts runs of plainDialog's onDismiss; the other two dialogs never touch this number.
    int dismissals() const { return scene.item("home")->property("dismissals").toInt(); }

    KitScene scene;
};

// Shows the same component twice, once closed from C++ through its route and once through the
// navigator's QML call. Each time the task is held while the scene is driven, then run to collect
// the value after the close.
TEST(DialogView, ShowDialogCompletesWithThePoppedValueAndANestedDialogRendersInline)
{
    DialogScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQmlComponent content(&s.scene.engine());
    // The content is itself a Dialog with open set to true. Outside an overlay that would push a
    // route, which is what the depth check below rules out.
    content.setData(R"(
import QtQuick
import varnel.vexa_kit
Dialog {
    objectName: "nested"
    open: true
    title: "Rename"
    WrappedText { objectName: "nestedBody"; text: "One panel only." }
})",
                    QUrl());
    QQuickItem* home = s.scene.item("home");
    // Kept rather than run here: the task completes when the dialog closes, and this same function
    // does the closing further down.
    QCoro::Task<std::optional<QString>> shown = showDialog<QString>(dialogBuilderOf(&content), home);
    s.settle();
    // The page itself is not counted: the depth is 1 with the dialog up and 0 once it has gone.
    ASSERT_EQ(s.stack()->depth(), 1) << "the nested Dialog pushed no route of its own";
    QQuickItem* nested = s.scene.item("nested");
    ASSERT_TRUE(nested);
    auto* nestedController = nested->property("controller").value<DialogController*>();
    EXPECT_TRUE(nestedController->inOverlay());
    EXPECT_GT(nested->height(), 0) << "the panel is drawn inline";
    QQuickItem* body = s.scene.item("nestedBody");
    ASSERT_TRUE(body && body->parentItem());
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(qobject_cast<DialogOverlayWrapper*>(OverlayHandlerState::maybeOf(body)))
            << "the content reads the dialog's wrapper as the overlay it sits in";
    // The page sits in no overlay, which shows that the wrapper found for the body comes from the
    // dialog and not from something around the whole window.
    EXPECT_EQ(OverlayHandlerState::maybeOf(home), nullptr);
    EXPECT_TRUE(s.scene.item("beneath")->isVisible());
    EXPECT_EQ(s.top()->barrierLabel(), "Dismiss");
    EXPECT_TRUE(s.top()->barrierDismissible());

    // The value's type has to match the showDialog<QString> call above, whose task hands it back.
    s.top()->close(QStringLiteral("renamed"));
    const std::optional<QString> value = varnel::testing::runTask(std::move(shown));
    EXPECT_EQ(value, QStringLiteral("renamed"));
    s.settle();
    EXPECT_EQ(s.stack()->depth(), 0);
    const QStringList events = s.scene.item("home")->property("events").toStringList();
    // The route was given no name, so its part of each entry is empty: "push " + "" + " over " +
    // "/" leaves two spaces in a row. Comparing the last two entries keeps earlier pushes out of
    // the check.
    EXPECT_EQ(events.mid(events.size() - 2), QStringList({"push  over /", "pop  to /"}));

    // The navigator's own pop with a value, from QML; its route names include the dialog's.
    QQuickItem* navigator = s.scene.item("varnel.vexa_kit.navigator");
    QCoro::Task<std::optional<int>> again =
            showDialog<int>(dialogBuilderOf(&content), home, {.barrierDismissible = false, .name = "/rename"});
    s.settle();
    EXPECT_EQ(navigator->property("currentRoute").toString(), "/rename");
    EXPECT_FALSE(s.top()->barrierDismissible());
    QVariant popped;
    // Functions written in QML take and return QVariant, hence the wrapped 7 and the QVariant
    // result. If the call could not be made, popped would stay invalid and toBool() would give
    // false.
    QMetaObject::invokeMethod(navigator, "popRouteWith", Q_RETURN_ARG(QVariant, popped), Q_ARG(QVariant, 7));
    EXPECT_TRUE(popped.toBool());
    EXPECT_EQ(varnel::testing::runTask(std::move(again)), 7);
    EXPECT_EQ(navigator->property("currentRoute").toString(), "/");
}

// Each case opens a dialog, samples the entrance 50 ms in, lets it finish, then samples the exit
// 50 ms in. Progress is the linear share of time; scale and opacity are the eased values derived
// from it.
TEST(DialogView, ACallersOpenDurationAndCurveShapeTheEntranceOnlyAndPassTheReducedMotionRule)
{
    DialogScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQmlComponent content(&s.scene.engine());
    content.setData("import QtQuick\nItem { implicitWidth: 120; implicitHeight: 60 }", QUrl());
    const QEasingCurve outQuad(QEasingCurve::OutQuad);
    struct Case {
        const char* name;
        const char* opener;
        ShowDialogOptions options;
        // Where the entrance is 50 ms after the push, and the curve it is eased by.
        double progress;
        std::function<double(double)> curve;
    };
    // The expected progress is 50 ms over the duration: 50 / 200 = 0.25 for the resolved one and
    // 50 / 100 = 0.5 for the caller's. The last case opens from an item inside the
    // ReducedMotionScope and is complete at once, despite its 100 ms.
    const std::vector<Case> cases = {
            {"resolved", "home", {}, 0.25, &DialogOpenTransition::decelerate},
            {"100 ms", "home", {.openDuration = 100ms}, 0.5, &DialogOpenTransition::decelerate},
            {"100 ms on a curve", "home", {.openDuration = 100ms, .openCurve = outQuad}, 0.5,
             [&](double t) { return outQuad.valueForProgress(t); }},
            {"reduced motion", "stillOpener", {.openDuration = 100ms, .openCurve = outQuad}, 1.0,
             [&](double t) { return outQuad.valueForProgress(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCoro::Task<QVariant> shown = showDialogValue(dialogBuilderOf(&content), s.scene.item(c.opener), c.options);
        // Read before any step, since the push has already placed the route and the 50 ms must be
        // counted from its start.
        DialogRoute* route = s.top();
        ASSERT_TRUE(route && route->page());
        auto* transition = route->page()->findChild<DialogOpenTransition*>();
        ASSERT_TRUE(transition);
        s.scene.step(50ms);
        EXPECT_NEAR(route->progress(), c.progress, 1e-6);
        // The scale runs from 0.9 to 1 while the opacity runs from 0 to 1 on the same curve.
        // OutQuad at 0.5 gives 0.75, so that case expects a scale of 0.975 and an opacity of 0.75.
        EXPECT_NEAR(transition->scale(), 0.9 + 0.1 * c.curve(c.progress), 1e-6);
        EXPECT_NEAR(transition->opacity(), c.curve(c.progress), 1e-6);
        s.settle();
        // The exit has to start from a full 1, or the closing figure below would not hold.
        ASSERT_DOUBLE_EQ(route->progress(), 1.0);

        // The exit keeps the resolved duration and curves whatever the entrance took.
        // (Under reduced motion it goes at once, page and all.)
        route->close();
        s.scene.step(50ms);
        // Under reduced motion the page has gone by now, so route and transition must not be read
        // again.
        if (c.progress < 1) {
            // The exit runs backwards over the resolved 200 ms: 1 - 50 / 200 = 0.75. Had the
            // caller's 100 ms applied, it would be 0.5. Scale and opacity also part ways here, one
            // on the accelerating curve and the other on the decelerating one.
            const double closing = 0.75;
            EXPECT_NEAR(route->progress(), closing, 1e-6);
            EXPECT_NEAR(transition->scale(), 0.9 + 0.1 * DialogOpenTransition::accelerate(closing), 1e-6);
            EXPECT_NEAR(transition->opacity(), DialogOpenTransition::decelerate(closing), 1e-6);
        }
        // close() was given no value, so the task yields an invalid QVariant.
        EXPECT_FALSE(varnel::testing::runTask(std::move(shown)).isValid());
        s.settle();
        // The next case takes its route from the top of the stack, so this one must have left it.
        EXPECT_EQ(s.stack()->depth(), 0);
    }
}

// The blocks share one scene and run in order: the dismissal count carries over from block to
// block, and one block leaves its dialog open for the next.
TEST(DialogView, BarrierTapsEscapeAndBusyFollowTheOneDismissalRule)
{
    DialogScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();

    // No onDismiss: a barrier tap does nothing; Escape closes an idle dialog all the same.
    s.open("fixedDialog");
    // Without this, a dialog that never opened would also satisfy the depth of 0 expected at the
    // end.
    ASSERT_EQ(s.stack()->depth(), 1);
    s.tapBarrier();
    EXPECT_EQ(s.stack()->depth(), 1);
    s.escape();
    EXPECT_EQ(s.stack()->depth(), 0);

    // With onDismiss: the tap pops and onDismiss runs once; the owner clears open.
    s.open("plainDialog");
    ASSERT_EQ(s.stack()->depth(), 1);
    s.tapBarrier();
    EXPECT_EQ(s.stack()->depth(), 0);
    // The handler clears open while the tap is already taking the route off. The exact count shows
    // that the two together still report one dismissal.
    EXPECT_EQ(s.dismissals(), 1);
    // open has to be false again, or the next open() would set the value it already holds and
    // change nothing.
    EXPECT_FALSE(s.dialog("plainDialog")->property("open").toBool());

    // Open turned off closes it without onDismiss.
    s.open("plainDialog");
    s.dialog("plainDialog")->setProperty("open", false);
    s.settle();
    EXPECT_EQ(s.stack()->depth(), 0);
    EXPECT_EQ(s.dismissals(), 1);

    // Content that binds Escape keeps it.
    s.open("plainDialog");
    s.scene.item("home")->setProperty("keepsEscape", true);
    // Keys handlers run for the item with active focus, so plainBody must hold the keyboard for
    // its Escape handler to be asked.
    s.scene.item("plainBody")->forceActiveFocus();
    s.escape();
    EXPECT_EQ(s.stack()->depth(), 1);
    // plainBody still has the focus, so leaving this on would swallow the Escapes of the next
    // block as well.
    s.scene.item("home")->setProperty("keepsEscape", false);

    // Busy: neither Escape nor the barrier; cleared, Escape closes it.
    s.dialog("plainDialog")->setProperty("busy", true);
    s.escape();
    s.tapBarrier();
    EXPECT_EQ(s.stack()->depth(), 1);
    EXPECT_EQ(s.dismissals(), 1);
    s.dialog("plainDialog")->setProperty("busy", false);
    s.escape();
    EXPECT_EQ(s.stack()->depth(), 0);
    // One from the first barrier tap and one from this Escape. Closing by the property, the Escape
    // kept by the content and both attempts while busy added nothing.
    EXPECT_EQ(s.dismissals(), 2);
}

// The field has the keyboard before each opening, so it is the place a restore would go to; the
// two halves differ in where the focus is when the dialog closes.
TEST(DialogView, ClosingGivesTheKeyboardBackToWhereItWasUnlessItMovedElsewhere)
{
    DialogScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* field = s.scene.item("field");
    field->forceActiveFocus();
    s.open("plainDialog");
    s.scene.item("plainBody")->forceActiveFocus();
    // Shows that the focus really left the field, so that finding it there after the close means
    // it was given back.
    ASSERT_FALSE(field->hasActiveFocus());
    s.escape();
    ASSERT_EQ(s.stack()->depth(), 0);
    EXPECT_TRUE(field->hasActiveFocus()) << "Escape took the dialog off; the field has the keyboard again";

    // Closed by its owner while the keyboard sits elsewhere on the page: it stays there.
    s.open("plainDialog");
    s.scene.item("plainBody")->forceActiveFocus();
    // home is on the page and outside the dialog, so the close finds the keyboard already moved
    // on. Giving it back to the field would now take it from where it was put.
    s.scene.item("home")->forceActiveFocus();
    s.dialog("plainDialog")->setProperty("open", false);
    s.settle();
    EXPECT_FALSE(field->hasActiveFocus());
    EXPECT_TRUE(s.scene.item("home")->hasActiveFocus());
}

TEST(DialogView, ALongDialogScrollsItsContentWithinTheWindowWhileTitleAndActionsStay)
{
    DialogScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.open("longDialog");
    ASSERT_EQ(s.stack()->depth(), 1);
    QQuickItem* panel = s.scene.item("varnel.vexa_kit.dialog.panel");
    ASSERT_TRUE(panel);
    const QRectF window(0, 0, s.scene.window().width(), s.scene.window().height());
    // Mapped to scene coordinates, where the window rectangle starts at 0, 0, so the two can be
    // compared directly.
    const QRectF box = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    EXPECT_TRUE(window.adjusted(16, 16, -16, -16).contains(box)) << "within the window less 16 on every side";
    // 32 is the 16 above plus the 16 below. Equality, not just containment, shows that the forty
    // rows push the panel to its limit.
    EXPECT_EQ(box.height(), window.height() - 32) << "as high as the room allows";
    EXPECT_GE(box.width(), 280);

    QQuickItem* title = panel->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.dialog.title"));
    QQuickItem* close = s.scene.item("close");
    ASSERT_TRUE(title && close);
    EXPECT_TRUE(box.contains(title->mapRectToScene(QRectF(0, 0, title->width(), title->height()))));
    EXPECT_TRUE(box.contains(close->mapRectToScene(QRectF(0, 0, close->width(), close->height()))))
            << close->mapRectToScene(QRectF(0, 0, close->width(), close->height())).y() << " in " << box.y() << "+"
            << box.height();

    QQuickItem* scroll = panel->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.dialog.scroll"));
    ASSERT_TRUE(scroll);
    // The content must be taller than its viewport, otherwise the scrolled picture and the checks
    // after it would prove nothing.
    EXPECT_GT(scroll->property("contentHeight").toDouble(), scroll->height());
    EXPECT_TRUE(scroll->property("interactive").toBool());
    EXPECT_TRUE(s.scene.item("beneath")->isVisible()) << "the page beneath stays drawn under the barrier";

    // Saving an image does not create its folder, so this comes first. The path is relative to the
    // working directory.
    QDir().mkpath(QStringLiteral("screenshots"));
    s.scene.saveScreenshots(QStringLiteral("dialog_long"));
    // Moves the content directly, without a gesture. The title is then measured against the same
    // box as before, so it would fail if it scrolled along with the rows.
    scroll->setProperty("contentY", 200);
    s.scene.grab();
    EXPECT_TRUE(box.contains(title->mapRectToScene(QRectF(0, 0, title->width(), title->height()))));
    s.scene.grab().save(QStringLiteral("screenshots/dialog_long-scrolled.png"));
}

// The actions are rectangles with set sizes, so the expected positions depend on no font. The
// second content sits at y 180 to stay clear of the first.
constexpr auto kActionRowsScene = R"(
    DialogContent {
        objectName: "wrapped"
        width: 400
        height: implicitHeight
        title: "Plain actions"
        actions: [
            Rectangle { objectName: "short"; implicitWidth: 100; implicitHeight: 30; color: "steelblue" },
            Rectangle { objectName: "tall"; implicitWidth: 100; implicitHeight: 40; color: "indianred" }
        ]
    }
    DialogContent {
        objectName: "flexed"
        y: 180
        width: 400
        height: implicitHeight
        title: "A filling action"
        actions: [
            Rectangle { objectName: "fill"; Layout.fillWidth: true; implicitHeight: 30; color: "steelblue" },
            Rectangle { objectName: "fixed"; implicitWidth: 80; implicitHeight: 30; color: "indianred" }
        ]
    }
)";

// Checks both layouts through the parent each action ends up in and through exact positions. The
// one difference that selects the single row is Layout.fillWidth on an action.
TEST(DialogView, PlainActionsWrapAtTheEndAndAFillingActionMakesOneRow)
{
    KitScene scene(QString::fromLatin1(kActionRowsScene), {"QtQuick.Layouts"});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Positions are relative to the item's parent, the wrap or the row, not to the window. A
    // missing item gives an empty rectangle, so the comparison fails instead of dereferencing
    // null.
    const auto rectOf = [&scene](const char* key) {
        QQuickItem* item = scene.item(QString::fromLatin1(key));
        return item ? QRectF(item->position(), item->size()) : QRectF();
    };
    // Inside 400 less the 24 + 24 padding: the row ends at 352, the short action centred on the tall.
    EXPECT_EQ(rectOf("tall"), QRectF(252, 0, 100, 40));
    // Counted back from the end: the tall action starts at 352 - 100 = 252, and the short one at
    // 252 - 8 - 100 = 144 with a gap of 8. Centring 30 within 40 puts its top at 5.
    EXPECT_EQ(rectOf("short"), QRectF(144, 5, 100, 30));
    EXPECT_EQ(scene.item("tall")->parentItem()->objectName(), "varnel.vexa_kit.dialog.actionWrap");
    EXPECT_EQ(scene.item("fill")->parentItem()->objectName(), "varnel.vexa_kit.dialog.actionRow") << "one row, not the wrap";
    // The filling action takes what the gap and the fixed action leave, 264, so the row still ends
    // exactly at 352.
    EXPECT_EQ(rectOf("fill").width(), 352 - 8 - 80);
    EXPECT_EQ(rectOf("fixed").right(), 352);
    scene.saveScreenshots(QStringLiteral("dialog_action_rows"));
}

} // namespace
} // namespace varnel::vexa_kit
