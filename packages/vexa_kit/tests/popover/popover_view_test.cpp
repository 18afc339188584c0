// The Popover view in a kit scene: click and manual triggers, the open report that comes right after
// the close request, reopening during the exit, content replaced in place, collisions without a flip,
// closing on an ancestor's scroll, and what a view that goes away or swaps its controller leaves.

#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/popover/popover_host.h"
#include "vexa_kit/popover/popover_layout_render.h"
#include "vexa_kit/popover/popover_overlay_entry.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// The tests below depend on this scene's numbers and object names. The page-wide MouseArea comes
// before the popovers, so it lies beneath them and counts the taps nothing above it takes. The
// edge popover's trigger spans y 540 to 570 in a 600-high window, which leaves 30 below it for
// content 100 high.
const char* const popoverViewScene = R"(
    id: page
    anchors.fill: parent
    property bool closeOnScroll: true
    property int beneathClicks: 0
    property Component otherContent: Component {
        Rectangle { objectName: "otherPanel"; implicitWidth: 90; implicitHeight: 40; color: Theme.data.secondary }
    }
    PopoverController { id: external; objectName: "external" }
    PopoverController { id: second; objectName: "second" }
    MouseArea { anchors.fill: parent; onClicked: page.beneathClicks++ }
    Popover {
        objectName: "clickPopover"
        x: 100; y: 100
        content: Component {
            Rectangle { objectName: "clickPanel"; implicitWidth: 120; implicitHeight: 60; color: Theme.data.primary }
        }
        Rectangle { objectName: "clickTrigger"; implicitWidth: 80; implicitHeight: 30; color: Theme.data.primary }
    }
    Popover {
        objectName: "manualPopover"
        x: 400; y: 100
        trigger: PopoverHost.Manual
        controller: external
        content: Component {
            Rectangle { objectName: "manualPanel"; implicitWidth: 120; implicitHeight: 60 }
        }
        Rectangle { objectName: "manualTrigger"; implicitWidth: 80; implicitHeight: 30 }
    }
    Popover {
        objectName: "edgePopover"
        x: 300; y: 540
        trigger: PopoverHost.Manual
        collisions: ["shift"]
        content: Component { Rectangle { objectName: "edgePanel"; implicitWidth: 100; implicitHeight: 100 } }
        Rectangle { implicitWidth: 80; implicitHeight: 30 }
    }
    Flickable {
        objectName: "list"
        x: 600; y: 200; width: 150; height: 200
        contentHeight: 1000
        Popover {
            objectName: "listPopover"
            y: 50
            trigger: PopoverHost.Manual
            closeOnAncestorScroll: page.closeOnScroll
            content: Component { Rectangle { objectName: "listPanel"; implicitWidth: 100; implicitHeight: 40 } }
            Rectangle { implicitWidth: 80; implicitHeight: 30 }
        }
    }
)";

// Builds a fresh scene for each test and finds its objects by objectName. An item lookup gives
// null for something absent, which the tests use to see that a panel has gone. Helpers that go
// through an item don't check for that, so they need a name that is in the scene.
class PopoverViewScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }

    PopoverHost* host(const char* view) const
    {
        return scene.item(QString::fromLatin1(view))->findChild<PopoverHost*>();
    }
    PopoverController* controllerOf(const char* view) const { return host(view)->activeController(); }
    PopoverController* named(const char* key) const
    {
        return page()->findChild<PopoverController*>(QString::fromLatin1(key));
    }
    QQuickItem* item(const char* key) const { return scene.item(QString::fromLatin1(key)); }
    QQuickItem* page() const { return item("clickPopover")->parentItem(); }
    // Steps the clock and one frame, then renders.
    void settle(std::chrono::milliseconds by = 0ms)
    {
        scene.step(by);
        scene.grab();
    }
    // Gives the new panel a frame to start from, steps the clock through the 150 ms default show
    // duration, then renders a last frame at the end state.
    void settleOpen()
    {
        settle();
        settle(150ms);
        settle();
    }
    // Runs the futures' listeners.
    void posted() { QCoreApplication::sendPostedEvents(); }
    // Sends press and release to the window rather than to the item, so whatever lies on top at
    // that point receives the tap, such as an open popover's barrier. The point is 10 by 10 inside
    // the item, which must exist and be larger than that.
    void tapOn(const char* key)
    {
        const QPointF at = item(key)->mapToScene(QPointF(10, 10));
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &release);
    }

    KitScene scene{QString::fromLatin1(popoverViewScene), {}, {800, 600}};
};

TEST_F(PopoverViewScene, AClickTriggerOpensOnATapAndClosesOnTheNext)
{
    PopoverController* controller = controllerOf("clickPopover");
    tapOn("clickTrigger");
    EXPECT_TRUE(controller->isOpen());
    settleOpen();
    QQuickItem* panel = item("clickPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->mapToScene(QPointF()).y(), 100 + 30 + 4 + 16) << "below the trigger, gap 4, padding 16";

    const int clicksBefore = page()->property("beneathClicks").toInt();
    tapOn("clickTrigger");
    posted();
    EXPECT_FALSE(controller->isOpen());
    EXPECT_EQ(page()->property("beneathClicks").toInt(), clicksBefore) << "the barrier takes the tap";
    // Steps through the 100 ms default dismiss duration, so the panel can be gone when its absence
    // is checked.
    settle(100ms);
    settle();
    posted();
    EXPECT_EQ(item("clickPanel"), nullptr);
    EXPECT_FALSE(host("clickPopover")->isOpen()) << "the trigger's tap was not taken as outside and reopened";
}

TEST_F(PopoverViewScene, AManualTriggerIgnoresTapsAndTheControllerDrivesIt)
{
    PopoverController* external = named("external");
    ASSERT_EQ(controllerOf("manualPopover"), external);
    tapOn("manualTrigger");
    settleOpen();
    EXPECT_EQ(item("manualPanel"), nullptr);

    external->close();
    EXPECT_FALSE(host("manualPopover")->isOpen()) << "close while closed does nothing";
    external->toggle();
    // Kept to compare after the next show: a different handle would mean that another panel had
    // been opened.
    PopoverEntryHandle* first = host("manualPopover")->handle();
    ASSERT_NE(first, nullptr);
    external->show();
    EXPECT_EQ(host("manualPopover")->handle(), first) << "show while open does nothing";
    settleOpen();
    EXPECT_NE(item("manualPanel"), nullptr);

    external->toggle();
    posted();
    EXPECT_FALSE(external->isOpen());
    external->dispose();
    external->toggle();
    external->show();
    EXPECT_FALSE(host("manualPopover")->isOpen()) << "nothing works after dispose";
}

TEST_F(PopoverViewScene, ReportsClosedAfterTheRequestAndReopensDuringTheExit)
{
    PopoverController* controller = controllerOf("clickPopover");
    int reports = 0;
    // The scene outlives this body, and its popover reports closed as it goes.
    QObject counting;
    // `counting` is the connection's context. It is declared after `reports` and so destroyed
    // before it, which drops the connection while the counter is still alive.
    QObject::connect(controller, &PopoverController::openChanged, &counting, [&reports] { ++reports; });
    controller->show();
    settleOpen();
    PopoverEntryHandle* first = host("clickPopover")->handle();
    // A QPointer turns null if the entry is deleted when its exit ends, so the last check can
    // accept either outcome.
    QPointer<PopoverOverlayEntry> fading = first->entry();

    controller->close();
    EXPECT_TRUE(controller->isOpen()) << "not inside the close request";
    posted();
    EXPECT_FALSE(controller->isOpen()) << "one posted event later";
    // 30 ms is less than the 100 ms dismiss duration, so the exit is caught midway.
    settle(30ms);
    EXPECT_FALSE(fading->removed()) << "the exit still runs";

    controller->show();
    EXPECT_TRUE(controller->isOpen());
    PopoverEntryHandle* second = host("clickPopover")->handle();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->entry(), fading.data());
    settle(16ms);
    ASSERT_TRUE(fading);
    EXPECT_FALSE(fading->removed());
    EXPECT_NE(fading->content(), nullptr) << "the old panel still fades";
    EXPECT_NE(second->entry()->content(), nullptr) << "beside the new one";
    // Brings the time since the close to 30 + 16 + 100 = 146 ms, past the 100 ms exit.
    settle(100ms);
    settle();
    EXPECT_TRUE(!fading || fading->removed());
    // Open, closed and open again make three; the end of the old panel's exit must not add a
    // closed report while the new one is open.
    EXPECT_EQ(reports, 3);
}

TEST_F(PopoverViewScene, ReplacingTheContentWhileOpenUpdatesThePanelInPlace)
{
    controllerOf("clickPopover")->show();
    settleOpen();
    PopoverEntryHandle* handle = host("clickPopover")->handle();
    // A panel that closed and reopened would show the new content too, so the handle and scope are
    // kept to tell an update in place from that.
    QQuickItem* scope = handle->entry()->scope();
    ASSERT_NE(item("clickPanel"), nullptr);

    item("clickPopover")->setProperty("content", page()->property("otherContent"));
    settle();
    // With no event loop running, deferred deletions run only when asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(item("clickPanel"), nullptr);
    ASSERT_NE(item("otherPanel"), nullptr);
    EXPECT_EQ(host("clickPopover")->handle(), handle);
    EXPECT_EQ(handle->entry()->scope(), scope) << "the same panel";
}

TEST_F(PopoverViewScene, WithShiftAloneThePanelStaysBelowButInsideTheMargins)
{
    controllerOf("edgePopover")->show();
    settleOpen();
    QQuickItem* panel = item("edgePanel");
    ASSERT_NE(panel, nullptr);
    // Climbs to the panel's outer box by object name, so the number of wrappers in between doesn't
    // matter. If the name is missing the loop ends on null, which the assertion catches.
    QQuickItem* box = panel->parentItem()->parentItem();
    while (box && box->objectName() != QStringLiteral("varnel.vexa_kit.popover.panel"))
        box = box->parentItem();
    ASSERT_NE(box, nullptr);
    const QRectF placed(box->mapToScene(QPointF()), box->size());
    EXPECT_DOUBLE_EQ(placed.bottom(), 600 - 8 + 4) << "shifted up to the margin, then the gap's offset";
    // A flipped panel would end at or above the trigger's top, 540, so its own top could be no
    // lower than 540 minus its height.
    EXPECT_GT(placed.top(), 540 - placed.height()) << "not flipped above the trigger";
    EXPECT_FALSE(host("edgePopover")->handle()->entry()->layout()->config().allowInvertVertical);
}

TEST_F(PopoverViewScene, AnAncestorsScrollClosesThePanelOnlyWhenAsked)
{
    // Both settings run in one scene, so each pass must end with the panel gone and the list back
    // at the top.
    for (const bool closes : {true, false}) {
        page()->setProperty("closeOnScroll", closes);
        PopoverController* controller = controllerOf("listPopover");
        controller->show();
        settleOpen();
        QQuickItem* panel = item("listPanel");
        ASSERT_NE(panel, nullptr);
        const double before = panel->mapToScene(QPointF()).y();

        // Scrolling by 20 moves the trigger up by 20; the open panel must either close or move by
        // the same amount.
        item("list")->setProperty("contentY", 20);
        settle();
        settle();
        posted();
        EXPECT_EQ(controller->isOpen(), !closes) << closes;
        if (!closes) {
            EXPECT_DOUBLE_EQ(panel->mapToScene(QPointF()).y(), before - 20) << "it follows the trigger";
            controller->close();
            posted();
        }
        settle(100ms);
        settle();
        // Without this reset the next pass would set 20 over 20 and nothing would scroll. It waits
        // until the exit is over, so no open panel sees it.
        item("list")->setProperty("contentY", 0);
    }
}

TEST_F(PopoverViewScene, AViewThatGoesAwayLeavesItsControllerClosedAndANewViewTakesIt)
{
    PopoverController* external = named("external");
    external->show();
    settleOpen();
    ASSERT_NE(item("manualPanel"), nullptr);
    int reopened = 0;
    // Calls show from inside the closed report, while the view is going away. If the handlers were
    // still attached at that moment, this could reopen a popover on a dying view.
    QObject::connect(external, &PopoverController::openChanged, [external, &reopened] {
        if (!external->isOpen()) {
            external->show();
            ++reopened;
        }
    });

    delete item("manualPopover");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(item("manualPanel"), nullptr) << "removed at once";
    EXPECT_EQ(reopened, 1);
    EXPECT_FALSE(external->isOpen()) << "the listener's show found no view";

    QQmlComponent component(&scene.engine());
    component.setData(R"(import QtQuick
        import varnel.vexa_kit
        Popover {
            objectName: "newPopover"
            trigger: PopoverHost.Manual
            content: Component { Rectangle { objectName: "newPanel"; implicitWidth: 50; implicitHeight: 20 } }
            Rectangle { implicitWidth: 40; implicitHeight: 20 }
        })", QUrl());
    // beginCreate leaves the object unfinished, so the controller and parent are in place before
    // completeCreate. `made` is declared after `reopened`, so a closed report sent as the new view
    // goes still finds the counter alive.
    std::unique_ptr<QObject> made(component.beginCreate(qmlContext(page())));
    ASSERT_TRUE(made) << component.errorString().toStdString();
    made->setProperty("controller", QVariant::fromValue(external));
    qobject_cast<QQuickItem*>(made.get())->setParentItem(page());
    component.completeCreate();
    external->show();
    settleOpen();
    EXPECT_TRUE(external->isOpen());
    EXPECT_NE(item("newPanel"), nullptr);
}

TEST_F(PopoverViewScene, ASwapWhileOpenClosesThePanelAndLeavesTheOldControllerClosed)
{
    PopoverController* external = named("external");
    PopoverController* second = named("second");
    external->show();
    settleOpen();
    ASSERT_NE(item("manualPanel"), nullptr);

    // Swapping with the panel open makes the view remove it, leave the old controller closed and
    // detach from it, all without a later frame.
    item("manualPopover")->setProperty("controller", QVariant::fromValue(second));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(item("manualPanel"), nullptr);
    EXPECT_FALSE(external->isOpen());
    external->show();
    EXPECT_FALSE(host("manualPopover")->isOpen()) << "detached";
    EXPECT_FALSE(external->isDisposed()) << "the caller's is never disposed";

    second->show();
    settleOpen();
    EXPECT_TRUE(second->isOpen());
    EXPECT_NE(item("manualPanel"), nullptr);

    // Back to its own controller: the view makes one and disposes it on the next swap.
    item("manualPopover")->setProperty("controller", QVariant::fromValue<PopoverController*>(nullptr));
    PopoverController* own = controllerOf("manualPopover");
    ASSERT_NE(own, second);
    // The view's own controller may be deleted as well as disposed at the swap, and the QPointer
    // allows for both.
    QPointer<PopoverController> watched = own;
    item("manualPopover")->setProperty("controller", QVariant::fromValue(external));
    EXPECT_TRUE(!watched || watched->isDisposed());
}

} // namespace
} // namespace varnel::vexa_kit
