// The DropdownMenu view in a kit scene: the panel 4 px below the trigger's bottom-left corner that
// stays when the page scrolls, a kit button trigger whose callback runs and whose menu opens once,
// Enter and Space, a press that moves too far, the expanded flag, the controller, a view that goes
// away, and the gallery screenshot.

#include "vexa_kit/menu/dropdown_menu_host.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// The first menu has a kit button as trigger and an outside controller; the second sits in a
// scrolling list with a plain rectangle and no controller. Of the six entries in the first, the
// label and the divider are not rows, which leaves four. The minimap flag is bound both ways by
// hand: the entry shows it and its handler writes it back.
const char* const dropdownScene = R"(
    id: page
    anchors.fill: parent
    property int buttonPresses: 0
    property bool minimap: true
    property var log: []
    PopoverController { id: external; objectName: "external" }
    DropdownMenu {
        objectName: "dropdown"
        x: 40; y: 40
        controller: external
        entries: [
            MenuEntry { kind: MenuEntry.Label; label: "보기" },
            MenuEntry { label: "새로 고침"; onTriggered: page.log.push("refresh") },
            MenuEntry { kind: MenuEntry.Divider },
            MenuEntry { kind: MenuEntry.Checkbox; label: "미니맵"; checked: page.minimap; onToggled: (value) => page.minimap = value },
            MenuEntry { kind: MenuEntry.Checkbox; label: "줄 번호" },
            MenuEntry { label: "작업 공간 삭제"; tone: MenuEntry.Critical; onTriggered: page.log.push("delete") }
        ]
        Button {
            objectName: "trigger"
            text: "더 보기"
            onPressed: page.buttonPresses++
        }
    }
    Flickable {
        objectName: "list"
        x: 500; y: 40; width: 200; height: 200
        contentHeight: 1000
        DropdownMenu {
            objectName: "scrolled"
            y: 20
            entries: [ MenuEntry { label: "하나" } ]
            Rectangle { objectName: "plainTrigger"; implicitWidth: 80; implicitHeight: 30; color: "#dde" }
        }
    }
)";

class DropdownScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }

    QQuickItem* item(const char* key) const { return scene.item(QString::fromLatin1(key)); }
    // Goes through the first dropdown, so page() and external() cannot be used once a test has
    // deleted it.
    QQuickItem* page() const { return item("dropdown")->parentItem(); }
    DropdownMenuHost* host(const char* view = "dropdown") const { return item(view)->findChild<DropdownMenuHost*>(); }
    PopoverController* external() const { return page()->findChild<PopoverController*>(QStringLiteral("external")); }
    // Both dropdowns use this name for their panel, so a test should have only one open when it
    // asks.
    QQuickItem* panel() const { return item("varnel.vexa_kit.dropdown_menu.menu"); }
    void settle(std::chrono::milliseconds by = 0ms)
    {
        scene.step(by);
        scene.grab();
    }
    // Draws the opening, lets 150 ms pass and draws once more, so the panel is in place before it
    // is measured.
    void settleOpen()
    {
        settle();
        settle(150ms);
        settle();
    }
    // Delivers the posted close, lets 100 ms pass for the exit, then delivers what the exit
    // posted. Deferred deletes need the explicit type, as no event loop runs here to carry them
    // out.
    void settleClosed()
    {
        QCoreApplication::sendPostedEvents();
        settle(100ms);
        settle();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Press and release are separate so that a test can let go at another point than it pressed.
    void press(QPointF at)
    {
        QMouseEvent event(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    }
    void release(QPointF at)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    }
    // The centre is mapped to the scene at the moment of the click, so it follows an item that has
    // moved.
    void click(QQuickItem* target)
    {
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        press(at);
        release(at);
    }

    // Members are built in this order and destroyed in reverse, so the driver exists before the
    // scene loads and outlives it.
    ManualAnimationDriver animations;
    KitScene scene{QString::fromUtf8(dropdownScene), {}, {800, 600}};
};

TEST_F(DropdownScene, TheButtonsCallbackRunsAndTheMenuOpensOnceThenASecondClickClosesIt)
{
    settle();
    int reports = 0;
    // The scene outlives this body, and its popover reports closed as it goes.
    QObject counting;
    // The context object is declared after the counter and so is destroyed first, which cuts the
    // connection while the counter still exists.
    QObject::connect(external(), &PopoverController::openChanged, &counting, [&reports] { ++reports; });
    click(item("trigger"));
    // One click has to do both jobs: run the button's own handler and open the menu.
    EXPECT_EQ(page()->property("buttonPresses").toInt(), 1);
    EXPECT_TRUE(host()->isOpen());
    EXPECT_EQ(reports, 1) << "opened once";
    settleOpen();
    ASSERT_NE(panel(), nullptr);
    QQuickItem* trigger = item("trigger");
    // The panel's corner is 4 px below the trigger's bottom-left corner.
    EXPECT_EQ(panel()->mapToScene(QPointF()), trigger->mapToScene(QPointF(0, trigger->height() + 4)));

    click(item("trigger"));
    settleClosed();
    EXPECT_FALSE(host()->isOpen());
    EXPECT_FALSE(external()->isOpen());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(page()->property("buttonPresses").toInt(), 1) << "the barrier took the second click";
    // One report for opening and one for closing. A third would mean that the click that closed
    // the menu had opened it again.
    EXPECT_EQ(reports, 2) << "closed for good";
}

TEST_F(DropdownScene, EnterAndSpaceOnTheTriggerOpen)
{
    settle();
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
        // The key focus belongs to an area inside the button, not to the button item, so that
        // child is focused. Each round does it again after the menu has closed.
        item("trigger")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.clickable.area"))->forceActiveFocus();
        scene.key(key, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
        EXPECT_TRUE(host()->isOpen()) << key;
        settleOpen();
        scene.key(Qt::Key_Escape);
        settleClosed();
        EXPECT_FALSE(host()->isOpen()) << "collapsed after Escape";
        EXPECT_FALSE(item("dropdown")->property("open").toBool());
    }
}

TEST_F(DropdownScene, APressThatMovesTooFarDoesNotToggle)
{
    settle();
    const QPointF at = item("plainTrigger")->mapToScene(QPointF(5, 5));
    // Pressed 5 px inside an 80 px wide trigger, so a release 19 px further on is still over it.
    // The distance alone decides: 19 is too far and 18 still counts as a click.
    press(at);
    release(at + QPointF(19, 0));
    EXPECT_FALSE(host("scrolled")->isOpen());
    press(at);
    release(at + QPointF(18, 0));
    EXPECT_TRUE(host("scrolled")->isOpen());
}

TEST_F(DropdownScene, ThePanelStaysWhenThePageScrolls)
{
    settle();
    click(item("plainTrigger"));
    settleOpen();
    QQuickItem* menu = panel();
    ASSERT_NE(menu, nullptr);
    const QPointF before = menu->mapToScene(QPointF());
    // The trigger is 30 px high, and the 4 px gap makes 34.
    EXPECT_EQ(before, item("plainTrigger")->mapToScene(QPointF(0, 34)));
    // The trigger moves up by 15 px with the list, while the open panel must keep the place it
    // had.
    item("list")->setProperty("contentY", 15);
    settle();
    settle();
    EXPECT_EQ(menu->mapToScene(QPointF()), before);
}

TEST_F(DropdownScene, TheControllerOpensAndClosesAndTheFlagFollowsTheRequest)
{
    settle();
    external()->show();
    // Opening takes effect inside the call, unlike closing, which waits for the posted events
    // below.
    EXPECT_TRUE(item("dropdown")->property("open").toBool()) << "expanded while open";
    settleOpen();
    external()->close();
    EXPECT_TRUE(external()->isOpen()) << "not inside the request";
    // No time is advanced here, so the controller is seen closed while the panel still exists.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(external()->isOpen()) << "right after it, before the exit animation";
    EXPECT_NE(panel(), nullptr) << "still fading";
    settleClosed();
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(DropdownScene, AnActionClosesTheMenuAndACheckRowLeavesItOpen)
{
    settle();
    external()->show();
    settleOpen();
    QList<QQuickItem*> rows;
    // A std::function because the lambda calls itself. Rows are added depth first, which gives
    // them in the order of the entries.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* at) {
        for (QQuickItem* child : at->childItems()) {
            if (child->objectName() == QStringLiteral("varnel.vexa_kit.menu.row"))
                rows << child;
            collect(child);
        }
    };
    collect(panel());
    // Index 0 is the refresh action, 1 the minimap check, 2 the line number check and 3 the delete
    // action.
    ASSERT_EQ(rows.size(), 4);
    click(rows[1]);
    settleClosed();
    EXPECT_FALSE(page()->property("minimap").toBool());
    EXPECT_TRUE(external()->isOpen());
    // The entry's new flag rebuilt the open panel's rows.
    rows.clear();
    collect(panel());
    ASSERT_EQ(rows.size(), 4);
    EXPECT_FALSE(rows[1]->property("selected").toBool());
    click(rows[0]);
    settleClosed();
    EXPECT_FALSE(external()->isOpen());
    // A single entry shows that the action ran once and that the check row logged nothing.
    EXPECT_EQ(page()->property("log").toStringList(), QStringList({QStringLiteral("refresh")}));
}

TEST_F(DropdownScene, AViewThatGoesAwayLeavesTheControllerClosed)
{
    settle();
    // Taken before the deletion, because external() looks the controller up through the dropdown.
    PopoverController* controller = external();
    controller->show();
    settleOpen();
    delete item("dropdown");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(controller->isOpen());
    // The controller itself lives on, but with no view attached a request to show leaves it
    // closed.
    controller->show();
    EXPECT_FALSE(controller->isOpen()) << "detached";
}

TEST_F(DropdownScene, GalleryShowsLabelDividerCheckAndCriticalRows)
{
    settle();
    external()->show();
    settleOpen();
    // The driver is handed over along with the name, so the screenshots are taken with the
    // animations under its control.
    scene.saveScreenshots(QStringLiteral("dropdown_menu"), animations);
}

} // namespace
} // namespace varnel::vexa_kit
