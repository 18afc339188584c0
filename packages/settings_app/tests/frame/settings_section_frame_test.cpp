// The section frame's geometry over width and look, and the frame in a scene keeping its column at the
// top left of a wide window.

#include "settings_app/frame/settings_section_frame.h"

#include "ui/tests/settings/settings_test_items.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

// The content gets the width less the padding on both sides, up to 760 in the plain look and 820
// in the overview.
TEST(SettingsSectionFrameGeometryTest, PaddingTurnsWideAtSixHundredAndTheColumnStopsAtTheLooksMaximum)
{
    struct Case {
        double width;
        bool overview;
        SettingsSectionFrameGeometry expected;
    };
    // Worked through: 599 - 2 * 16 = 567, 600 - 2 * 48 = 504 and 600 - 2 * 44 = 512. At 2000 the
    // plain look would have 1904 left and stops at 760. At 20 the result would be -12 and is held
    // at 0, as a width must not be negative.
    const Case cases[] = {
            {599, false, {.sidePadding = 16, .verticalPadding = 20, .contentWidth = 567, .descriptionGap = 6, .childGap = 24}},
            {599, true, {.sidePadding = 16, .verticalPadding = 20, .contentWidth = 567, .descriptionGap = 18, .childGap = 18}},
            {600, false, {.sidePadding = 48, .verticalPadding = 32, .contentWidth = 504, .descriptionGap = 6, .childGap = 24}},
            {600, true, {.sidePadding = 44, .verticalPadding = 32, .contentWidth = 512, .descriptionGap = 18, .childGap = 18}},
            {2000, false, {.sidePadding = 48, .verticalPadding = 32, .contentWidth = 760, .descriptionGap = 6, .childGap = 24}},
            {2000, true, {.sidePadding = 44, .verticalPadding = 32, .contentWidth = 820, .descriptionGap = 18, .childGap = 18}},
            {20, false, {.sidePadding = 16, .verticalPadding = 20, .contentWidth = 0, .descriptionGap = 6, .childGap = 24}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingsSectionFrameGeometry(c.width, c.overview), c.expected) << c.width << " overview " << c.overview;
}

// Checks that the QML frame really uses the computed geometry, in both looks.
TEST(SettingsSectionFrameView, OnAWideWindowTheColumnStaysAtTheTopLeft)
{
    for (const bool overview : {false, true}) {
        vexa_kit::KitScene scene(QStringLiteral(R"(
            SettingsSectionFrame {
                width: 2000; height: 400
                overview: %1
                title: "터미널"
                description: "아래 패널 터미널의 동작이에요."
                Rectangle { objectName: "child"; width: parent.width; height: 40 }
            })").arg(overview ? "true" : "false"),
                                 {QStringLiteral("varnel.settings_app")}, {2000, 400}, QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // Rendering a frame lets the layout finish; the positions below are read after it.
        scene.grab();
        QQuickItem* column = scene.item(QStringLiteral("varnel.settings.frame.column"));
        // The column starts at the side padding. Centred, the overview's 820 would begin at (2000
        // - 820) / 2 = 590.
        EXPECT_EQ(column->x(), overview ? 44 : 48);
        EXPECT_EQ(column->y(), 32);
        EXPECT_EQ(column->width(), overview ? 820 : 760);
        QQuickItem* title = scene.item(QStringLiteral("varnel.settings.frame.title"));
        QQuickItem* description = scene.item(QStringLiteral("varnel.settings.frame.description"));
        EXPECT_EQ(title->y(), 0);
        // Measured from the title's own height, which depends on the font.
        EXPECT_EQ(description->y(), title->height() + (overview ? 18 : 6));
        QQuickItem* child = scene.item(QStringLiteral("child"));
        // Mapped into the column, because the child's own y is relative to whatever item the frame
        // puts it in.
        EXPECT_EQ(child->mapToItem(column, {0, 0}).y(), description->y() + description->height() + (overview ? 18 : 24));
        EXPECT_EQ(child->width(), column->width());
    }
}

} // namespace
} // namespace varnel::settings_app
