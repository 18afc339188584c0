// The ContextMenu view in a kit scene: a secondary click opens the panel at the click and a second
// one closes it, Shift+F10 and the menu key open it at the focused view's centre, the controller at
// the target's centre, a disabled menu ignores all three, an action closes it before its callback
// and a check row leaves it open, new entries reach the open panel, and a menu taller than the
// window is capped and scrolls.

#include "vexa_kit/menu/context_menu_host.h"
#include "vexa_kit/menu/menu_glide.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/popover/popover_overlay_entry.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// The first menu holds its target at (100, 80), sized 200 by 120, with a focusable item at (20,
// 20) inside it; the expected positions in the tests are computed from these numbers. The
// controller is declared on the page, beside the menu, so it outlives the menu when a test deletes
// that view. The second menu has sixteen rows and no controller of its own in the markup.
const char* const contextMenuScene = R"(
    id: page
    anchors.fill: parent
    property var log: []
    property bool lines: false
    property bool menuOn: true
    property int targetClicks: 0
    property bool useOther: false
    property list<MenuEntry> otherEntries: [ MenuEntry { label: "다른 항목" } ]
    property list<MenuEntry> firstEntries: [
        MenuEntry { label: "이름 바꾸기"; onTriggered: page.log.push("rename " + external.open) },
        MenuEntry { kind: MenuEntry.Checkbox; label: "고정"; checked: page.lines; onToggled: (value) => page.lines = value }
    ]
    PopoverController { id: external; objectName: "external" }
    ContextMenu {
        objectName: "menu"
        x: 100; y: 80
        menuEnabled: page.menuOn
        controller: external
        entries: page.useOther ? page.otherEntries : page.firstEntries
        Rectangle {
            objectName: "target"
            implicitWidth: 200; implicitHeight: 120
            color: "#e8e8ee"
            MouseArea { anchors.fill: parent; onClicked: page.targetClicks++ }
            Rectangle {
                objectName: "focusable"
                x: 20; y: 20; width: 40; height: 20
                activeFocusOnTab: true
            }
        }
    }
    ContextMenu {
        objectName: "tall"
        x: 400; y: 40
        entries: [
            MenuEntry { label: "1" }, MenuEntry { label: "2" }, MenuEntry { label: "3" }, MenuEntry { label: "4" },
            MenuEntry { label: "5" }, MenuEntry { label: "6" }, MenuEntry { label: "7" }, MenuEntry { label: "8" },
            MenuEntry { label: "9" }, MenuEntry { label: "10" }, MenuEntry { label: "11" }, MenuEntry { label: "12" },
            MenuEntry { label: "13" }, MenuEntry { label: "14" }, MenuEntry { label: "15" }, MenuEntry { label: "16" }
        ]
        Rectangle { implicitWidth: 100; implicitHeight: 40 }
    }
)";

class ContextMenuScene : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the bodies can look up items
    // without checking that the QML loaded.
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }

    QQuickItem* item(const char* key) const { return scene.item(QString::fromLatin1(key)); }
    // The page is reached through the first menu, so this and the helpers built on it work only
    // while that menu exists.
    QQuickItem* page() const { return item("menu")->parentItem(); }
    ContextMenuHost* host(const char* view = "menu") const { return item(view)->findChild<ContextMenuHost*>(); }
    PopoverController* external() const { return page()->findChild<PopoverController*>(QStringLiteral("external")); }
    // Both menus give their panel this same object name, so the lookup means one panel only while
    // a single menu is open. It is null when none is.
    QQuickItem* panel() const { return item("varnel.vexa_kit.context_menu.menu"); }
    // Advances the scene's time, then draws a frame. With the default of zero it draws without
    // moving time on.
    void settle(std::chrono::milliseconds by = 0ms)
    {
        scene.step(by);
        scene.grab();
    }
    // A frame at the current time comes first so that the opening takes effect, then 150 ms pass,
    // and a last frame shows the result. Positions and rows are read after this.
    void settleOpen()
    {
        settle();
        settle(150ms);
        settle();
    }
    // Closing is reported through posted events, so they are delivered before time moves and again
    // after it. Deferred deletes are asked for by type, because a plain sendPostedEvents() leaves
    // them queued when no event loop has been entered in between; without that the old panel could
    // still be found.
    void settleClosed()
    {
        QCoreApplication::sendPostedEvents();
        settle(100ms);
        settle();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Sends the events straight to the window in scene coordinates. The release carries no held
    // buttons, as Qt reports the state after the button has gone up.
    void click(QPointF at, Qt::MouseButton button)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, at, button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &release);
    }
    // The rows of the open panel, in tree order.
    QList<QQuickItem*> rows() const { return all(panel(), QStringLiteral("varnel.vexa_kit.menu.row")); }
    // Searches depth first through the visual children, adding a match before its own descendants.
    // The root must not be null, so rows() needs an open panel.
    static QList<QQuickItem*> all(QQuickItem* root, const QString& key)
    {
        QList<QQuickItem*> found;
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == key)
                found << child;
            found << all(child, key);
        }
        return found;
    }
    QStringList log() const { return page()->property("log").toStringList(); }

    KitScene scene{QString::fromUtf8(contextMenuScene), {}, {800, 600}};
};

TEST_F(ContextMenuScene, ASecondaryClickOpensAtThePointAndASecondOneCloses)
{
    settle();
    click({150, 130}, Qt::RightButton);
    // The controller is already open before any frame is drawn; the panel itself is looked up only
    // after settling.
    EXPECT_TRUE(external()->isOpen());
    EXPECT_NE(host()->glideRegistry(), nullptr) << "each opening has a registry";
    settleOpen();
    ASSERT_NE(panel(), nullptr);
    // The panel's top-left corner lies exactly at the click.
    EXPECT_EQ(panel()->mapToScene(QPointF()), QPointF(150, 130));
    EXPECT_EQ(page()->property("targetClicks").toInt(), 0) << "a secondary click is not the target's click";

    // This point is also over the target, which spans x 100 to 300 and y 80 to 200, yet the click
    // closes the menu instead of opening it at the new place.
    click({250, 150}, Qt::RightButton);
    settleClosed();
    EXPECT_FALSE(external()->isOpen());
    EXPECT_EQ(host()->glideRegistry(), nullptr);
    EXPECT_EQ(panel(), nullptr);

    // The target still gets its own clicks.
    click({150, 130}, Qt::LeftButton);
    EXPECT_EQ(page()->property("targetClicks").toInt(), 1);
    EXPECT_FALSE(external()->isOpen());
}

TEST_F(ContextMenuScene, KeysOpenAtTheFocusedViewsCentre)
{
    settle();
    for (const auto& [key, modifiers] : {std::pair{int(Qt::Key_F10), Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                         std::pair{int(Qt::Key_Menu), Qt::KeyboardModifiers(Qt::NoModifier)}}) {
        // The focus is set again in each round, since the position depends on the focused item and
        // the previous round opened and closed a menu.
        item("focusable")->forceActiveFocus();
        scene.key(key, {}, modifiers);
        ASSERT_TRUE(external()->isOpen()) << key;
        settleOpen();
        ASSERT_NE(panel(), nullptr);
        // The centre of the small focusable item, (140, 110), not that of the whole target, which
        // would be (200, 140).
        EXPECT_EQ(panel()->mapToScene(QPointF()), QPointF(100 + 20 + 20, 80 + 20 + 10)) << key;
        external()->close();
        settleClosed();
    }
    // Focus goes back to the item first, so that only the modifiers can be the reason nothing
    // opens.
    item("focusable")->forceActiveFocus();
    scene.key(Qt::Key_F10);
    scene.key(Qt::Key_F10, {}, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(external()->isOpen()) << "F10 alone or with more modifiers";
}

TEST_F(ContextMenuScene, TheControllerOpensAtTheTargetsCentre)
{
    settle();
    external()->show();
    settleOpen();
    ASSERT_NE(panel(), nullptr);
    // Half of the target's 200 by 120 added to its origin: 100 + 100 and 80 + 60.
    EXPECT_EQ(panel()->mapToScene(QPointF()), QPointF(200, 140));
    external()->toggle();
    settleClosed();
    EXPECT_FALSE(external()->isOpen());
}

TEST_F(ContextMenuScene, ADisabledMenuIgnoresClicksKeysAndShow)
{
    page()->setProperty("menuOn", false);
    settle();
    // All three ways of opening are tried in turn before the state is read, so one of them working
    // would fail the test.
    click({150, 130}, Qt::RightButton);
    item("focusable")->forceActiveFocus();
    scene.key(Qt::Key_F10, {}, Qt::ShiftModifier);
    external()->show();
    settleOpen();
    EXPECT_FALSE(external()->isOpen());
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(ContextMenuScene, AnActionClosesBeforeItsCallbackAndACheckRowStaysOpen)
{
    settle();
    external()->show();
    settleOpen();
    ASSERT_EQ(rows().size(), 2);
    // The point is mapped while the row exists; rows are in tree order, so index 1 is the check
    // row.
    const QPointF check = rows()[1]->mapToScene(QPointF(20, 10));
    click(check, Qt::LeftButton);
    settleClosed();
    EXPECT_TRUE(page()->property("lines").toBool());
    EXPECT_TRUE(external()->isOpen()) << "a check row leaves the menu open";

    // The handle and the rows are fetched after the toggle, since the changed flag feeds back into
    // the entries.
    PopoverEntryHandle* handle = host()->handle();
    // A guarded pointer, so the check below notices if the entry was destroyed during the click
    // instead of reading freed memory.
    QPointer<PopoverOverlayEntry> entry = handle->entry();
    QQuickItem* rename = rows().first();
    click(rename->mapToScene(QPointF(20, 10)), Qt::LeftButton);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->closed());
    // The callback saw the controller still open: the close was asked for, its report comes later.
    EXPECT_EQ(log().join(u',').toStdString(), "rename true");
    settleClosed();
    EXPECT_FALSE(external()->isOpen());
}

TEST_F(ContextMenuScene, NewEntriesReachTheOpenPanel)
{
    settle();
    external()->show();
    settleOpen();
    page()->setProperty("useOther", true);
    // The host has the new list as soon as the binding changes, while the panel's rows follow only
    // once the posted events have run and a frame is drawn. The old rows are then deleted, so one
    // row remains.
    ASSERT_EQ(host()->items().size(), 1);
    QCoreApplication::sendPostedEvents();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first()->property("text").toString(), QStringLiteral("다른 항목"));
    EXPECT_TRUE(external()->isOpen());
}

TEST_F(ContextMenuScene, AMenuTallerThanTheWindowIsCappedAndScrolls)
{
    // The window shrinks before the menu opens, so the height limit is worked out from 300 px.
    scene.window().resize(800, 300);
    settle();
    // This menu was given no controller, so the one its host uses is taken from the host.
    host("tall")->activeController()->show();
    settleOpen();
    QQuickItem* menu = panel();
    ASSERT_NE(menu, nullptr);
    // The implicit height is what sixteen rows would need; the actual height may be at most 300 -
    // 16 = 284, and the scroll view makes up the difference.
    EXPECT_GT(menu->implicitHeight(), 300);
    EXPECT_LE(menu->height(), 300 - 16) << "the window less the engine's margins";
    const QList<QQuickItem*> scrolls = all(menu, QStringLiteral("varnel.vexa_kit.popup.scroll"));
    ASSERT_FALSE(scrolls.isEmpty());
    QQuickItem* scroll = scrolls.first();
    EXPECT_TRUE(scroll->property("interactive").toBool());
    EXPECT_EQ(scroll->property("boundsBehavior").toInt(), 0) << "stops at its bounds, no overscroll";
    EXPECT_GT(scroll->property("contentHeight").toDouble(), scroll->height());
}

TEST_F(ContextMenuScene, AViewThatGoesAwayLeavesItsControllerClosed)
{
    settle();
    // Kept in a local because external() finds the page through the menu that is about to be
    // deleted.
    PopoverController* controller = external();
    controller->show();
    settleOpen();
    ASSERT_TRUE(controller->isOpen());
    delete item("menu");
    // Only deferred deletes are delivered and no time passes, so the panel cannot be going away
    // through an exit animation.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel(), nullptr) << "removed at once";
    EXPECT_FALSE(controller->isOpen());
    // Losing its view closes the controller but does not dispose of it, as it belongs to the page.
    EXPECT_FALSE(controller->isDisposed());
}

} // namespace
} // namespace varnel::vexa_kit
