// The shortcuts dialog offscreen: the groups side by side from a 600-wide groups area and stacked
// below it, a dimmed entry that keeps its key cap and explains itself in its tooltip, and the barrier
// and Escape closing it as "닫기" does.

#include "ui/command/varnel_shortcut_groups.h"
#include "ui/command/varnel_shortcuts_dialog_style.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using namespace std::chrono_literals;

// Loads the dialog into an offscreen scene, hands it groups built from a small menu set, and then
// checks geometry, colours and close requests on the live items. ShortcutsScene owns the scene and
// finds items by object name, so the tests depend on the names set in QML. The layout test builds
// its own scenes at several widths, while the fixture gives the other tests a new scene each at
// the default width. After input that travels through the window, settle runs before the result is
// read.
QList<VarnelNativeMenu> dialogMenus()
{
    return {
            {"File",
             {{"workspace.open", "작업 공간 열기", "o", {"command"}, true, false},
              {"editor.save", "저장", "s", {"command"}, false, false}}},
            {"View", {{"view.terminal", "터미널", "`", {"control"}, true, false}}},
            {"Run", {{"run.start", "실행", "r", {"command"}, true, false}}},
    };
}

// The close handler only counts and leaves the dialog in place, so one scene can receive several
// close requests in a row.
constexpr auto kShortcutsScene = R"(
        Item {
            id: home
            objectName: "home"
            anchors.fill: parent
            property int closes: 0
            VarnelShortcutsDialog {
                objectName: "shortcuts"
                note: "시스템 메뉴에 등록된 키예요. 흐린 명령은 현재 작업 공간에서 사용할 수 없어요."
                onClose: home.closes += 1
            }
        })";

// The page keeps the dialog 16 from each side of the window.
constexpr int kPageMargins = 32;

// Holds a loaded scene with the dialog's groups filled in. The accessors look items up at each
// call, and they are meant for use only after scene.ok() has been checked.
class ShortcutsScene {
public:
    explicit ShortcutsScene(int width = 900)
        : scene(QString::fromUtf8(kShortcutsScene), {QStringLiteral("varnel.ui")}, {width, 700}, QStringLiteral("VarnelTheme.dark"))
    {
        // A constructor cannot use ASSERT, so a failed load just ends here. The caller must check
        // scene.ok() before touching any item.
        if (!scene.ok())
            return;
        // The groups are built in C++ and set after loading, with worded labels whatever the host,
        // so the expected texts below hold everywhere.
        scene.item("shortcuts")->setProperty(
                "groups", varnelShortcutGroupsForView(varnelShortcutGroups(dialogMenus(), VarnelKeyPlatform::windows)));
        settle();
    }

    // Advances the scene by 400 ms in four steps and then grabs it, so that pending layout and
    // transitions are done before sizes or counts are read.
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    }

    int closes() const { return scene.item("home")->property("closes").toInt(); }
    QQuickItem* panel() const { return scene.item("varnel.vexa_kit.dialog.panel"); }
    QQuickItem* area() const { return scene.item("varnel.ui.shortcuts.groups"); }
    QQuickItem* group(int index) const { return scene.item(QStringLiteral("varnel.ui.shortcuts.group.%1").arg(index)); }

    // Every entry row, through the visual tree (the route's panel sits on the window's overlay).
    QList<QQuickItem*> entries()
    {
        QList<QQuickItem*> out;
        QList<QQuickItem*> pending{scene.window().contentItem()};
        while (!pending.isEmpty()) {
            // Taking from the front and appending children at the back walks the tree level by
            // level. Matches are still descended into.
            QQuickItem* item = pending.takeFirst();
            if (item->objectName() == QLatin1String("varnel.ui.shortcuts.entry"))
                out.append(item);
            pending.append(item->childItems());
        }
        return out;
    }

    vexa_kit::KitScene scene;
};

// GoogleTest constructs a new fixture for each test, so the close count starts at 0 every time. A
// failed assertion in SetUp keeps the test body from running.
class VarnelShortcutsDialogView : public ::testing::Test, public ShortcutsScene {
protected:
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }
};

TEST(VarnelShortcutsDialogLayout, SetsTheGroupsSideBySideFromAGroupsAreaSixHundredWide)
{
    ShortcutsScene wide;
    ASSERT_TRUE(wide.scene.ok()) << wide.scene.errors();
    ASSERT_TRUE(wide.panel());
    // The page leaves 900 - 32 = 868, so 760 is the dialog's own limit and not the window's. The
    // groups area is 52 narrower than the panel: 760 - 52 = 708.
    EXPECT_EQ(wide.panel()->width(), 760) << "the dialog takes the widest its frame allows";
    EXPECT_EQ(wide.area()->width(), 708);
    wide.scene.saveScreenshots(QStringLiteral("varnel_shortcuts_dialog"));

    // One pixel below the switch: the window is 683 wide, the panel 651 and the groups area 651 -
    // 52 = 599.
    ShortcutsScene narrow(651 + kPageMargins);
    ASSERT_TRUE(narrow.scene.ok()) << narrow.scene.errors();
    ASSERT_EQ(narrow.panel()->width(), 651);
    EXPECT_EQ(narrow.area()->width(), 599);
    EXPECT_FALSE(narrow.area()->property("sideBySide").toBool());
    EXPECT_EQ(narrow.group(0)->x(), narrow.group(1)->x());
    // Stacked groups share their x, and the next one begins at least 24 below the end of the one
    // before.
    EXPECT_GE(narrow.group(1)->y(), narrow.group(0)->y() + narrow.group(0)->height() + 24);
    EXPECT_EQ(narrow.group(0)->width(), 599);

    // One pixel more gives an area of exactly 600, which already counts as side by side.
    ShortcutsScene enough(652 + kPageMargins);
    ASSERT_TRUE(enough.scene.ok()) << enough.scene.errors();
    ASSERT_EQ(enough.panel()->width(), 652);
    EXPECT_EQ(enough.area()->width(), 600);
    EXPECT_TRUE(enough.area()->property("sideBySide").toBool());
    EXPECT_EQ(enough.group(0)->y(), enough.group(1)->y());
    // Three columns with two gaps of 24: (600 - 48) / 3 = 184 each, so the second group starts at
    // 184 + 24 = 208.
    EXPECT_DOUBLE_EQ(enough.group(0)->width(), (600 - 2 * 24) / 3.0);
    EXPECT_DOUBLE_EQ(enough.group(1)->x(), enough.group(0)->x() + enough.group(0)->width() + 24);
    EXPECT_EQ(enough.scene.takeWarnings(), QStringList());
}

TEST_F(VarnelShortcutsDialogView, DimsAnEntryThatCannotRunAndKeepsItsKeyCap)
{
    QQuickItem* available = nullptr;
    QQuickItem* unavailable = nullptr;
    // Entries are picked by label, so the test does not rely on the order in which the tree walk
    // finds them. In dialogMenus save is disabled and run is enabled.
    for (QQuickItem* entry : entries()) {
        const QString label = entry->findChild<QQuickItem*>(QStringLiteral("varnel.ui.shortcuts.entryLabel"))->property("text").toString();
        if (label == "저장")
            unavailable = entry;
        if (label == "실행")
            available = entry;
    }
    ASSERT_TRUE(available && unavailable);
    auto part = [](QQuickItem* entry, const char* key) { return entry->findChild<QQuickItem*>(QLatin1String(key)); };
    // The expected colours belong to VarnelTheme.dark, the theme the scene is created with.
    EXPECT_EQ(part(unavailable, "varnel.ui.shortcuts.entryLabel")->property("color").value<QColor>(), QColor::fromRgba(0xFF90959B));
    EXPECT_EQ(part(available, "varnel.ui.shortcuts.entryLabel")->property("color").value<QColor>(), QColor::fromRgba(0xFFF4F5F6));
    EXPECT_EQ(part(unavailable, "varnel.ui.shortcuts.tooltip")->property("message").toString(), "현재 작업 공간에서 사용할 수 없어요");
    // An entry that can run shows its key label in the tooltip; a disabled one shows the reason
    // instead.
    EXPECT_EQ(part(available, "varnel.ui.shortcuts.tooltip")->property("message").toString(), "Ctrl+R");
    QQuickItem* cap = part(unavailable, "varnel.ui.shortcuts.keyCap");
    ASSERT_TRUE(cap && cap->isVisible());
    EXPECT_EQ(cap->property("label").toString(), "Ctrl+S");
    const QQuickItem* otherCap = part(available, "varnel.ui.shortcuts.keyCap");
    EXPECT_EQ(cap->height(), otherCap->height()) << "the same key cap either way";
    // The fill is read from the box inside the cap, to show that dimming changes the label's
    // colour but not the cap's.
    auto* box = cap->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.kbd.box"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->property("color").value<QColor>(), QColor::fromRgba(0xFF272B31));
}

TEST_F(VarnelShortcutsDialogView, TheBarrierEscapeAndTheCloseButtonAllClose)
{
    // Four pixels from the left and bottom edges lies within the 16 margin the page keeps beside
    // the dialog, so the click lands on the barrier and not on the panel.
    const QPointF corner(4, scene.window().height() - 4);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The buttons argument is the state after the event, so the left button is held on the
        // press and no longer on the release.
        QMouseEvent event(type, corner, corner, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    }
    settle();
    EXPECT_EQ(closes(), 1);

    // Emitting the button's own signal avoids depending on where it is laid out. The count
    // continues from the barrier's click, hence 2.
    QMetaObject::invokeMethod(scene.item("varnel.ui.shortcuts.close"), "pressed");
    EXPECT_EQ(closes(), 2);
}

TEST_F(VarnelShortcutsDialogView, EscapeClosesThroughTheSameCallback)
{
    // The key goes in through the scene, not to a chosen item, so the dialog has to receive Escape
    // without a click first.
    scene.key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(closes(), 1);
}

} // namespace
} // namespace varnel::ui
