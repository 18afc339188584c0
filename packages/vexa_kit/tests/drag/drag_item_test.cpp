// The drag item in a list scene: the keyboard picks a row up at its centre, moves it in steps and
// drops it on the zone under the final point (or cancels); a press becomes a drag only past the
// platform's drag distance, so a click stays a click and still reaches the row's content; a touchpad's
// two-finger pan starts nothing; and the registration follows the item's id and life.

#include "vexa_kit/locale/localizations_scope.h"
#include "vexa_kit/tests/drag/drag_test_scene.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// Beta is row 1 of the list, so it starts at y 10 + 60 = 70 and its centre is (10 + 150, 70 + 20)
// = (160, 90). Each arrow key moves the pointer by 25 from there.
TEST(DragItem, SpacePicksAFocusedRowUpAtItsCentreArrowsMoveItAndSpaceDropsItOnTheZoneUnderIt)
{
    DragList s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    ASSERT_EQ(s.controller.registry().itemRects().value({"beta"}), (CoreDragRect{10, 70, 300, 40}));
    s.area("beta")->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(s.key("beta", Qt::Key_Space));
    ASSERT_EQ(s.controller.activeId(), CoreDragId{"beta"});
    EXPECT_EQ(s.controller.session()->origin, (CoreDragPoint{160, 90}));
    EXPECT_EQ(s.controller.session()->inputKind, CoreDragInputKind::keyboard);
    // Each row holds a drop zone of its own and the centre lies inside it, so the pickup reports a
    // target at once.
    EXPECT_EQ(s.announcer.said, (QStringList{"Picked up.", "Over a drop target."}));

    EXPECT_TRUE(s.key("beta", Qt::Key_Right));
    EXPECT_EQ(s.pointer(), (CoreDragPoint{185, 90}));
    s.key("beta", Qt::Key_Right);
    // The two Downs take y from 90 to 115, in the gap between beta's end at 110 and gamma's start
    // at 130, and then to 140 inside gamma. That single entry gives the one target message before
    // "Dropped.".
    s.key("beta", Qt::Key_Down);
    s.key("beta", Qt::Key_Down);
    EXPECT_EQ(s.pointer(), (CoreDragPoint{210, 140}));
    EXPECT_EQ(s.controller.overId(), CoreDragId{"zone.gamma"});
    EXPECT_TRUE(s.key("beta", Qt::Key_Space));
    EXPECT_TRUE(s.idle());
    EXPECT_EQ(s.drops, QStringList{"beta>zone.gamma"});
    EXPECT_EQ(s.announcer.said.mid(2), (QStringList{"Over a drop target.", "Dropped."}));

    // The main Enter picks up as well; far below every row the drop has no zone.
    s.settle();
    // Delta's centre is at y 210 and four steps of 25 bring it to 310, past the row's end at 230
    // and the scope's height of 300, so the pointer is not held inside the scope. The drop is
    // still reported, with a zone id that reads as an empty string.
    ASSERT_TRUE(s.key("delta", Qt::Key_Return));
    for (int i = 0; i < 4; ++i)
        s.key("delta", Qt::Key_Down);
    EXPECT_EQ(s.pointer(), (CoreDragPoint{160, 310}));
    s.key("delta", Qt::Key_Return);
    EXPECT_EQ(s.drops, (QStringList{"beta>zone.gamma", "delta>"}));
}

TEST(DragItem, PicksUpInTheTextsOfTheWindowsLanguage)
{
    DragList s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    auto* localizations = s.scene.find<LocalizationsScope>(QStringLiteral("varnel.vexa_kit.app.localizations"));
    ASSERT_TRUE(localizations);
    // The locales change after the scene is built, so the announcement must not keep the text the
    // scene was loaded with.
    localizations->setSupportedLocales({QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("ko_KR"))});
    localizations->setSystemLocale(QLocale(QStringLiteral("ko_KR")));
    s.key("alpha", Qt::Key_Space);
    // value(0) yields an empty string when nothing was said, so a missing announcement fails the
    // comparison instead of indexing out of range.
    EXPECT_EQ(s.announcer.said.value(0), QStringLiteral("집었어요."));
}

TEST(DragItem, EscapeCancelsOnlyADragAndTheKeypadEnterNeitherPicksUpNorDrops)
{
    DragList s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // A QKeyEvent starts out accepted, so false from key() means the row refused the key.
    EXPECT_FALSE(s.key("beta", Qt::Key_Escape)) << "nothing to cancel";
    EXPECT_FALSE(s.key("beta", Qt::Key_Right)) << "nothing to move";
    // Qt reports the keypad's key as Key_Enter and the main one as Key_Return, so a handler has to
    // tell the two codes apart.
    EXPECT_FALSE(s.key("beta", Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_TRUE(s.idle());

    ASSERT_TRUE(s.key("beta", Qt::Key_Space));
    EXPECT_FALSE(s.key("beta", Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_FALSE(s.key("beta", Qt::Key_A));
    EXPECT_EQ(s.controller.activeId(), CoreDragId{"beta"});
    // All rows share one controller, so a row has to check that the active drag is its own before
    // it takes Escape.
    EXPECT_FALSE(s.key("gamma", Qt::Key_Escape)) << "another row's drag";
    EXPECT_TRUE(s.key("beta", Qt::Key_Escape));
    EXPECT_TRUE(s.idle());
    EXPECT_EQ(s.announcer.said.last(), "Cancelled.");
    // A cancelled drag sends no dragEnd at all, unlike a drop outside every zone, which is
    // recorded as "item>".
    EXPECT_TRUE(s.drops.isEmpty());
}

TEST(DragItem, APressBecomesADragOnlyPastTheDragDistanceSoAClickStaysAClick)
{
    DragList s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // The distance differs between platforms, so the moves below are computed from it.
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    QQuickItem* tap = s.scene.item("tap.alpha");

    // A click on a row whose content takes clicks: pending, idle again, the content clicked.
    s.mouse(QEvent::MouseButtonPress, {50, 20});
    EXPECT_TRUE(s.pending());
    s.mouse(QEvent::MouseButtonRelease, {50, 20});
    EXPECT_TRUE(s.idle());
    EXPECT_EQ(tap->property("clicks").toInt(), 1);

    // A jittery click on a row without such content.
    s.mouse(QEvent::MouseButtonPress, {50, 80});
    // Half the distance sideways and 1 down stays below the limit: with a distance of 10 the
    // pointer has moved about 5.1.
    s.mouse(QEvent::MouseMove, {50 + distance / 2.0, 81});
    EXPECT_TRUE(s.pending());
    s.mouse(QEvent::MouseButtonRelease, {50 + distance / 2.0, 81});
    EXPECT_TRUE(s.idle());
    EXPECT_TRUE(s.announcer.said.isEmpty());

    // Past the distance the press drags, from the content too, which then hears no click.
    s.mouse(QEvent::MouseButtonPress, {50, 20});
    // The press was at y 20, so this move is distance + 1 long, just past the limit.
    s.mouse(QEvent::MouseMove, {50, 21.0 + distance});
    ASSERT_EQ(s.controller.activeId(), CoreDragId{"alpha"});
    // The session starts at the point of the press, not where the limit was passed, so the
    // movement made before the drag began still counts.
    EXPECT_EQ(s.controller.session()->origin, (CoreDragPoint{50, 20}));
    s.mouse(QEvent::MouseMove, {60, 150});
    s.mouse(QEvent::MouseButtonRelease, {60, 150});
    EXPECT_EQ(s.drops, QStringList{"alpha>zone.gamma"});
    // The count is still the 1 from the first click: once the drag has begun, the release no
    // longer reaches the MouseArea as a click.
    EXPECT_EQ(tap->property("clicks").toInt(), 1);
    // The first target is alpha's own zone and the second gamma's, which spans y 130 to 170. The
    // pointer jumps over beta without an event there, so beta is not announced.
    EXPECT_EQ(s.announcer.said, (QStringList{"Picked up.", "Over a drop target.", "Over a drop target.", "Dropped."}));
}

TEST(DragItem, ATouchpadsTwoFingerPanStartsNoDrag)
{
    DragList s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // It arrives as scroll and gesture events only.
    const QPointF over = s.scope->mapToScene(QPointF(50, 80));
    for (const Qt::ScrollPhase phase : {Qt::ScrollBegin, Qt::ScrollUpdate, Qt::ScrollEnd}) {
        QWheelEvent wheel(over, over, QPoint(0, -30), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(&s.scene.window(), &wheel);
    }
    // The pan carries a vertical delta of 40 but no pressed button, and a row needs a press before
    // it can become pending.
    QNativeGestureEvent pan(Qt::PanNativeGesture, QPointingDevice::primaryPointingDevice(), 2, over, over, over, 0,
                            QPointF(0, 40));
    QCoreApplication::sendEvent(&s.scene.window(), &pan);
    EXPECT_TRUE(s.idle());
}

TEST(DragItem, ItsRegistrationFollowsItsIdAndItsRemovalCancelsItsDrag)
{
    DragList s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // The registration has to move within this call, since no frame runs before the checks.
    s.area("gamma")->setDragId(QStringLiteral("gamma2"));
    EXPECT_FALSE(s.controller.registry().hasItem({"gamma"}));
    EXPECT_TRUE(s.controller.registry().hasItem({"gamma2"}));

    // Two items under one id: the later one owns it, and the earlier one's going leaves it.
    s.area("delta")->setDragId(QStringLiteral("beta"));
    // Beta's area still carries the id when it goes, so its removal must compare owners; removing
    // by id alone would take delta's registration with it.
    delete s.area("beta");
    EXPECT_TRUE(s.controller.registry().hasItem({"beta"}));
    EXPECT_EQ(s.controller.registry().itemOwners().value({"beta"}), std::optional<CoreDragRegistry::Owner>(s.area("delta")));

    s.key("alpha", Qt::Key_Space);
    ASSERT_EQ(s.controller.activeId(), CoreDragId{"alpha"});
    // A new model makes the Repeater replace its delegates, so alpha's item goes in the middle of
    // its own drag. No frame runs afterwards: the cancel has to come from the removal itself.
    s.scene.item("list")->setProperty("rows", QStringList{"gamma"});
    EXPECT_TRUE(s.idle());
    EXPECT_EQ(s.announcer.said.last(), "Cancelled.");
    EXPECT_FALSE(s.controller.registry().hasItem({"alpha"}));
    EXPECT_TRUE(s.drops.isEmpty());
}

// Flickable takes the mouse over from its children once a move looks like a flick, so the row has
// to keep the grab for the drag to last.
TEST(DragItem, InsideAScrollViewAVerticalPressAndMoveDragsTheRowInsteadOfScrolling)
{
    DragTestScene s(R"(
        VexaFlickable {
            objectName: "view"; width: 200; height: 200; contentHeight: 1000
            DragScope {
                objectName: "scope"; width: 200; height: 1000
                DragItem { objectName: "row"; dragId: "row"; width: 200; height: 40 }
            }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.settle();
    const auto mouse = [&](QEvent::Type type, double y) {
        const QPointF at = s.scope->mapToScene(QPointF(100, y));
        QMouseEvent event(type, at, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&s.scene.window(), &event);
    };
    mouse(QEvent::MouseButtonPress, 20);
    // Several moves give the view repeated chances to take over. The last point is 90 above the
    // view's bottom edge, outside the auto-scroll threshold of 48, so the drag itself has no
    // reason to scroll the view either.
    for (const double y : {30.0, 50.0, 80.0, 110.0})
        mouse(QEvent::MouseMove, y);
    EXPECT_EQ(s.controller.activeId(), CoreDragId{"row"});
    EXPECT_EQ(s.controller.session()->pointer, (CoreDragPoint{100, 110}));
    EXPECT_EQ(s.scene.item("view")->property("contentY").toDouble(), 0);
    mouse(QEvent::MouseButtonRelease, 110);
    EXPECT_TRUE(std::holds_alternative<CoreDragIdle>(s.controller.state()));
}

// With no DragScope among its ancestors the item's follower finds no controller, so Space has
// nothing to act on and is left unaccepted for others.
TEST(DragItem, OutsideAScopeItIgnoresKeysAndPresses)
{
    KitScene scene(R"(DragItem { objectName: "item"; dragId: "lone"; width: 40; height: 40 })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* area = scene.item("item")->findChild<DragItemArea*>();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &space);
    EXPECT_FALSE(space.isAccepted());
    EXPECT_EQ(area->follower().controller(), nullptr);
}

} // namespace
} // namespace varnel::vexa_kit
