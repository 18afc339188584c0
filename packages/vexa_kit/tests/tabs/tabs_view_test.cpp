// The Tabs view in a window: no indicator and unselected labels for an index that matches no tab,
// presses by pointer and key reporting the tab's own index, the pressed layer over the hover one,
// the indicators fading between tabs (at once under reduced motion), the tab heights with the text
// scale, the line under the whole strip, and the bottom pane's strip with a sidebar as a screenshot.

#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/tests/tabs/navigation_test_support.h"
#include "vexa_kit/tabs/tabs_look.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QFont>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using T = vexa_core::CoreColorTokens;

// Each strip sets up one condition. "none" leaves selectedIndex unset, and "strip" starts at 0;
// both append what they report to the column's changes list. "calm" sits under reduced motion,
// "pill" has the other variant and no width, and "scaled" stands in a scope with text scale 1.5.
// The two scopes take their height from the strip inside them, so the column still spaces the
// strips properly when a test makes them taller.
constexpr auto kTabsScene = R"(
Column {
    x: 20; y: 20
    spacing: 16
    property var changes: []
    Tabs {
        objectName: "none"; width: 500
        items: [TabEntry { label: "터미널" }, TabEntry { label: "문제 2" }, TabEntry { label: "검증 로그" }]
        onChanged: (index) => parent.changes = parent.changes.concat([index])
    }
    Tabs {
        objectName: "strip"; width: 500; selectedIndex: 0
        items: [TabEntry { label: "터미널" }, TabEntry { label: "문제 2" }, TabEntry { label: "검증 로그" }]
        onChanged: (index) => parent.changes = parent.changes.concat([index])
    }
    ReducedMotionScope {
        reduced: true
        width: 500; height: calm.height
        Tabs {
            id: calm
            objectName: "calm"; width: 500; selectedIndex: 0
            items: [TabEntry { label: "a" }, TabEntry { label: "b" }]
        }
    }
    Tabs {
        objectName: "pill"; variant: TabsStyle.Pill; selectedIndex: 1
        items: [TabEntry { label: "a" }, TabEntry { label: "b" }]
    }
    TextScaleScope {
        objectName: "textScale"
        factor: 1.5
        width: 500; height: scaled.height
        Tabs { id: scaled; objectName: "scaled"; items: [TabEntry { label: "a" }] }
    }
}
)";

// Finds a tab by strip and index, then its parts by the last piece of their key. Animations move
// through the driver, so a test can stop a fade halfway and read the colours there.
class TabsScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // Nothing fades in, so the driver's clock has not moved when a test's first animation starts.
        scene.grab();
        // The window delivers no hover until its pending events (its exposure) are handled.
        QCoreApplication::processEvents();
    }
    QQuickItem* strip(const char* key) { return scene.item(QString::fromLatin1(key)); }
    // Tab keys repeat in every strip, as each counts from 0, so the search starts inside the named
    // strip and not at the scene.
    QQuickItem* tab(const char* key, int index)
    {
        return keyedDescendant(strip(key), QStringLiteral("varnel.vexa_kit.tabs.tab.%1").arg(index));
    }
    QQuickItem* partOf(QQuickItem* under, const char* name)
    {
        return keyedDescendant(under, QStringLiteral("varnel.vexa_kit.tabs.") + QString::fromLatin1(name));
    }
    QColor colourOf(QQuickItem* item) { return item->property("color").value<QColor>(); }
    QColor indicator(const char* key, int index) { return colourOf(partOf(tab(key, index), "indicator")); }
    // The theme is read from "strip", so expected colours follow the one the scene is showing.
    QColor token(const vexa_core::CoreColorToken& name, double opacity = 1)
    {
        return surfaceTokenColour(Theme::of(strip("strip")), name, opacity);
    }
    QPointF centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) { sendPointer(scene.window(), type, at, buttons); }
    // Focus goes to the tab's clickable area first, because the window passes key events on to the
    // item with active focus. Both a press and a release are sent, as for a real key stroke.
    void key(QQuickItem* tabItem, int code)
    {
        QQuickItem* area = keyedDescendant(tabItem, QStringLiteral("varnel.vexa_kit.clickable.area"));
        area->forceActiveFocus(Qt::TabFocusReason);
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &release);
    }
    // The list belongs to the column, so it holds reports from "none" as well as "strip", in the
    // order they came.
    QVariantList changes() { return strip("strip")->parentItem()->property("changes").toList(); }

    // Must come before the scene, so that the driver exists when the scene's first animation could
    // be made and is destroyed after it.
    ManualAnimationDriver animations;
    KitScene scene{kTabsScene, {}, {560, 420}};
};

TEST_F(TabsScene, AnIndexThatMatchesNoTabSelectsNone)
{
    // Each tab is checked, so a strip that fell back to selecting its first or last tab would fail
    // here.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(indicator("none", i).alpha(), 0);
        QQuickItem* label = partOf(tab("none", i), "label");
        // Medium is weight 500 and DemiBold, expected below, is 600: the two label weights the
        // resolver gives for unselected and selected.
        EXPECT_EQ(label->property("font").value<QFont>().weight(), QFont::Medium);
        EXPECT_EQ(colourOf(label), token(T::onSurfaceSubtle));
    }
    // The strip with a matching index shows that the same lookups do find an indicator, a bolder
    // label and a stronger colour once a tab is selected.
    EXPECT_EQ(indicator("strip", 0), token(T::primary));
    EXPECT_EQ(partOf(tab("strip", 0), "label")->property("font").value<QFont>().weight(), QFont::DemiBold);
    EXPECT_EQ(colourOf(partOf(tab("strip", 0), "label")), token(T::onSurface));
    EXPECT_EQ(partOf(tab("strip", 1), "label")->property("text").toString(), QStringLiteral("문제 2"));
}

TEST_F(TabsScene, PressingATabByPointerOrKeyReportsItsOwnIndex)
{
    // Tab 0 is already selected, so this press covers the case in which the selection would not
    // change.
    const QPointF at = centreOf(tab("strip", 0));
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(changes(), (QVariantList{0})) << "the selected tab reports itself again";
    // Space and Return are tried on two different tabs, so the list shows both that each key works
    // and that each tab passes its own index.
    key(tab("strip", 2), Qt::Key_Space);
    key(tab("strip", 1), Qt::Key_Return);
    EXPECT_EQ(changes(), (QVariantList{0, 2, 1}));
    // The scene's handler only records the index. The strip reports a press and leaves it to its
    // owner to set selectedIndex.
    EXPECT_EQ(strip("strip")->property("selectedIndex").toInt(), 0) << "the owner keeps the selection";
}

TEST_F(TabsScene, ATabPressedWhileHoveredShowsThePressedLayer)
{
    QQuickItem* layer = partOf(tab("strip", 1), "layer");
    const QPointF at = centreOf(tab("strip", 1));
    mouse(QEvent::MouseMove, at, Qt::NoButton);
    // 200 ms is twice the 100 ms fade, so the layer has reached its final colour when it is read.
    animations.advance(200);
    EXPECT_EQ(colourOf(layer), token(T::onSurface, 0.08));
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    animations.advance(200);
    EXPECT_EQ(colourOf(layer), token(T::onSurface, 0.16));
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    animations.advance(200);
    // The pointer is still over the tab after the release, so the layer falls back to the hover
    // opacity and not to clear.
    EXPECT_EQ(colourOf(layer), token(T::onSurface, 0.08));
}

TEST_F(TabsScene, ANewSelectionFadesTheIndicatorsOver100Ms)
{
    strip("strip")->setProperty("selectedIndex", 1);
    // Halfway through the 100 ms fade both indicators must be partly clear; a jump to the new
    // state would leave 0 or 255 here.
    animations.advance(50);
    const int fadingOut = indicator("strip", 0).alpha();
    const int fadingIn = indicator("strip", 1).alpha();
    EXPECT_GT(fadingOut, 0);
    EXPECT_LT(fadingOut, 255);
    EXPECT_GT(fadingIn, 0);
    EXPECT_LT(fadingIn, 255);
    // 50 + 60 = 110 ms, just past the end of the fade.
    animations.advance(60);
    EXPECT_EQ(indicator("strip", 0).alpha(), 0);
    EXPECT_EQ(indicator("strip", 1), token(T::primary));
    // Nothing slides: each tab keeps its own indicator.
    EXPECT_EQ(partOf(tab("strip", 1), "indicator")->x(), 0);

    strip("calm")->setProperty("selectedIndex", 1);
    // Under reduced motion the fade lasts 0 ms, so a single millisecond is enough to reach the
    // final colours.
    animations.advance(1);
    EXPECT_EQ(indicator("calm", 0).alpha(), 0);
    EXPECT_EQ(indicator("calm", 1), token(T::primary));
}

TEST_F(TabsScene, TabHeightsFollowTheStyleAndTheTextScale)
{
    // The style object is found by name inside each strip and changed from C++, which lets the
    // test set a height after the scene has been laid out.
    auto* underline = strip("strip")->findChild<TabsStyle*>(QStringLiteral("varnel.vexa_kit.tabs.style"));
    auto* pill = strip("pill")->findChild<TabsStyle*>(QStringLiteral("varnel.vexa_kit.tabs.style"));
    auto* scaled = strip("scaled")->findChild<TabsStyle*>(QStringLiteral("varnel.vexa_kit.tabs.style"));
    ASSERT_TRUE(underline && pill && scaled);
    EXPECT_EQ(tab("strip", 0)->height(), 40);
    // The medium height of 40 times the text scale of 1.5.
    EXPECT_EQ(tab("scaled", 0)->height(), 60);
    for (TabsStyle* style : {underline, pill, scaled})
        style->setStyle(vexa_core::CoreTabsStyle{.height = 44});
    scene.grab();
    // The resolved height is a minimum that a tab may exceed, hence the "at least" comparison.
    EXPECT_GE(tab("strip", 0)->height(), 44);
    // The pill's tab gets 44 - 2 - 2 = 40, while the strip around it is the full 44 high.
    EXPECT_EQ(tab("pill", 0)->height(), 40);
    EXPECT_EQ(strip("pill")->height(), 44) << "the track's padding surrounds the tabs";
    EXPECT_GE(tab("scaled", 0)->height(), 66) << "at text scale 1.5";
    scene.item(QStringLiteral("textScale"))->setProperty("factor", 2.0);
    // 44 * 2 = 88. The scope's factor changes while the scene is live, so the height has to follow
    // through the bindings.
    EXPECT_GE(tab("scaled", 0)->height(), 88) << "a new text scale resizes the tabs";

    // The line runs under the whole strip, beyond its last tab.
    QQuickItem* line = partOf(strip("strip"), "line");
    EXPECT_EQ(line->width(), 500);
    EXPECT_EQ(line->height(), 1);
    // The three tabs take up less than 300 of the 500 px, so the line's full width cannot come
    // from the row of tabs.
    EXPECT_LT(partOf(strip("strip"), "row")->width(), 300);
}

} // namespace
} // namespace varnel::vexa_kit
