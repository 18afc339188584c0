// The list item: padding from its style alone, the gaps merged over 12, 2 and 4, and in a scene
// the text column taking the room between the leading view and the trailing group.

#include "vexa_kit/layout_surface/basic_style.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// Checks the list item in two steps: resolveBasic as a plain function, then the laid out parts in
// a scene. The resolver turns theme scaling, text direction and an optional style into padding and
// gaps, and the view spends those gaps between its parts. The scene gives no style, so its numbers
// rest on the defaults that the first test pins.
TEST(BasicResolver, PadsOnlyByTheStyleAndMergesTheGaps)
{
    const ResolvedBasic plain = resolveBasic(presetLightTheme(), false, std::nullopt);
    EXPECT_EQ(plain.padding, QMarginsF()) << "not the design core's 16 / 14 defaults";
    EXPECT_EQ(plain.leadingGap, 12);
    EXPECT_EQ(plain.titleGap, 2);
    EXPECT_EQ(plain.trailingGap, 4);

    // The second argument is the text direction, true for right to left. Start 16 becomes the
    // right side and end 8 the left; doubled, that gives 16 left and 32 right, with 28 above and
    // below.
    const ResolvedBasic own = resolveBasic(presetLightTheme().copyWith({.scaling = 2}), true,
                                           CoreBasicStyle{.titleGapStyle = CoreGapStyle{.size = 6},
                                                          .padding = CoreEdgeInsets::directional(16, 14, 8, 14)});
    EXPECT_EQ(own.padding, QMarginsF(16, 28, 32, 28)) << "start and end swap right to left, all scaled";
    EXPECT_EQ(own.titleGap, 12);
    // The style sets no leading gap, so the default of 12 is used and still scaled, to 24.
    EXPECT_EQ(own.leadingGap, 24);
}

TEST(BasicView, TheTextsTakeTheRoomBetweenTheLeadingViewAndTheTrailingGroup)
{
    KitScene scene(R"(
        Basic {
            objectName: "item"; width: 400; height: 48
            leading: Component { Rectangle { implicitWidth: 24; implicitHeight: 24 } }
            title: Component { WrappedText { text: "Main preview" } }
            subtitle: Component { WrappedText { text: "localhost:5173" } }
            value: Component { WrappedText { text: "On" } }
            trailing: Component { Rectangle { implicitWidth: 16; implicitHeight: 16 } }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* item = scene.item("item");
    const auto part = [item](const char* name) {
        return item->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.basic.") + QLatin1String(name));
    };
    QQuickItem* texts = part("texts");
    QQuickItem* group = part("trailingGroup");
    // With no padding the 24 wide leading view starts at 0, and its gap of 12 follows.
    EXPECT_EQ(texts->x(), 24 + 12);
    // The text column stretches until 12 before the trailing group, which ends at the item's right
    // edge. Text widths depend on the font, so these checks compare edges rather than fixed
    // positions.
    EXPECT_EQ(texts->x() + texts->width() + 12, group->x());
    EXPECT_EQ(group->x() + group->width(), 400);
    // The trailing gap lies inside the group, between the value and the trailing view.
    EXPECT_EQ(part("trailing")->x() - (part("value")->x() + part("value")->width()), 4);
    // The title begins at the top of the column, so its height is also its bottom edge, and the
    // title gap of 2 follows.
    EXPECT_EQ(part("subtitle")->y() - part("title")->height(), 2);
}

} // namespace
} // namespace varnel::vexa_kit
