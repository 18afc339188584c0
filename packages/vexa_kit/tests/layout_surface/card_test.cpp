// The card: its defaults, the shadow-list rule and sizing from its style, and in a scene the
// 200 ms change of its surface and content that is never clipped.

#include "vexa_kit/layout_surface/card_style.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;

// Covers the card from its resolver to its pixels. The resolver tests fix what resolveCard gives
// for a variant, a style and reduced motion, including who draws the shadows. The view tests then
// load cards, let the first animation settle, and check sizes and the colour change between
// variants, where value() is the look aimed at and shown() the one on screen. The gallery saves
// cards holding text and a Basic item.
TEST(CardResolver, DefaultsAndTheVariantsBorder)
{
    const ResolvedCard filled = resolveCard(presetLightTheme(), false, std::nullopt, CoreCardVariant::filled);
    EXPECT_EQ(filled.containerStyle.padding, CoreEdgeInsets(24, 20, 24, 20));
    EXPECT_EQ(filled.containerStyle.borderRadius, (CoreBorderRadius{16, 16, 16, 16}));
    EXPECT_EQ(filled.containerStyle.borderWidth, 0.0);
    EXPECT_EQ(filled.containerStyle.clipBehavior, CoreClipBehavior::none);
    EXPECT_EQ(filled.containerStyle.animationDuration, 200ms);
    EXPECT_EQ(filled.containerStyle.elevation, CoreOutlinedContainerElevation::none);
    EXPECT_FALSE(filled.expand);
    EXPECT_EQ(filled.textStyle.font().pixelSize(), 14) << "body-medium";
    EXPECT_EQ(resolveCard(presetLightTheme(), false, std::nullopt, CoreCardVariant::outlined).containerStyle.borderWidth, 1.0);
    // The second argument is reduced motion here: true brings the 200 ms change down to 0.
    EXPECT_EQ(resolveCard(presetLightTheme(), true, std::nullopt, CoreCardVariant::filled).containerStyle.animationDuration, 0ms)
            << "no change animation under reduced motion";
    EXPECT_TRUE(resolveCard(presetLightTheme(), false, CoreCardStyle{.sizing = CoreCardSizing::expand},
                            CoreCardVariant::filled)
                        .expand);
}

TEST(CardResolver, AnEmptyShadowListClearsShadowsAndAFullOneIsDrawnByTheCard)
{
    const ResolvedCard none = resolveCard(presetLightTheme(), false, std::nullopt, CoreCardVariant::outlined);
    // Three cases must stay apart. No list in the style leaves the container's shadow unset, an
    // empty list is passed on as an empty list, and a list with layers is taken off the container
    // and given to the card to draw.
    EXPECT_FALSE(none.containerStyle.boxShadow);
    EXPECT_TRUE(none.shadows.isEmpty());

    const ResolvedCard cleared = resolveCard(presetLightTheme(), false, CoreCardStyle{.boxShadow = CoreShadowLayers{}},
                                             CoreCardVariant::outlined);
    ASSERT_TRUE(cleared.containerStyle.boxShadow);
    EXPECT_TRUE(cleared.containerStyle.boxShadow->isEmpty());
    EXPECT_TRUE(cleared.shadows.isEmpty());

    const CoreShadowLayers layers{CoreShadowLayer{.blurRadius = 8, .opacity = 0.2}};
    const ResolvedCard drawn =
            resolveCard(presetLightTheme(), false, CoreCardStyle{.boxShadow = layers}, CoreCardVariant::outlined);
    EXPECT_FALSE(drawn.containerStyle.boxShadow) << "the container draws none of its own";
    EXPECT_EQ(drawn.shadows.size(), 1);
    // The shadow's radius matches the card's default corner radius of 16, so the shadow follows
    // the outline.
    EXPECT_EQ(drawn.shadowRadius, 16);
}

// The container moves to its first look too; the tests start from where it settles.
void settleCard(KitScene& scene)
{
    scene.grab();
    scene.step(0ms);
    // 250 ms is past the 200 ms change, so the look has arrived before a test measures it.
    scene.step(250ms);
    scene.grab();
}

TEST(CardView, TheSurfaceChangesOver200MsAndAnOversizedChildIsNotClipped)
{
    KitScene scene(R"(
        Card {
            objectName: "card"; variant: CardStyle.Outlined
            Rectangle { objectName: "child"; width: 120; height: 40; color: "steelblue" }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    settleCard(scene);
    QQuickItem* card = scene.item("card");
    // The card adds its default padding to the child: 24 at each side makes 48, and 20 above and
    // below makes 40.
    EXPECT_EQ(card->width(), 120 + 48);
    EXPECT_EQ(card->height(), 40 + 40);
    auto* surface = card->findChild<OutlinedContainerStyle*>(QStringLiteral("varnel.vexa_kit.outlinedContainer.style"));
    ASSERT_TRUE(surface);
    EXPECT_FALSE(surface->value().clipBehavior != CoreClipBehavior::none);
    EXPECT_FALSE(card->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.outlinedContainer.body"))->clip());

    const QColor before = surface->shown().backgroundColor;
    CardStyle::of(card)->setVariant(CardStyle::Filled);
    // The new target can be read as soon as the variant is set, before the clock moves. The test
    // needs the two colours to differ, or the halfway checks would say nothing.
    const QColor after = surface->value().backgroundColor;
    ASSERT_NE(before, after);
    scene.step(0ms);
    scene.step(100ms);
    // At 100 of the 200 ms the shown colour must have left the old one and not yet reached the new
    // one. No exact blend is asked for, so the easing curve can change.
    const QColor midway = surface->shown().backgroundColor;
    EXPECT_NE(midway, before);
    EXPECT_NE(midway, after);
    // This completes the 200 ms, and one more short frame runs before the final colour is
    // compared.
    scene.step(100ms);
    scene.step(16ms);
    EXPECT_EQ(surface->shown().backgroundColor, after);
}

TEST(CardView, AnExpandedCardSpansItsColumnAndAnIntrinsicOneHugsItsContent)
{
    KitScene scene(R"(
        Column {
            width: 400
            Card { objectName: "hug"; Item { width: 50; height: 10 } }
            Card { objectName: "span"; Item { width: 50; height: 10 } }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Expand is set on the second card alone, so the two differ in nothing but sizing: the first
    // stays at its content's 50 plus 48 of padding, and the second takes the column's 400.
    CardStyle::of(scene.item("span"))->setStyle(CoreCardStyle{.sizing = CoreCardSizing::expand});
    settleCard(scene);
    EXPECT_EQ(scene.item("hug")->width(), 50 + 48);
    EXPECT_EQ(scene.item("span")->width(), 400);
}

} // namespace
} // namespace varnel::vexa_kit

namespace varnel::vexa_kit {
namespace {

TEST(CardGallery, OutlinedFilledAndBasicItems)
{
    KitScene scene(R"(
        Column {
            x: 16; y: 16; spacing: 12
            Card { variant: CardStyle.Outlined; WrappedText { text: "An outlined card" } }
            Card {
                variant: CardStyle.Filled
                Basic {
                    width: 360; height: 48
                    leading: Component { Icon { name: "lucide:folder" } }
                    title: Component { WrappedText { text: "varnel" } }
                    subtitle: Component { WrappedText { text: "~/work/varnel"; steps: ["bodySmall", "onSurfaceVariant"] } }
                    value: Component { WrappedText { text: "main" } }
                    trailing: Component { Icon { name: "lucide:chevron-right" } }
                }
            }
        })",
                   {}, {480, 260});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    scene.step(std::chrono::milliseconds(0));
    // As in settleCard, the clock goes past the 200 ms surface change before the pictures are
    // taken.
    scene.step(std::chrono::milliseconds(250));
    scene.saveScreenshots(QStringLiteral("card_gallery"));
    // Each warning the scene collected becomes a failure of its own, so a picture that was saved
    // with warnings does not pass.
    for (const QString& warning : scene.takeWarnings())
        ADD_FAILURE() << warning.toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
