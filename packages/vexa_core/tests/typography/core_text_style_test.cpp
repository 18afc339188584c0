/*
 * Checks how a text style with optional fields is merged, copied, scaled, compared and printed.
 * Most cases lay a small style over a fully set body style and look at which fields survive. The
 * central rule is that size and line heights belong to a role, so they fall away when a merge
 * switches from one role to another. The closing cases pin the order and names of the roles and
 * the positions of two enumerations.
 */
#include "vexa_core/typography/core_text_style.h"

#include "vexa_core/typography/core_text_align.h"
#include "vexa_core/typography/core_text_overflow.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

constexpr CoreColorToken kOnSurface{"on-surface", 8};

// Sets role, measures, weight, tracking, family and colour, so a field lost in a merge or copy
// shows up. The multiple 1.4 and the pixel height 20 are both set, which lets the tests follow
// each one separately.
const CoreTextStyle kBodyMedium{.role = CoreTextStyleToken::bodyMedium,
                                .fontSize = 14,
                                .lineHeight = 1.4,
                                .lineHeightPx = 20,
                                .fontWeight = 500,
                                .letterSpacing = -0.02,
                                .fontFamily = QStringLiteral("Pretendard"),
                                .color = CoreColor::fromToken(kOnSurface)};

} // namespace

TEST(CoreTextStyle, MergeWithNothingReturnsTheReceiver)
{
    EXPECT_EQ(kBodyMedium.merge(std::nullopt), kBodyMedium);
}

TEST(CoreTextStyle, MergeDropsMeasuresOnARoleSwitchOnly)
{
    // Going from bodyMedium to labelSmall clears the size and both line heights, since 14px
    // belonged to the old role. Weight 500, tracking, family and colour are not tied to the role
    // and carry over.
    const CoreTextStyle switched = kBodyMedium.merge(CoreTextStyle{.role = CoreTextStyleToken::labelSmall});
    EXPECT_EQ(switched.role, CoreTextStyleToken::labelSmall);
    EXPECT_FALSE(switched.fontSize);
    EXPECT_FALSE(switched.lineHeight);
    EXPECT_FALSE(switched.lineHeightPx);
    EXPECT_EQ(switched.fontWeight, 500);
    EXPECT_EQ(switched.letterSpacing, -0.02);
    EXPECT_EQ(switched.fontFamily, QStringLiteral("Pretendard"));
    EXPECT_EQ(switched.color, CoreColor::fromToken(kOnSurface));

    // The same role again, or no role, keeps the measures.
    for (const CoreTextStyle& over : {CoreTextStyle{.role = CoreTextStyleToken::bodyMedium},
                                      CoreTextStyle{.fontWeight = 700}}) {
        const CoreTextStyle kept = kBodyMedium.merge(over);
        EXPECT_EQ(kept.role, CoreTextStyleToken::bodyMedium);
        EXPECT_EQ(kept.fontSize, 14);
        EXPECT_EQ(kept.lineHeightPx, 20);
    }
    // A role laid over a plain style keeps the plain style's measures: nothing was tied to a role.
    const CoreTextStyle plain{.fontSize = 12};
    EXPECT_EQ(plain.merge(CoreTextStyle{.role = CoreTextStyleToken::codeSm}).fontSize, 12);
}

TEST(CoreTextStyle, LineHeightMultipleOverridesAnOldPixelHeight)
{
    // A multiple given on its own must clear the receiver's 21px height, or the result would state
    // two competing line heights. An override that leaves line height alone keeps 21, and one that
    // gives both forms keeps its own 30.
    const CoreTextStyle receiver{.fontSize = 14, .lineHeightPx = 21};
    const CoreTextStyle multiple = receiver.merge(CoreTextStyle{.lineHeight = 1.5});
    EXPECT_EQ(multiple.lineHeight, 1.5);
    EXPECT_FALSE(multiple.lineHeightPx);
    EXPECT_EQ(receiver.merge(CoreTextStyle{.fontWeight = 600}).lineHeightPx, 21);
    EXPECT_EQ(receiver.merge(CoreTextStyle{.lineHeight = 1.5, .lineHeightPx = 30}).lineHeightPx, 30);
}

TEST(CoreTextStyle, CopyWithReplacesGivenFieldsAndKeepsRole)
{
    const CoreTextStyle bold = kBodyMedium.copyWith({.fontWeight = 700});
    EXPECT_EQ(bold.fontWeight, 700);
    EXPECT_EQ(bold.role, CoreTextStyleToken::bodyMedium);
    EXPECT_EQ(bold.lineHeight, 1.4);
    EXPECT_EQ(bold.fontSize, 14);
    // The changes type declares its colour before its pixel height, the reverse of the style
    // itself. Designated initialisers must follow declaration order, so the two lists can't be
    // written alike.
    const CoreTextStyle recoloured = kBodyMedium.copyWith({.color = CoreColor(0xFF102030), .lineHeightPx = 22});
    EXPECT_EQ(recoloured.color, CoreColor(0xFF102030));
    EXPECT_EQ(recoloured.lineHeightPx, 22);
    // An empty set of changes must give back an equal style, role included.
    EXPECT_EQ(kBodyMedium.copyWith({}), kBodyMedium);
}

TEST(CoreTextStyle, ScaleMultipliesPixelMeasuresOnly)
{
    // Doubling takes 14px to 28 and 21px to 42. The multiple 1.5 and the tracking 0.1 are relative
    // to the font size, so scaling them as well would apply the factor twice.
    const CoreTextStyle scaled = CoreTextStyle{.fontSize = 14, .lineHeight = 1.5, .lineHeightPx = 21, .letterSpacing = 0.1}
                                         .scale(2.0);
    EXPECT_EQ(scaled.fontSize, 28);
    EXPECT_EQ(scaled.lineHeight, 1.5);
    EXPECT_EQ(scaled.lineHeightPx, 42);
    EXPECT_EQ(scaled.letterSpacing, 0.1);
    // An unset size stays unset and is not treated as zero.
    EXPECT_FALSE(CoreTextStyle{}.scale(3).fontSize);
}

TEST(CoreTextStyle, EqualityCoversEveryFieldAndRolesCompareByName)
{
    EXPECT_NE(kBodyMedium, kBodyMedium.copyWith({.fontFamily = QStringLiteral("Geist")}));
    // A family that is set to a null string is still set, so it differs from an optional that
    // holds nothing.
    EXPECT_NE(CoreTextStyle{}, CoreTextStyle{.fontFamily = QString()});
    // The index 3 is deliberately not bodyMedium's own. Roles compare by name, and the hash must
    // ignore the index too, or equal styles could land in different hash buckets.
    EXPECT_EQ((CoreTextStyle{.role = CoreTextStyleToken("body-medium", 3)}),
              (CoreTextStyle{.role = CoreTextStyleToken::bodyMedium}));
    EXPECT_EQ(qHash(CoreTextStyle{.role = CoreTextStyleToken("body-medium", 3)}),
              qHash(CoreTextStyle{.role = CoreTextStyleToken::bodyMedium}));
    // NaN is unequal to itself, so a style holding one differs even from its own copy.
    const CoreTextStyle nan{.fontSize = std::nan("")};
    EXPECT_NE(nan, CoreTextStyle(nan));
}

TEST(CoreTextStyle, TextFormPrintsFiveFields)
{
    // Reals print with a decimal point (14 becomes 14.0), the weight prints as an integer and
    // unset fields print as null. Role, tracking and family are left out of the text.
    EXPECT_EQ((CoreTextStyle{.fontSize = 14, .fontWeight = 400}).toString(),
              QStringLiteral("CoreTextStyle(fontSize: 14.0, fontWeight: 400, lineHeight: null, lineHeightPx: null, "
                             "color: null)"));
    // An opacity of 0.5 on a token colour is printed as a percentage after a slash, here 50.
    EXPECT_EQ((CoreTextStyle{.lineHeight = 1.5, .color = CoreColor::fromToken(kOnSurface, 0.5)}).toString(),
              QStringLiteral("CoreTextStyle(fontSize: null, fontWeight: null, lineHeight: 1.5, lineHeightPx: null, "
                             "color: on-surface/50)"));
}

TEST(CoreTextStyleToken, TwentyTwoRolesInOrder)
{
    const auto& roles = CoreTextStyleToken::values();
    // Each role's index must equal its place in the list. The typography tests pick roles by
    // position and take the first six as the headings, so reordering would make them read other
    // roles.
    for (int i = 0; i < int(roles.size()); ++i)
        EXPECT_EQ(roles[i].index(), i) << roles[i].toString().toStdString();
    EXPECT_EQ(roles.front().name(), QStringLiteral("display-large"));
    EXPECT_EQ(roles[13].name(), QStringLiteral("label-xl2"));
    EXPECT_EQ(roles.back().name(), QStringLiteral("code-md"));
    EXPECT_EQ(CoreTextStyleToken::labelSmall.toString(), QStringLiteral("CoreTextStyleToken(label-small)"));
}

TEST(TextEnumerations, KeepTheirPositions)
{
    // These numbers pin the declaration order: a value inserted ahead of ellipsis or right would
    // shift it.
    EXPECT_EQ(int(CoreTextOverflow::ellipsis), 2);
    EXPECT_EQ(toString(CoreTextOverflow::ellipsis), QStringLiteral("CoreTextOverflow.ellipsis"));
    EXPECT_EQ(int(CoreTextAlign::right), 5);
    EXPECT_EQ(toString(CoreTextAlign::justify), QStringLiteral("CoreTextAlign.justify"));
}
