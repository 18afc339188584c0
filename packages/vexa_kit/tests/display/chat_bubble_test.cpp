// The chat bubble: its side and variant from the bubble, the scope or the defaults, the variant rows,
// the tail's path and place, the width limit, and the alignment scope's readers.

#include "vexa_kit/display/chat_alignment_scope.h"
#include "vexa_kit/display/chat_bubble_look.h"
#include "vexa_kit/display/chat_bubble_style.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;

// Fixes the light theme and the flags that most cases share. Its argument order differs from the
// resolver's, which takes the scope's side second, while here it comes last. Both sides have the
// same type, so swapping them would compile and quietly test the wrong rule.
ResolvedChatBubble bubbleWith(std::optional<CoreChatAlignment> alignment, std::optional<CoreChatBubbleVariant> variant,
                              const std::optional<CoreChatBubbleStyle>& style = std::nullopt,
                              std::optional<CoreChatAlignment> scoped = std::nullopt)
{
    return resolveChatBubble(presetLightTheme(), 0, alignment, scoped, style, variant, false);
}

// The table separates the sources of the side and the variant; the checks after it pin the values
// of a bubble that is given nothing.
TEST(ResolveChatBubble, SideAndVariantComeFromTheBubbleThenTheScopeThenTheDefaults)
{
    struct Case {
        const char* what;
        std::optional<CoreChatAlignment> own, scoped;
        std::optional<CoreChatBubbleVariant> variant;
        CoreChatAlignment side;
        CoreChatBubbleVariant drawn;
    };
    const auto start = CoreChatAlignment::start;
    const auto end = CoreChatAlignment::end;
    // The variant follows the side unless it is given: start draws neutral and end draws primary,
    // whether the side is the bubble's own or the scope's. The fourth row sets the two sides
    // against each other, and the bubble's own wins.
    const Case cases[] = {
            {"nothing given", std::nullopt, std::nullopt, std::nullopt, start, CoreChatBubbleVariant::neutral},
            {"only the end side", end, std::nullopt, std::nullopt, end, CoreChatBubbleVariant::primary},
            {"the scope's end side", std::nullopt, end, std::nullopt, end, CoreChatBubbleVariant::primary},
            {"its own side over the scope's", start, end, std::nullopt, start, CoreChatBubbleVariant::neutral},
            {"its own variant", end, std::nullopt, CoreChatBubbleVariant::error, end, CoreChatBubbleVariant::error},
    };
    for (const Case& c : cases) {
        const ResolvedChatBubble r = bubbleWith(c.own, c.variant, std::nullopt, c.scoped);
        EXPECT_EQ(r.alignment, c.side) << c.what;
        EXPECT_EQ(r.variant, c.drawn) << c.what;
    }
    const ResolvedChatBubble neutral = bubbleWith(std::nullopt, std::nullopt);
    EXPECT_EQ(neutral.backgroundColor, surfaceTokenColour(presetLightTheme(), T::surfaceContainerHigh));
    EXPECT_EQ(neutral.foregroundColor, surfaceTokenColour(presetLightTheme(), T::onSurface));
    EXPECT_EQ(neutral.padding, QMarginsF(14, 10, 14, 10));
    // The extra parentheses are needed: the preprocessor would otherwise split the braced list at
    // its commas and hand the macro too many arguments.
    EXPECT_EQ(neutral.borderRadius, (ToolkitBorderRadius{14, 14, 14, 14}));
    EXPECT_EQ(neutral.maxWidthFactor, 0.75);
    // With no text style given, the text takes the bubble's foreground colour.
    EXPECT_EQ(neutral.textStyle.color(), neutral.foregroundColor);
}

// The first half reads the plain variant, which has no padding, fill or width limit. The second
// resolves a default bubble under a doubled scaling and expects the unscaled lengths.
TEST(ResolveChatBubble, PlainIsBareFullWidthTextAndNoLengthFollowsTheScaling)
{
    const ResolvedChatBubble plain = bubbleWith(std::nullopt, CoreChatBubbleVariant::plain);
    EXPECT_EQ(plain.padding, QMarginsF());
    EXPECT_EQ(plain.backgroundColor.alpha(), 0);
    EXPECT_FALSE(plain.glassLayer.token) << "a transparent bubble has no glass";
    EXPECT_EQ(plain.maxWidthFactor, 1.0);
    EXPECT_EQ(plain.foregroundColor, surfaceTokenColour(presetLightTheme(), T::onSurfaceVariant));

    const ThemeData scaled = presetLightTheme().copyWith({.scaling = 2});
    // Calls the resolver directly because bubbleWith fixes the unscaled theme. Under a scaling of
    // 2 the padding stays at 14 and 10 and is not doubled to 28 and 20.
    const ResolvedChatBubble atTwo = resolveChatBubble(scaled, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
    EXPECT_EQ(atTwo.padding, QMarginsF(14, 10, 14, 10));
    EXPECT_EQ(atTwo.borderRadius.topLeft, 14);
    EXPECT_EQ(atTwo.tailWidth, 8);
}

// Builds up one style in two steps to show which radius setting wins, then uses a second style for
// the text colour.
TEST(ResolveChatBubble, TheTailCornerRuleOverridesTheStyleRadiusAndAStyleTextColourWins)
{
    CoreChatBubbleStyle style;
    style.borderRadius = CoreBorderRadius{2, 3, 4, 5};
    EXPECT_EQ(bubbleWith(CoreChatAlignment::end, std::nullopt, style).borderRadius, (ToolkitBorderRadius{2, 3, 4, 5}));
    // Once tailRadius is set, the style's 2, 3, 4, 5 drop out altogether and the corners return to
    // 14. The 6 itself shows on no corner of this bubble.
    style.tailRadius = 6;
    EXPECT_EQ(bubbleWith(CoreChatAlignment::end, std::nullopt, style).borderRadius, (ToolkitBorderRadius{14, 14, 14, 14}));

    CoreChatBubbleStyle coloured;
    coloured.textStyle = CoreTextStyle{.color = CoreColor::fromToken(T::error)};
    const ResolvedChatBubble r = bubbleWith(CoreChatAlignment::end, std::nullopt, coloured);
    EXPECT_EQ(r.textStyle.color(), surfaceTokenColour(presetLightTheme(), T::error));
    // The style's colour reaches the text alone; the bubble's foreground keeps the colour of its
    // variant.
    EXPECT_NE(r.foregroundColor, r.textStyle.color());
}

// A finite offer is multiplied by the factor, 400 * 0.75 = 300, and a factor of 1 leaves it whole.
TEST(ChatBubbleWidth, LimitsAFractionOfTheOfferedWidthAndLeavesUnboundedAlone)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(chatBubbleMaxWidth(400, 0.75), 300);
    EXPECT_EQ(chatBubbleMaxWidth(400, 1), 400);
    EXPECT_TRUE(std::isinf(chatBubbleMaxWidth(inf, 0.75)));
    // An offer that is not a number counts as unbounded and comes back as infinity, so NaN does
    // not spread into the layout.
    EXPECT_TRUE(std::isinf(chatBubbleMaxWidth(std::nan(""), 0.75)));
}

// Traces the tail point by point for an 8 by 8 box with a tip radius of 4, then checks the other
// side and the top position against that one path.
TEST(ChatTailPath, RunsFromTheAttachedSideToARoundedTipOnTheBottomLine)
{
    const QPainterPath end = chatTailPath(QSizeF(8, 8), 4, true, false);
    // move, line, the quadratic as one cubic (two controls and its end), line, the closing line.
    ASSERT_EQ(end.elementCount(), 7);
    const auto at = [](const QPainterPath& path, int i) { return QPointF(path.elementAt(i)); };
    EXPECT_EQ(at(end, 0), QPointF(0, 0));
    // The slanted edge runs along the diagonal towards (8, 8) and stops 4 short of that corner: 8
    // - 4 / √2 = 5.1716 in both directions. The curve then rounds the corner and ends 4 along the
    // bottom line, at (4, 8).
    EXPECT_NEAR(at(end, 1).x(), 5.1716, 1e-4);
    EXPECT_NEAR(at(end, 1).y(), 5.1716, 1e-4);
    EXPECT_EQ(at(end, 4), QPointF(4, 8));
    EXPECT_EQ(at(end, 5), QPointF(0, 8));
    // The quadratic's control (8, 8) as a cubic's first control: two thirds of the way from the start.
    EXPECT_NEAR(at(end, 2).x(), 5.1716 + (8 - 5.1716) * 2 / 3, 1e-4);

    const QPainterPath start = chatTailPath(QSizeF(8, 8), 4, false, false);
    // The start side is the same path with x replaced by 8 - x, so the tip's end at (4, 8) stays
    // put while the attached side moves from 0 to 8.
    for (int i = 0; i < end.elementCount(); ++i)
        EXPECT_EQ(at(start, i), QPointF(8 - at(end, i).x(), at(end, i).y())) << "mirrored, element " << i;
    const QPainterPath top = chatTailPath(QSizeF(8, 8), 4, true, true);
    // The same point was at (4, 8) for the bottom tail; here the path is flipped vertically and
    // the x is unchanged.
    EXPECT_EQ(at(top, 4), QPointF(4, 0)) << "on the top line when the tail sits on top";
}

// Nests two scopes that start on the same side, then changes them one at a time and counts what a
// reader on the bubble hears. The order matters: the inner scope is moved first, so the outer
// change at the end could add a notification only by bypassing it.
TEST(ChatAlignmentScope, TheNearestScopeDecidesAndAnEqualSideNotifiesNobody)
{
    KitScene scene(R"(
        ChatAlignmentScope {
            objectName: "outer"
            alignment: ChatAlignmentScope.Start
            ChatAlignmentScope {
                objectName: "inner"
                alignment: ChatAlignmentScope.Start
                ChatBubble { objectName: "bubble"; Text { text: "Hi" } }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* inner = qobject_cast<ChatAlignmentScope*>(scene.item("inner"));
    QQuickItem* bubble = scene.item("bubble");
    auto* look = bubble->findChild<ChatBubbleStyle*>(QStringLiteral("varnel.vexa_kit.chatBubble.style"));
    ASSERT_TRUE(inner && look);
    EXPECT_EQ(ChatAlignmentScope::maybeOf(bubble), CoreChatAlignment::start);
    EXPECT_EQ(look->value().variant, CoreChatBubbleVariant::neutral);
    EXPECT_EQ(ChatAlignmentScope::maybeOf(scene.item("outer")->parentItem()), std::nullopt) << "outside any scope";

    // Fetches the attached object that QML code on the bubble would read, so the signal counted
    // here is the one such bindings depend on.
    auto* reader = qobject_cast<ChatAlignmentReader*>(qmlAttachedPropertiesObject<ChatAlignmentScope>(bubble));
    ASSERT_TRUE(reader);
    int heard = 0;
    QObject::connect(reader, &ChatAlignmentReader::alignmentChanged, [&] { ++heard; });
    inner->setAlignment(ChatAlignmentScope::End);
    EXPECT_EQ(heard, 1);
    // The reader hands out a variant, so the side is compared as a number.
    EXPECT_EQ(reader->alignment().toInt(), int(ChatAlignmentScope::End));
    EXPECT_EQ(look->value().variant, CoreChatBubbleVariant::primary) << "a bubble inside an end scope";
    inner->setAlignment(ChatAlignmentScope::End);
    EXPECT_EQ(heard, 1) << "the same side again notifies nothing";
    // This is a real change for the outer scope, from start to end, so the unchanged count is not
    // down to the rule about equal sides.
    qobject_cast<ChatAlignmentScope*>(scene.item("outer"))->setAlignment(ChatAlignmentScope::End);
    EXPECT_EQ(heard, 1) << "the inner scope is the nearest";
}

// The first two bubbles hold the same long text, one with an offered width and one without, so
// their difference in width comes from the limit.
TEST(ChatBubbleView, TheTailStandsSevenBeyondTheSideAndTheWidthIsLimited)
{
    KitScene scene(R"(
        Column {
            spacing: 20
            ChatBubble {
                objectName: "end"; alignment: ChatAlignmentScope.End; showTail: true; availableWidth: 400
                WrappedText { wrapMode: Text.Wrap; text: "A message long enough to be wider than three quarters of four hundred pixels" }
            }
            ChatBubble {
                objectName: "start"; showTail: true
                WrappedText { wrapMode: Text.Wrap; text: "A message long enough to be wider than three quarters of four hundred pixels" }
            }
            ChatBubble { objectName: "quiet"; WrappedText { text: "No tail" } }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* end = scene.item("end");
    QQuickItem* start = scene.item("start");
    EXPECT_EQ(end->width(), 300) << "three quarters of the offered width";
    // availableWidth is not set on this bubble, and its default imposes no limit.
    EXPECT_GT(start->width(), 300) << "an unbounded offer leaves the bubble its own width";
    const auto tailOf = [](QQuickItem* bubble) {
        return bubble->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.chatBubble.tail"));
    };
    QQuickItem* endTail = tailOf(end);
    ASSERT_TRUE(endTail && endTail->isVisible());
    // The tail is 8 wide and reaches 7 past the side, so one pixel lies over the bubble and no gap
    // shows between them.
    EXPECT_EQ(endTail->x() + endTail->width(), end->width() + 7);
    EXPECT_EQ(endTail->y() + endTail->height(), end->height());
    // The mirror of the end side: the tail starts 7 before the bubble's left edge.
    EXPECT_EQ(tailOf(start)->x(), -7);
    // The tail item exists even without showTail and is merely hidden, so its visibility is what
    // tells the two apart.
    EXPECT_FALSE(tailOf(scene.item("quiet"))->isVisible());
    QQuickItem* text = end->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.chatBubble.content"))->childItems().first();
    // 28 is the 14 of padding on each side, which leaves 272 for the text.
    EXPECT_EQ(text->width(), 300 - 28) << "the text wraps inside the padding";
    // The limited text breaks onto further lines, so its bubble stands higher than the one with a
    // single short line.
    EXPECT_GT(end->height(), scene.item("quiet")->height());
}

} // namespace
} // namespace varnel::vexa_kit
