/*
 * Checks the default type scale and the rules that derive other scales from it: looking up and
 * resolving roles, resizing headings for a viewport tier, reading the tracking rule and raising
 * font weights. Headings are resized by the ratio between two tiers' reference sizes, and their
 * tracking then follows a two-step rule split by font size. Tests that need an unusual scale
 * change their own copy, so the shared default stays as it is.
 */
#include "vexa_core/typography/core_typography.h"

#include "base/failures.h"
#include "vexa_core/typography/core_heading_sizes.h"
#include "vexa_core/typography/core_surface_typography_constraint.h"
#include "vexa_core/typography/core_tracking_rule.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::vexa_core;

namespace {

const CoreTypography& scale() { return CoreTypography::defaultScale(); }

// Relies on the first six roles being the display and headline ones. Each size is dereferenced
// without a check, so pass only scales in which all six headings have a font size.
QList<double> headingSizes(const CoreTypography& typography)
{
    QList<double> sizes;
    for (int i = 0; i < 6; ++i)
        sizes.append(*typography.styleOf(CoreTextStyleToken::values()[i]).fontSize);
    return sizes;
}

// Needs a tracking on all six headings, for the same reason as the sizes above.
QList<double> headingTrackings(const CoreTypography& typography)
{
    QList<double> trackings;
    for (int i = 0; i < 6; ++i)
        trackings.append(*typography.styleOf(CoreTextStyleToken::values()[i]).letterSpacing);
    return trackings;
}

// Returns the message of a FormatError, or a marker text when nothing is thrown, so a missing
// error shows as a plain mismatch. Other exception types pass through and fail the test.
template <class Call>
QString formatErrorOf(Call call)
{
    try {
        call();
    } catch (const varnel::FormatError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

// Names no font family, which the tracking rule counts as a sans role.
CoreTextStyle sans(double size, double tracking) { return CoreTextStyle{.fontSize = size, .letterSpacing = tracking}; }

} // namespace

TEST(CoreTypography, RoleTokensFindTheirFieldsInTheDefaultScale)
{
    EXPECT_EQ(scale().styleOf(CoreTextStyleToken::labelSmall), scale().labelSmall);
    EXPECT_EQ(scale().styleOf(CoreTextStyleToken::codeMd).fontFamily, QStringLiteral("Geist Mono"));
    EXPECT_EQ(scale().codeSm.lineHeightPx, 21);
    EXPECT_FALSE(scale().codeSm.lineHeight);
    EXPECT_EQ(scale().titleLarge.fontWeight, 600);
    EXPECT_EQ(scale().bodyLarge.lineHeight, 1.5);
}

TEST(CoreTrackingRule, VexaRuleIsReadOffTheDefaultScale)
{
    // The rule holds a threshold size, the tracking from that size up and the tracking below it.
    EXPECT_EQ(CoreTrackingRule::vexa(), (CoreTrackingRule{20, -0.02, -0.01}));
    EXPECT_EQ(&CoreTrackingRule::vexa(), &CoreTrackingRule::vexa());
    // The threshold is inclusive: 20 gets the tighter -0.02, while 19.9 already gets -0.01.
    EXPECT_EQ(CoreTrackingRule::vexa().trackingAt(20), -0.02);
    EXPECT_EQ(CoreTrackingRule::vexa().trackingAt(19.9), -0.01);
}

TEST(CoreTrackingRule, ReadRefusesScalesWithoutATwoStepRule)
{
    // The rejected lists have, in order: three different trackings, a larger size looser than a
    // smaller one, both trackings at the same size, and a role without tracking. The third shows
    // that the tight sizes must lie strictly above the loose ones.
    const struct {
        QList<CoreTextStyle> styles;
        QString message;
    } cases[] = {
            {{sans(24, -0.02), sans(14, -0.01), sans(13, 0.0)},
             QStringLiteral("the sans roles track at -0.02, -0.01, 0.0 em — not two steps, so there is no rule to "
                            "extend to the sizes no role sits at")},
            {{sans(18, -0.02), sans(20, -0.01)},
             QStringLiteral("a 20.0px sans role tracks looser than a 18.0px one — the two steps are not split by size")},
            {{sans(18, -0.02), sans(18, -0.01)},
             QStringLiteral("a 18.0px sans role tracks looser than a 18.0px one — the two steps are not split by size")},
            {{sans(18, -0.02), CoreTextStyle{.fontSize = 12}},
             QStringLiteral("a sans role states no font size or no tracking")},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(formatErrorOf([&] { CoreTrackingRule::read(entry.styles); }), entry.message);

    // Monospace roles are skipped even without a tracking.
    const CoreTextStyle mono{.fontSize = 40, .fontFamily = QStringLiteral("Geist Mono")};
    // The threshold is the smallest size with the tight tracking, here 24. Were the 40px monospace
    // role counted, its missing tracking would raise an error.
    EXPECT_EQ(CoreTrackingRule::read({sans(24, -0.02), mono, sans(14, -0.01)}), (CoreTrackingRule{24, -0.02, -0.01}));
}

TEST(CoreTypography, AtTierResizesHeadingsByReferenceSizes)
{
    const CoreTypography& desktop = scale();
    EXPECT_EQ(desktop.atTier(CoreBreakpointTier::desktop), desktop);

    const CoreTypography mobile = desktop.atTier(CoreBreakpointTier::mobile);
    EXPECT_EQ(headingSizes(mobile), (QList<double>{36, 32, 28, 24, 20, 16}));
    // 16 is below the threshold of 20, so only headlineSmall loosens.
    EXPECT_EQ(headingTrackings(mobile), (QList<double>{-0.02, -0.02, -0.02, -0.02, -0.02, -0.01}));
    EXPECT_EQ(mobile.headlineSmall.lineHeight, 1.4);

    const CoreTypography tablet = desktop.atTier(CoreBreakpointTier::tablet);
    EXPECT_EQ(headingSizes(tablet), (QList<double>{44, 40, 36, 28, 24, 20}));
    // The smallest tablet heading is 20px, exactly at the threshold, so all six keep the tight
    // tracking.
    EXPECT_EQ(headingTrackings(tablet), (QList<double>(6, -0.02)));

    // The sixteen other roles never change.
    for (int i = 6; i < 22; ++i) {
        const auto& role = CoreTextStyleToken::values()[i];
        EXPECT_EQ(mobile.styleOf(role), desktop.styleOf(role)) << role.nameView();
    }

    // And back again from mobile.
    EXPECT_EQ(mobile.atTier(CoreBreakpointTier::desktop, CoreBreakpointTier::mobile), desktop);
}

TEST(CoreTypography, AtTierKeepsAnEarlierScalingAndOwnTracking)
{
    const CoreTypography scaled = scale().scale(1.1);
    EXPECT_DOUBLE_EQ(*scaled.displayLarge.fontSize, 57.2);
    // The new size is the current size times target over reference, not the target itself: 57.2 /
    // 52 * 36 = 39.6, which is the mobile 36 with the earlier factor of 1.1 intact.
    EXPECT_NEAR(*scaled.atTier(CoreBreakpointTier::mobile).displayLarge.fontSize, 57.2 / 52 * 36, 1e-9);

    CoreTypography custom = scale();
    // A tracking of -0.05 is not what the rule gives at this size, so it counts as the scale's own
    // choice and must survive the resize.
    custom.displayLarge = custom.displayLarge.copyWith({.letterSpacing = -0.05, .lineHeightPx = 60});
    custom.displayMedium = custom.displayMedium.copyWith({.fontFamily = QStringLiteral("Geist Mono")});
    custom.headlineSmall.letterSpacing.reset();
    custom.displaySmall.fontSize.reset();
    const CoreTypography mobile = custom.atTier(CoreBreakpointTier::mobile);
    EXPECT_EQ(mobile.displayLarge.letterSpacing, -0.05);
    // A pixel line height shrinks by the same ratio as the font, 60 / 52 * 36, or about 41.5. The
    // multiple 1.4 already follows the font size and stays.
    EXPECT_DOUBLE_EQ(*mobile.displayLarge.lineHeightPx, 60.0 / 52 * 36);
    EXPECT_EQ(mobile.displayLarge.lineHeight, 1.4);
    EXPECT_EQ(mobile.displayMedium.letterSpacing, -0.02);
    EXPECT_EQ(mobile.displayMedium.fontSize, 32);
    // A missing tracking is not filled in from the rule, although the size still changes to 16.
    EXPECT_FALSE(mobile.headlineSmall.letterSpacing);
    EXPECT_EQ(mobile.headlineSmall.fontSize, 16);
    // Without a font size there is nothing to take a ratio of, so the style comes back unchanged.
    EXPECT_EQ(mobile.displaySmall, custom.displaySmall);
}

TEST(CoreTypography, ResolveTakesTheRoleStyleAndOnlyTheColour)
{
    const CoreColor red(0xFFFF0000);
    // The size 99 must be dropped: once a role is named, the scale decides the measures and only
    // the colour of the request counts. A style without a role, as in the last check, passes
    // through untouched.
    const CoreTextStyle asked{.role = CoreTextStyleToken::labelSmall, .fontSize = 99, .color = red};
    const CoreTextStyle resolved = scale().resolve(asked);
    EXPECT_EQ(resolved, scale().labelSmall.copyWith({.color = red}));
    EXPECT_EQ(scale().resolve(CoreTextStyle{.role = CoreTextStyleToken::bodyXs}), scale().bodyXs);
    const CoreTextStyle plain{.fontSize = 3};
    EXPECT_EQ(scale().resolve(plain), plain);
}

TEST(CoreTypography, EqualityAndHashCoverEveryRole)
{
    CoreTypography other = scale();
    EXPECT_EQ(other, scale());
    EXPECT_EQ(qHash(other), qHash(scale()));
    // The last role in the list is changed, so a comparison that stopped short of the end would be
    // caught.
    other.codeMd = other.codeMd.copyWith({.fontFamily = QStringLiteral("D2Coding")});
    EXPECT_NE(other, scale());
}

TEST(CoreHeadingSizes, SizeOfRefusesNonHeadingRoles)
{
    const CoreHeadingSizes sizes = *CoreHeadingSizes::forTier(CoreBreakpointTier::mobile);
    // The index 99 belongs to no role, which shows that the size is looked up by name.
    EXPECT_EQ(sizes.sizeOf(CoreTextStyleToken{"headline-small", 99}), 16);
    EXPECT_FALSE(CoreHeadingSizes::forTier(CoreBreakpointTier::desktop));
    try {
        sizes.sizeOf(CoreTextStyleToken::bodyMedium);
        // Reached only when nothing was thrown. Without it, a call that wrongly succeeded would
        // let the test pass.
        FAIL() << "expected an argument error";
    } catch (const varnel::InvalidArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("token"));
        EXPECT_EQ(error.value(), QStringLiteral("CoreTextStyleToken(body-medium)"));
        EXPECT_EQ(error.message(), QStringLiteral("not a heading role — a viewport tier sizes display and headline only"));
    }
}

TEST(CoreSurfaceTypographyConstraint, RaisesWeightsToTheMinimum)
{
    // A constraint without a minimum leaves the scale as it is.
    EXPECT_EQ(CoreSurfaceTypographyConstraint{}.apply(scale()), scale());

    CoreTypography withWeightless = scale();
    withWeightless.labelXs.fontWeight.reset();
    // The minimum acts as a floor: body and label text rise to 600, while displayLarge stays at
    // its heavier 700. A role without a weight is not given one.
    const CoreTypography raised = CoreSurfaceTypographyConstraint{600}.apply(withWeightless);
    EXPECT_EQ(raised.bodyMedium.fontWeight, 600);
    EXPECT_EQ(raised.labelMedium.fontWeight, 600);
    EXPECT_EQ(raised.displayLarge.fontWeight, 700);
    EXPECT_FALSE(raised.labelXs.fontWeight);
    EXPECT_EQ(raised.bodyMedium.fontSize, 14);
}
