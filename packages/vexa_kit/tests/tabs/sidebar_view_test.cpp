// The sidebar row and section in a window: a selected row without a press handler drawn disabled
// and never selected, the pressed overlay over focus and hover, a caller's selected background, long
// labels on one line, the row mirrored right to left, and the bottom pane's strip with a sidebar
// saved as a screenshot.

#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/tests/tabs/navigation_test_support.h"
#include "vexa_kit/tabs/sidebar_item_look.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using T = vexa_core::CoreColorTokens;

// SidebarScene and RightToLeftSidebar both load this column, and their tests find its rows by
// objectName. "selected" and "disabled" both set selected: true, but only the first has a press
// handler, which adds to the column's presses count. The empty handler on "nested" is enough to
// keep that row enabled. The section and nested labels are far too long for 240 px, which the
// ellipsis test needs. The icon rectangles take size and colour from IconThemeScope, so a test can
// read off them what the row hands to its icons.
constexpr auto kSidebarScene = R"(
Column {
    x: 20; y: 20
    width: 240
    property int presses: 0
    SidebarSection { objectName: "section"; width: 240; label: "아주 오래된 대화들이 여기에 모여 있는 긴 제목의 섹션" }
    SidebarItem {
        objectName: "selected"; width: 240; label: "새 대화"; selected: true
        onPressed: parent.presses += 1
        leading: Component { Rectangle { width: IconThemeScope.size; height: IconThemeScope.size; color: IconThemeScope.color } }
    }
    SidebarItem {
        objectName: "disabled"; width: 240; label: "대화 검색"; selected: true
        leading: Component { Rectangle { width: IconThemeScope.size; height: IconThemeScope.size; color: IconThemeScope.color } }
    }
    SidebarItem {
        objectName: "nested"; width: 240; level: SidebarItemStyle.Nested; onPressed: {}
        label: "중첩된 행의 아주 긴 이름은 한 줄에서 말줄임표로 잘립니다"
        trailing: Component { Rectangle { width: IconThemeScope.size; height: IconThemeScope.size; color: IconThemeScope.color } }
    }
}
)";

// Lets a test name a row by its objectName and a part by the last piece of its key, then compare
// drawn colours with tokens resolved from the live theme. SetUp leaves the scene loaded, grabbed
// and ready for hover events.
class SidebarScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes looking
        // for rows in a scene that did not load.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
        // The window delivers no hover until its pending events (its exposure) are handled.
        QCoreApplication::processEvents();
    }
    QQuickItem* row(const char* key) { return scene.item(QString::fromLatin1(key)); }
    // The search starts at one row because each row names its parts alike; "box" alone would not
    // say which of the three is meant.
    QQuickItem* part(const char* key, const char* name)
    {
        return keyedDescendant(row(key), QStringLiteral("varnel.vexa_kit.sidebarItem.") + QString::fromLatin1(name));
    }
    // Reads the colour through the property system, so it serves rectangles, labels and icons
    // alike. The item must exist, as it is dereferenced here.
    QColor colourOf(QQuickItem* item) { return item->property("color").value<QColor>(); }
    // Expected colours come from the theme the selected row really sees, through the same token
    // lookup the other tests use, so they hold whichever theme the scene starts with.
    QColor token(const vexa_core::CoreColorToken& name, double opacity = 1)
    {
        return surfaceTokenColour(Theme::of(row("selected")), name, opacity);
    }
    // Accessible is an attached property, so its name can only be resolved with the item's own QML
    // context; a plain property() call would not find it.
    QVariant accessible(QQuickItem* item, const char* property)
    {
        return QQmlProperty(item, QStringLiteral("Accessible.") + QString::fromLatin1(property), qmlContext(item)).read();
    }
    // The buttons are those still held after the event: a press passes LeftButton, while a move or
    // a release passes NoButton.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) { sendPointer(scene.window(), type, at, buttons); }

    // Declared before the scene because members are built in order and destroyed in reverse: the
    // driver is in place when the scene loads and outlives it.
    ManualAnimationDriver animations;
    KitScene scene{kSidebarScene, {}, {320, 260}};
};

TEST_F(SidebarScene, ASelectedRowWithoutAPressHandlerIsDisabledAndNotSelected)
{
    // The row is disabled through its missing onPressed alone; nothing in the scene sets an
    // enabled flag.
    EXPECT_FALSE(row("disabled")->property("isEnabled").toBool());
    // Although the row asks to be selected, its background stays fully clear, as on a row at rest.
    EXPECT_EQ(colourOf(part("disabled", "box")).alpha(), 0);
    EXPECT_EQ(colourOf(part("disabled", "label")), token(T::disabledContent));
    EXPECT_EQ(colourOf(part("disabled", "leading")->childItems().first()), token(T::disabledContent));
    EXPECT_EQ(keyedDescendant(row("disabled"), QStringLiteral("varnel.vexa_kit.clickable.feedback"))->opacity(), 1)
            << "the row's own colours are not dimmed again";
    // Assistive technology must be told the same as the eye sees: a row not drawn as selected does
    // not report itself selected either.
    EXPECT_FALSE(accessible(part("disabled", "clickable"), "selected").toBool());

    // The counterpart with a handler: the same selected: true now gives the background, the
    // stronger content colour and the accessible state, so the handler is what makes the
    // difference.
    EXPECT_EQ(colourOf(part("selected", "box")), token(T::surfaceContainer));
    EXPECT_EQ(colourOf(part("selected", "label")), token(T::onSurface));
    EXPECT_EQ(colourOf(part("selected", "leading")->childItems().first()), token(T::onSurface));
    EXPECT_TRUE(accessible(part("selected", "clickable"), "selected").toBool());

    // Pointer events go to the window, so a point 20 px in and 10 px down the box is first mapped
    // to scene coordinates.
    const QPointF on = part("disabled", "box")->mapToScene(QPointF(20, 10));
    mouse(QEvent::MouseMove, on, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, on, Qt::LeftButton);
    // Checked while the button is still held over the row, when an enabled row would be showing
    // its pressed overlay.
    EXPECT_FALSE(part("disabled", "overlay")->isVisible());
    mouse(QEvent::MouseButtonRelease, on, Qt::NoButton);
    const QPointF selected = part("selected", "box")->mapToScene(QPointF(20, 10));
    mouse(QEvent::MouseButtonPress, selected, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, selected, Qt::NoButton);
    // One press and release on the enabled row gives a count of exactly 1. The counter lives on
    // the column, the row's parent.
    EXPECT_EQ(row("selected")->parentItem()->property("presses").toInt(), 1);
}

TEST_F(SidebarScene, PressedWhileHoveredAndFocusedLaysThePressedOverlay)
{
    QQuickItem* area = keyedDescendant(row("nested"), QStringLiteral("varnel.vexa_kit.clickable.area"));
    // The Tab reason makes this keyboard focus rather than focus gained by a click.
    area->forceActiveFocus(Qt::TabFocusReason);
    const QPointF at = part("nested", "box")->mapToScene(QPointF(20, 10));
    mouse(QEvent::MouseMove, at, Qt::NoButton);
    QQuickItem* overlay = part("nested", "overlay");
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(colourOf(overlay), token(T::onSurface, 0.08)) << "focus over hover";
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    // The row is now focused, hovered and pressed at once. The overlay goes from 0.08 to 0.12, so
    // the pressed opacity replaces the earlier one and is not added to it.
    EXPECT_EQ(colourOf(overlay), token(T::onSurface, 0.12));
    EXPECT_EQ(colourOf(part("nested", "box")).alpha(), 0) << "laid over the background, not blended into it";
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
}

TEST_F(SidebarScene, ACallersSelectedBackgroundLeavesRowsAtRestClear)
{
    // Only the selected background is set; the other style fields stay unset and leave the row's
    // defaults in force.
    const vexa_core::CoreSidebarItemStyle style{.selectedBackgroundColor = vexa_core::CoreColor::fromToken(T::primaryContainer)};
    // Both rows get the same style, so the one difference between them is that "nested" is not
    // selected.
    for (const char* key : {"selected", "nested"})
        row(key)->findChild<SidebarItemStyle*>(QStringLiteral("varnel.vexa_kit.sidebarItem.style"))->setStyle(style);
    // Steps the driver on by 200 ms so that any fade of the background is over before its colour
    // is read.
    animations.advance(200);
    EXPECT_EQ(colourOf(part("selected", "box")), token(T::primaryContainer));
    EXPECT_EQ(colourOf(part("nested", "box")).alpha(), 0);
}

TEST_F(SidebarScene, LongLabelsStayOnOneLineWithAnEllipsis)
{
    QQuickItem* label = part("nested", "label");
    // Both checks are needed: a short label would also have one line, and truncated alone would
    // allow an ellipsis after several lines.
    EXPECT_EQ(label->property("lineCount").toInt(), 1);
    EXPECT_TRUE(label->property("truncated").toBool());
    // The trailing view keeps its size at the end of the row.
    QQuickItem* trailing = part("nested", "trailing");
    EXPECT_EQ(trailing->width(), 16);
    // The right edge lies at 232, 8 px inside the 240 px row, so the 16 px view spans 216 to 232
    // however long the label is.
    EXPECT_EQ(trailing->mapToItem(row("nested"), QPointF(trailing->width(), 0)).x(), 240 - 8);
    // The long label does not make the row taller, as it would if it wrapped.
    EXPECT_EQ(row("nested")->height(), 32);

    QQuickItem* heading = keyedDescendant(scene.item(QStringLiteral("section")), QStringLiteral("varnel.vexa_kit.sidebarSection.label"));
    EXPECT_EQ(heading->property("lineCount").toInt(), 1);
    EXPECT_TRUE(heading->property("truncated").toBool());
    // The heading starts 10 px in and 12 px down from the section's corner.
    EXPECT_EQ(heading->mapToItem(scene.item(QStringLiteral("section")), QPointF(0, 0)), QPointF(10, 12));
    EXPECT_EQ(accessible(scene.item(QStringLiteral("section")), "role").toInt(), int(QAccessible::Heading));
}

// The application's direction is read when a view resolves, so the scene is made after it is set.
class RightToLeftSidebar : public ::testing::Test {
protected:
    // Set in the constructor, which runs before the test body builds its scene.
    RightToLeftSidebar() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
    // The direction belongs to the whole process, so it is put back here; otherwise later tests in
    // the same run would be laid out mirrored. The destructor runs even when an assertion ends the
    // test early.
    ~RightToLeftSidebar() override { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
};

TEST_F(RightToLeftSidebar, PutsTheStartPaddingAndTheLeadingIconOnTheRight)
{
    // A local scene, not a fixture member, loaded from the same QML as the left-to-right tests, so
    // only the direction differs.
    KitScene scene(kSidebarScene, {}, {320, 260});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* item = scene.item(QStringLiteral("selected"));
    QQuickItem* leading = keyedDescendant(item, QStringLiteral("varnel.vexa_kit.sidebarItem.leading"));
    QQuickItem* label = keyedDescendant(item, QStringLiteral("varnel.vexa_kit.sidebarItem.label"));
    const double leadingLeft = leading->mapToItem(item, QPointF(0, 0)).x();
    // The icon's right edge is at 230: the 10 px start padding now lies on the right.
    EXPECT_EQ(leadingLeft + leading->width(), 240 - 10);
    // The label ends 10 px to the left of the icon, which is the gap between the two.
    EXPECT_EQ(label->mapToItem(item, QPointF(label->width(), 0)).x(), leadingLeft - 10);
    // The label reaches to 8 px from the left edge, the end padding that lies on the right in the
    // unmirrored row.
    EXPECT_EQ(label->mapToItem(item, QPointF(0, 0)).x(), 8);

    QQuickItem* nested = scene.item(QStringLiteral("nested"));
    QQuickItem* trailing = keyedDescendant(nested, QStringLiteral("varnel.vexa_kit.sidebarItem.trailing"));
    // The trailing view ends 8 px from the right edge in the unmirrored row; mirrored, it starts 8
    // px from the left.
    EXPECT_EQ(trailing->mapToItem(nested, QPointF(0, 0)).x(), 8);
}

// A scene made to be looked at: a 420 px underline strip with its middle tab selected, above a
// section with one selected and one nested row. Both rows have press handlers, so neither is drawn
// disabled.
constexpr auto kNavigationGallery = R"(
Column {
    x: 16; y: 16
    spacing: 20
    Tabs {
        objectName: "varnel.bottom_pane.tabs"
        width: 420
        size: TabsStyle.Md
        variant: TabsStyle.Underline
        selectedIndex: 1
        items: [TabEntry { label: "터미널" }, TabEntry { label: "문제 2" }, TabEntry { label: "검증 로그" }]
    }
    Column {
        objectName: "sidebar"
        width: 240
        SidebarSection { objectName: "sidebar.section"; width: 240; label: "최근 대화" }
        SidebarItem {
            objectName: "sidebar.selected"; width: 240; label: "새 대화"; selected: true; onPressed: {}
            leading: Component { Rectangle { width: IconThemeScope.size; height: IconThemeScope.size; radius: 4; color: IconThemeScope.color } }
        }
        SidebarItem {
            objectName: "sidebar.nested"; width: 240; label: "대화 검색"; level: SidebarItemStyle.Nested; onPressed: {}
            leading: Component { Rectangle { width: IconThemeScope.size; height: IconThemeScope.size; radius: 4; color: IconThemeScope.color } }
        }
    }
}
)";

TEST(NavigationGallery, SavesTheBottomPaneStripAndASidebar)
{
    ManualAnimationDriver animations;
    KitScene scene(kNavigationGallery, {}, {480, 260});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Checked apart from loading, since a QML binding can warn at run time in a scene that loaded
    // without errors.
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
    for (const char* key : {"varnel.bottom_pane.tabs", "sidebar.section", "sidebar.selected", "sidebar.nested"})
        EXPECT_TRUE(scene.item(QString::fromLatin1(key))) << key;
    QStringList labels;
    // Tabs are keyed by position from 0, so reading them in turn also proves that the entries keep
    // their order. The assertion stops the loop before a missing tab is searched for its label.
    for (int i = 0; i < 3; ++i) {
        QQuickItem* tab = scene.item(QStringLiteral("varnel.vexa_kit.tabs.tab.%1").arg(i));
        ASSERT_TRUE(tab);
        labels << keyedDescendant(tab, QStringLiteral("varnel.vexa_kit.tabs.label"))->property("text").toString();
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("터미널"), QStringLiteral("문제 2"), QStringLiteral("검증 로그")}));
    // The colours animate into a new theme's as into any other, so each theme is let settle.
    QDir().mkpath(QStringLiteral("screenshots"));
    for (const bool dark : {false, true}) {
        // The switch is grabbed once before time moves on, and only the grab after the 200 ms step
        // is saved, so no picture is taken halfway between two themes.
        scene.setDark(dark);
        scene.grab();
        animations.advance(200);
        scene.grab().save(QStringLiteral("screenshots/navigation_gallery-%1.png").arg(dark ? "dark" : "light"));
    }
    scene.setDark(false);
}

} // namespace
} // namespace varnel::vexa_kit
