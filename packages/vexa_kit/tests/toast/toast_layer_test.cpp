// The toast layer in the kit's root: seven toasts at one corner, closing and removal, the close timer
// with hover and drags, the stack's hover expansion with its 300 ms grace, reduced motion, the caller's
// scopes reaching the toast, and `showToast` without a layer.

#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/theme/default_text_style.h"
#include "vexa_kit/toast/drawer_backdrop_layer.h"
#include "vexa_kit/toast/toast_entry_layout.h"
#include "vexa_kit/toast/toast_handle.h"
#include "vexa_kit/toast/toast_layer.h"

#include "base/failures.h"

#include <QCoreApplication>
#include <QDir>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlComponent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// A page that shows toasts of 200 × 60 from `caller`, which sits in a text style of its own.
const char* const kToastPage = R"(
    anchors.fill: parent
    DefaultTextStyle {
        anchors.fill: parent
        font.pixelSize: 21
        ReducedMotionScope {
            anchors.fill: parent
            reduced: false
            objectName: "varnel.test.motion"
            Item {
                id: caller
                objectName: "varnel.test.caller"
                anchors.fill: parent
                property Component toast: Component {
                    Item {
                        property ToastHandle handle
                        objectName: "varnel.test.toast"
                        implicitWidth: 200
                        implicitHeight: 60
                        readonly property int textSize: DefaultTextStyle.font.pixelSize
                        property int clicks: 0
                        Rectangle {
                            anchors.fill: parent
                            radius: 12
                            color: Theme.data ? Theme.data.surfaceContainerHigh : "transparent"
                            border.color: Theme.data ? Theme.data.outlineVariant : "transparent"
                        }
                        Text {
                            anchors.centerIn: parent
                            text: "Toast"
                            font: DefaultTextStyle.font
                            color: DefaultTextStyle.color
                        }
                        // Takes hover and presses itself, as a toast's buttons do.
                        MouseArea { anchors.fill: parent; hoverEnabled: true; onClicked: parent.clicks += 1 }
                    }
                }
                function showFromScript() { return ToastLayer.showToast(caller.toast) }
            }
        }
    }
)";

// Loads the page into a scene and holds the three things the tests need: the toast layer found in
// the root, the item that shows toasts, and the component to show. The pointers are borrowed from
// the scene and are valid only while it lives.
class ToastLayerScene : public ::testing::Test {
protected:
    // A lookup may fail here, and a fatal assertion cannot be used in a constructor. Null pointers
    // are therefore left for `SetUp` to report before a test body uses them.
    ToastLayerScene() : scene(kToastPage)
    {
        layer = scene.find<ToastLayer>(QStringLiteral("varnel.vexa_kit.layer.toasts"));
        caller = scene.item(QStringLiteral("varnel.test.caller"));
        toast = caller ? caller->property("toast").value<QQmlComponent*>() : nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        ASSERT_TRUE(layer);
        ASSERT_TRUE(toast);
    }

    // Tests that outlive a toast keep the result in a `QPointer`, which turns null if the handle
    // is deleted.
    ToastHandle* show() { return showToast(toast, caller); }
    // Gives null for a toast that is listed but not built, and for one already removed.
    ToastEntryLayout* built(const ToastHandle* handle) const { return layer->layoutOf(handle); }
    // Toasts shown without naming a location land at the bottom right, so this list holds what
    // `show` adds, oldest first.
    QList<ToastHandle*> shown() const { return layer->entries(ToastLocation::bottomRight); }

    // Runs animations to their end and the callbacks after the frame.
    void settle(std::chrono::milliseconds by = 600ms)
    {
        scene.step(by);
        // The second step adds no time, so a test can still count exact milliseconds from the
        // length it passed.
        scene.step(0ms);
    }

    void hover(ToastEntryLayout* toastLayout, bool inside)
    {
        // The event goes straight to the layout, so its positions do not matter and no real
        // pointer path is involved. The test that moves the pointer over the window covers that
        // path.
        QHoverEvent event(inside ? QEvent::HoverEnter : QEvent::HoverLeave, QPointF(), QPointF(), QPointF());
        QCoreApplication::sendEvent(toastLayout, &event);
    }

    KitScene scene;
    ToastLayer* layer = nullptr;
    QQuickItem* caller = nullptr;
    QQmlComponent* toast = nullptr;
};

// All seven stay in the list, but only the newest six get a layout. Age 0 is `handles[6]` and age
// 5 is `handles[1]`, which leaves `handles[0]` without one.
TEST_F(ToastLayerScene, OfSevenToastsTheOldestIsNotBuiltAndTheFourthToSixthAreInvisible)
{
    QList<QPointer<ToastHandle>> handles;
    for (int i = 0; i < 7; ++i)
        handles << show();
    settle();

    ASSERT_EQ(shown().size(), 7);
    EXPECT_FALSE(built(handles[0]));
    for (int age = 0; age < 6; ++age) {
        ToastEntryLayout* toastLayout = built(handles[6 - age]);
        ASSERT_TRUE(toastLayout) << age;
        // The motion index equals the age once animations have ended, which is why the scene is
        // settled first.
        EXPECT_EQ(toastLayout->motion().index, age);
        EXPECT_EQ(toastLayout->opacity(), age < 3 ? 1.0 : 0.0) << age;
    }
    // The newest sits at the bottom right inside the padding, on top of the others.
    ToastEntryLayout* newest = built(handles[6]);
    // The subtraction gives (296, 276): the scene's size less 24 of padding and the toast's own
    // size. The component asks for a width of 200 but is laid out at 320, while its height of 60
    // is kept.
    EXPECT_EQ(newest->position(), QPointF(640 - 24 - 320, 360 - 24 - 60)) << "exactly 320 wide at the root";
    EXPECT_EQ(newest->size(), QSizeF(320, 60));
    EXPECT_GT(newest->z(), built(handles[5])->z());
}

// Of four toasts the oldest has index 3 and is hidden. Once the newest starts closing it moves
// towards index 2, so it becomes visible while the closing one is still there.
TEST_F(ToastLayerScene, ClosingTheNewestMovesTheOthersAtOnceWhileItAnimatesOutThenRemovesIt)
{
    QList<QPointer<ToastHandle>> handles;
    for (int i = 0; i < 4; ++i)
        handles << show();
    settle();
    ToastEntryLayout* closed = built(handles[3]);
    int closing = 0;
    // Counting the signal shows that the repeated call has no effect, which the final state alone
    // could not show.
    QObject::connect(handles[3].data(), &ToastHandle::isClosingChanged, [&] { ++closing; });

    handles[3]->close();
    handles[3]->close();
    EXPECT_EQ(closing, 1) << "a second close() does nothing";
    EXPECT_TRUE(handles[3]->isClosing());

    // This stops in the middle of the animation, so the checks use bounds: the moves have begun
    // but the closing toast is neither fully shown nor gone.
    scene.step(250ms);
    EXPECT_LT(built(handles[2])->motion().index, 1) << "the next one moves at once";
    EXPECT_GT(built(handles[0])->motion().visible, 0) << "the fourth shows again";
    EXPECT_EQ(built(handles[3]), closed) << "still there while it leaves";
    EXPECT_GT(closed->motion().showing, 0);
    EXPECT_LT(closed->motion().showing, 1);

    // After 550 ms in total the leaving animation has ended and the entry is removed from the list
    // together with its layout.
    settle(300ms);
    EXPECT_EQ(shown().size(), 3);
    EXPECT_FALSE(built(handles[3]));
    EXPECT_EQ(built(handles[2])->motion().index, 0);
}

// Timer sums include the settling time, because the timer runs from the moment the toast is shown:
// 500 + 4499 = 4999 ms leaves it open, and one more closes it.
TEST_F(ToastLayerScene, TheTimerClosesAToastAfterFiveSecondsUnlessHovered)
{
    QPointer<ToastHandle> first = show();
    settle(500ms);
    scene.time().advance(4499ms);
    EXPECT_FALSE(first->isClosing());
    scene.time().advance(1ms);
    EXPECT_TRUE(first->isClosing());

    QPointer<ToastHandle> second = show();
    settle(500ms);
    hover(built(second), true);
    // A minute is far beyond the five seconds, so the toast would have closed if hovering merely
    // slowed or postponed the timer a little.
    scene.time().advance(60s);
    EXPECT_FALSE(second->isClosing()) << "kept while the pointer stays";
    hover(built(second), false);
    // Before the hover 500 ms had already passed. A timer that went on with its remainder would
    // close after 4500 ms, so 4999 ms proves a fresh start.
    scene.time().advance(4999ms);
    EXPECT_FALSE(second->isClosing()) << "leaving restarts the full time";
    scene.time().advance(1ms);
    EXPECT_TRUE(second->isClosing());
}

// The threshold is strict: half of 320 is 160, and a drag of exactly 160 does not dismiss.
TEST_F(ToastLayerScene, ADragOfExactlyHalfSpringsBackAndRestartsTheTimer)
{
    QPointer<ToastHandle> handle = show();
    settle(500ms);
    ToastEntryLayout* toastLayout = built(handle);
    toastLayout->dragStart();
    toastLayout->dragUpdate(toastLayout->width() / 2);
    scene.time().advance(30s);
    EXPECT_FALSE(handle->isClosing()) << "no timer while dragging";
    // The drag value reaches the motion with the next frame, so a step of no length is enough. It
    // is a fraction of the width: 160 / 320 = 0.5.
    scene.step(0ms);
    EXPECT_DOUBLE_EQ(toastLayout->motion().drag, 0.5) << "follows the pointer at once";

    toastLayout->dragEnd();
    // The pointer's offset is reset at once, while the visible motion still needs its 150 ms to
    // return.
    EXPECT_EQ(toastLayout->dragOffset(), 0);
    EXPECT_FALSE(toastLayout->dismissTarget());
    settle(150ms);
    EXPECT_EQ(toastLayout->motion().drag, 0);
    // The new timer counts from the end of the drag, so the 150 ms spent springing back belong to
    // it: 150 + 4849 = 4999.
    scene.time().advance(4999ms - 150ms);
    EXPECT_FALSE(handle->isClosing());
    scene.time().advance(1ms);
    EXPECT_TRUE(handle->isClosing());
}

// One pixel past half, 161 of 320, is enough. Both signs run in turn, and the first toast has to
// be gone before the next is shown at the same place.
TEST_F(ToastLayerScene, ADragBeyondHalfFlingsTheToastInItsDirectionAndRemovesIt)
{
    for (const int sign : {-1, 1}) {
        SCOPED_TRACE(sign);
        QPointer<ToastHandle> handle = show();
        settle(500ms);
        ToastEntryLayout* toastLayout = built(handle);
        // The resting position is stored before the drag, since the fling is measured as the
        // distance from it.
        const double restX = toastLayout->x();
        toastLayout->dragStart();
        toastLayout->dragUpdate(sign * (toastLayout->width() / 2 + 1));
        toastLayout->dragEnd();
        EXPECT_EQ(toastLayout->dismissTarget(), sign);
        scene.step(100ms);
        // Multiplying by the sign makes one check serve both directions: the toast must have
        // travelled more than 160 pixels the way it was dragged.
        EXPECT_GT(sign * (toastLayout->x() - restX), toastLayout->width() / 2);
        EXPECT_LT(toastLayout->opacity(), 0.5);
        settle(100ms);
        EXPECT_FALSE(shown().contains(handle.data()));
        EXPECT_FALSE(built(handle));
    }
}

// Events go through the window, so they meet the toast's own mouse area first. The layer has to
// take over a drag without swallowing a plain click.
TEST_F(ToastLayerScene, APointerDragOverTheToastsViewFlingsIt)
{
    QPointer<ToastHandle> handle = show();
    settle(500ms);
    ToastEntryLayout* toastLayout = built(handle);
    // The start is mapped to the scene once, before anything moves. Mapping again during the drag
    // would add the toast's own movement to the pointer's.
    const QPointF start = toastLayout->mapToScene(QPointF(100, 30));
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start, Qt::NoButton);
    EXPECT_EQ(toastLayout->view()->property("clicks").toInt(), 1) << "a tap still reaches the toast's view";

    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The pointer moves in steps of 20, as a real one would, so the drag can be recognised on the
    // way. It ends at 200, beyond the 160 that dismisses.
    for (int dx = 20; dx <= 200; dx += 20)
        send(QEvent::MouseMove, start + QPointF(dx, 0), Qt::LeftButton);
    EXPECT_TRUE(toastLayout->dragging());
    send(QEvent::MouseButtonRelease, start + QPointF(200, 0), Qt::NoButton);
    EXPECT_EQ(toastLayout->dismissTarget(), 1);
    EXPECT_EQ(toastLayout->view()->property("clicks").toInt(), 1) << "the drag is no tap";
}

// Unlike the `hover` helper, this sends moves to the window, so the hover must get past the
// toast's own hovering mouse area. Expansion belongs to the whole stack, the pause to a single
// toast.
TEST_F(ToastLayerScene, ThePointerOverAToastsViewExpandsTheStackAndPausesThatToast)
{
    QPointer<ToastHandle> older = show();
    QPointer<ToastHandle> newest = show();
    settle();
    const auto move = [&](QPointF at) {
        QMouseEvent event(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    };
    move(built(newest)->mapToScene(QPointF(100, 30)));
    EXPECT_TRUE(layer->isExpanding(ToastLocation::bottomRight));
    EXPECT_FALSE(built(newest)->timerRunning());
    EXPECT_TRUE(built(older)->timerRunning()) << "only the hovered toast pauses";
    // This point is in the top left corner, far from the stack. The timer restarts at once, but
    // the stack waits out its 300 ms before it collapses.
    move(QPointF(10, 10));
    EXPECT_TRUE(built(newest)->timerRunning());
    scene.time().advance(300ms);
    EXPECT_FALSE(layer->isExpanding(ToastLocation::bottomRight));
}

TEST_F(ToastLayerScene, LeavingAndReenteringWithin300msKeepsTheStackExpanded)
{
    QList<QPointer<ToastHandle>> handles;
    for (int i = 0; i < 4; ++i)
        handles << show();
    settle();
    // Each older toast shrinks by another factor of 0.9, which gives 1, 0.9, 0.81 and 0.729 from
    // newest to oldest.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(built(handles[3 - i])->scale(), std::pow(0.9, i), 1e-9) << i;

    hover(built(handles[3]), true);
    EXPECT_TRUE(layer->isExpanding(ToastLocation::bottomRight));
    settle();
    EXPECT_EQ(built(handles[2])->scale(), 1);
    // The distance is 68: a toast's height of 60 plus 8 of spacing.
    EXPECT_EQ(built(handles[2])->y(), built(handles[3])->y() - 60 - 8) << "one toast plus spacing apart";

    hover(built(handles[3]), false);
    scene.time().advance(299ms);
    // Entering another toast of the stack one millisecond before the end cancels the pending
    // collapse. The second that follows would expose one that was merely delayed.
    hover(built(handles[2]), true);
    scene.time().advance(1s);
    EXPECT_TRUE(layer->isExpanding(ToastLocation::bottomRight));

    hover(built(handles[2]), false);
    scene.time().advance(299ms);
    EXPECT_TRUE(layer->isExpanding(ToastLocation::bottomRight));
    scene.time().advance(1ms);
    EXPECT_FALSE(layer->isExpanding(ToastLocation::bottomRight));
    settle();
    // `handles[1]` is two places behind the newest, so its collapsed scale is 0.9 × 0.9 = 0.81.
    EXPECT_NEAR(built(handles[1])->scale(), 0.81, 1e-9);
}

// Writes two pictures for viewing and compares them with nothing; the test fails only if one
// cannot be saved.
TEST_F(ToastLayerScene, GalleryOfAStackCollapsedAndExpanded)
{
    show();
    show();
    QPointer<ToastHandle> newest = show();
    settle();
    // Saving an image does not create its folder, so the folder must exist first. It lies below
    // the working directory of the test run.
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(scene.grab().save(QStringLiteral("screenshots/toast_layer-collapsed.png")));
    hover(built(newest), true);
    settle();
    EXPECT_TRUE(scene.grab().save(QStringLiteral("screenshots/toast_layer-expanded.png")));
}

TEST_F(ToastLayerScene, WithReducedMotionEveryMovementIsInstantButTheTimerKeepsItsLength)
{
    // The page starts with full motion, so the property is set before the first toast appears and
    // covers its entry as well.
    scene.item(QStringLiteral("varnel.test.motion"))->setProperty("reduced", true);
    QPointer<ToastHandle> older = show();
    QPointer<ToastHandle> handle = show();
    // No step has run yet, so these values can only be right if the motion jumps to its target.
    EXPECT_EQ(built(handle)->motion().showing, 1) << "no frame needed";
    EXPECT_EQ(built(older)->motion().index, 1);
    EXPECT_NEAR(built(older)->scale(), 0.9, 1e-9);
    hover(built(handle), true);
    EXPECT_EQ(built(older)->motion().expand, 1);
    hover(built(handle), false);
    scene.time().advance(299ms);
    EXPECT_TRUE(layer->isExpanding(ToastLocation::bottomRight)) << "the hover delay is not shortened";

    // Leaving the toast restarted its timer, so the time since then counts: 299 + 4700 = 4999 ms,
    // and one more closes it.
    scene.time().advance(4700ms);
    EXPECT_FALSE(handle->isClosing());
    scene.time().advance(1ms);
    EXPECT_TRUE(handle->isClosing());
    // Closing takes effect at once, but the entry is removed after a frame, so one step is still
    // needed.
    scene.step(0ms);
    EXPECT_FALSE(shown().contains(handle.data())) << "gone after the frame";
}

TEST_F(ToastLayerScene, TheToastReadsTheCallersScopes)
{
    QPointer<ToastHandle> handle = show();
    QQuickItem* view = built(handle)->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->property("handle").value<ToastHandle*>(), handle.data());
    // The toast is a child of the layer, yet it must see the scopes around the item that showed
    // it. The page sets 21 pixels there to make the source recognisable.
    EXPECT_EQ(view->property("textSize").toInt(), 21) << "the caller's text style, not the layer's";
    EXPECT_TRUE(layer->isAncestorOf(view));
    EXPECT_FALSE(DrawerBackdropLayer::maybeOf(caller) == nullptr);
    // The backdrop layer moves the app's content, so a toast inside it would move along.
    EXPECT_FALSE(DrawerBackdropLayer::maybeOf(caller)->isAncestorOf(view)) << "toasts are not transformed with the app";
}

TEST_F(ToastLayerScene, AScriptShowsThroughTheAttachedLayer)
{
    QVariant result;
    // An untyped QML function returns a `QVariant`, so the return argument has to be declared as
    // one.
    ASSERT_TRUE(QMetaObject::invokeMethod(caller, "showFromScript", Q_RETURN_ARG(QVariant, result)));
    auto* handle = result.value<ToastHandle*>();
    ASSERT_TRUE(handle);
    EXPECT_EQ(shown(), QList<ToastHandle*>{handle});
}

// Builds its own small page, because the scene used above comes with a toast layer in its root.
TEST(ShowToast, WithoutALayerAboveRaisesAnErrorAndShowsNothing)
{
    // The engine is declared first so that it outlives the component and the item made from it.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent page(&engine);
    page.setData(R"(
import QtQuick
import varnel.vexa_kit
Item {
    property Component toast: Component { Item { objectName: "varnel.test.toast" } }
    property string error
    function tryShow() {
        try { ToastLayer.showToast(toast) } catch (e) { error = e.message }
    }
}
)", QUrl());
    std::unique_ptr<QObject> made(page.create());
    auto* item = qobject_cast<QQuickItem*>(made.get());
    ASSERT_TRUE(item) << page.errorString().toStdString();
    auto* toast = item->property("toast").value<QQmlComponent*>();
    // The same failure is checked by both routes: C++ gets an exception, while the script catches
    // an error whose message the page stores in a property.
    EXPECT_THROW(showToast(toast, item), varnel::StateError);

    ASSERT_TRUE(QMetaObject::invokeMethod(item, "tryShow"));
    EXPECT_EQ(item->property("error").toString(), QStringLiteral("No ToastLayer above the view that shows the toast."));
    // The toast's object name would be found below the page if the component had been created
    // before the missing layer was noticed.
    EXPECT_FALSE(item->findChild<QQuickItem*>(QStringLiteral("varnel.test.toast")));
}

} // namespace
} // namespace varnel::vexa_kit
