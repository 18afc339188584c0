/*
 * Checks how surface effects are weakened or given up. A backdrop pass can dissolve by a progress
 * share, which moves each of its effects toward having no influence, and a quality ladder lists
 * which effects are withheld at each tier. Settling a surface token or a refraction against the
 * ladder gives back what may still be drawn: the same value, a version without transparency, or
 * nothing.
 */
#include "vexa_core/quality/core_quality_ladder.h"
#include "vexa_core/quality/core_surface_backdrop_pass.h"
#include "vexa_core/quality/core_surface_dissolve.h"

#include "base/json.h"

#include <gtest/gtest.h>

#include <limits>

using namespace varnel;
using namespace varnel::vexa_core;

namespace {

const CoreSurfaceRefraction kRefraction{.bezel = 0.27, .strength = 0.8, .refractiveIndex = 1.5, .dispersion = 0.5,
                                        .lens = 0.08, .fallbackBlurAdd = 4.0};
const CoreSurfaceBackdropPass kPass{.blur = 4, .saturation = 1.6, .brightness = 0.92, .refraction = kRefraction, .bodyShade = 0.2};

} // namespace

TEST(CoreSurfaceDissolve, ShareOfProgress)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(CoreSurfaceDissolve::share(1.2), 1);
    EXPECT_EQ(CoreSurfaceDissolve::share(0.25), 0.25);
    EXPECT_EQ(CoreSurfaceDissolve::share(-1), 0);
    // Clamping lets NaN through, so a caller must rule it out beforehand if it needs a number.
    EXPECT_TRUE(std::isnan(CoreSurfaceDissolve::share(nan)));
    // A factor such as brightness has no effect at 1, not at 0, so it moves toward 1. An amount
    // such as blur is simply multiplied by the clamped share, so scaled(3, 2) stays 3.
    EXPECT_EQ(CoreSurfaceDissolve::towardIdentity(0.92, 0), 1);
    EXPECT_EQ(CoreSurfaceDissolve::scaled(3, 2), 3);
}

TEST(CoreSurfaceBackdropPass, DissolvesTowardNoEffect)
{
    // At half, saturation is 1 + 0.6 × 0.5 = 1.3 and brightness 1 - 0.08 × 0.5 = 0.96, while blur,
    // strength and lens are halved. The bezel keeps its value.
    const CoreSurfaceBackdropPass half = kPass.dissolvedAt(0.5);
    EXPECT_DOUBLE_EQ(*half.saturation, 1.3);
    EXPECT_DOUBLE_EQ(half.blur, 2);
    EXPECT_DOUBLE_EQ(*half.brightness, 0.96);
    EXPECT_DOUBLE_EQ(half.refraction->strength, 0.4);
    EXPECT_DOUBLE_EQ(half.refraction->lens, 0.04);
    EXPECT_EQ(half.refraction->bezel, 0.27);

    for (double t : {0.0, -1.0}) {
        const CoreSurfaceBackdropPass gone = kPass.dissolvedAt(t);
        EXPECT_EQ(gone.saturation, 1.0);
        EXPECT_EQ(gone.brightness, 1.0);
        EXPECT_EQ(gone.blur, 0);
        EXPECT_EQ(gone.bodyShade, 0);
        // The refraction is still present at zero, with no strength, so its presence alone does
        // not mean that it bends anything.
        EXPECT_EQ(gone.refraction->strength, 0);
    }
    // A share above 1 is clamped, and the full pass must come back exactly equal, without
    // rounding.
    EXPECT_EQ(kPass.dissolvedAt(1.2), kPass);

    // An effect that was not set stays unset and does not turn into a neutral 1. Frost is dropped,
    // not halved to 0.15.
    CoreSurfaceBackdropPass frosted{.blur = 2, .frost = 0.3};
    const CoreSurfaceBackdropPass dissolved = frosted.dissolvedAt(0.5);
    EXPECT_FALSE(dissolved.saturation);
    EXPECT_FALSE(dissolved.frost);
    EXPECT_FALSE(dissolved.refraction);
}

TEST(CoreSurfaceRefraction, TextAndJson)
{
    // Whole numbers keep one decimal, as in 4.0. The model appears in the text but not in the JSON
    // below.
    EXPECT_EQ(kRefraction.toString(), QStringLiteral("CoreSurfaceRefraction(bezel: 0.27, strength: 0.8, index: 1.5, "
                                                     "dispersion: 0.5, lens: 0.08, fallbackBlurAdd: 4.0, model: snell)"));
    // The JSON is compared as one string, so the order of the keys counts as well as their values.
    EXPECT_EQ(varnel::dumpJson(kRefraction.toJson()).toStdString(),
              std::string(R"({"bezel":0.27,"strength":0.8,"refractiveIndex":1.5,"dispersion":0.5,"lens":0.08,"fallbackBlurAdd":4.0})"));
    EXPECT_EQ((CoreSurfaceBackdropPass{.blur = 1}).toString(),
              QStringLiteral("CoreSurfaceBackdropPass(blur: 1.0, saturation: null, brightness: null, frost: null, "
                             "refraction: null, bodyShade: 0.0)"));
    EXPECT_EQ(kRefraction.copyWith({.lens = 0.1}).lens, 0.1);
    EXPECT_EQ(kRefraction.copyWith({.lens = 0.1}).strength, 0.8);
}

TEST(CoreQualityLadder, WithholdsMoreAtLowerTiers)
{
    const CoreQualityLadder& ladder = CoreQualityLadder::standard();
    EXPECT_EQ(ladder.tiers(), (QList<CoreQualityTier>{CoreQualityTier::full, CoreQualityTier::noRefraction, CoreQualityTier::solid}));
    EXPECT_TRUE(ladder.withheldAt(CoreQualityTier::full).isEmpty());
    // What a tier gives up stays given up below it, so the solid tier withholds refraction too.
    EXPECT_EQ(ladder.withheldAt(CoreQualityTier::noRefraction), QSet<CoreQualityEffect>{CoreQualityEffect::refraction});
    EXPECT_EQ(ladder.withheldAt(CoreQualityTier::solid),
              (QSet<CoreQualityEffect>{CoreQualityEffect::refraction, CoreQualityEffect::backdropPass}));
    EXPECT_EQ(ladder.toString(), QStringLiteral("CoreQualityLadder((full, noRefraction, solid))"));
    EXPECT_EQ(ladder.steps[1].toString(),
              QStringLiteral("CoreQualityStep(CoreQualityTier.noRefraction, drops: {CoreQualityEffect.refraction})"));
}

TEST(CoreQualityLadder, SettlingAtTheFullTierKeepsEverything)
{
    const CoreQualityLadder& ladder = CoreQualityLadder::standard();
    const CoreSurfaceToken glass{.type = SurfaceType::glass, .opacity = {0.5, 0.6}, .blurRadius = 4};
    // Without a tier argument the standard ladder settles as at its full tier, where nothing is
    // withheld and the token must come back unchanged.
    EXPECT_EQ(ladder.settle(glass), glass);
    EXPECT_EQ(ladder.settle(std::nullopt), std::nullopt);
    EXPECT_EQ(ladder.settleRefraction(kRefraction), kRefraction);
}

TEST(CoreQualityLadder, SettlingWhereTheBackdropPassIsWithheld)
{
    // A ladder whose first tier already gives everything up, to see the settling rules act.
    const CoreQualityLadder bare{{{CoreQualityTier::full, {CoreQualityEffect::refraction, CoreQualityEffect::backdropPass}}}};
    const CoreSurfaceToken glass{.type = SurfaceType::glass, .opacity = {0.5, 0.6}, .blurRadius = 4, .drawsOwnEdge = true};
    EXPECT_EQ(bare.settle(glass), glass.withoutTransparency());
    // This token has neither opacity nor blur, so there is no transparency to remove and it comes
    // back as it is, saturation included.
    const CoreSurfaceToken opaque{.type = SurfaceType::glass, .saturation = 1.4};
    EXPECT_EQ(bare.settle(opaque), opaque);
    EXPECT_EQ(bare.settleRefraction(kRefraction), std::nullopt);
}

TEST(CoreQualityLadder, SettlingAtAGivenTierDropsWhatThatTierGivesUp)
{
    const CoreQualityLadder& ladder = CoreQualityLadder::standard();
    const CoreSurfaceToken glass{.type = SurfaceType::glass, .opacity = {0.5, 0.6}, .blurRadius = 4};
    struct Case {
        CoreQualityTier tier;
        std::optional<CoreSurfaceToken> token;
        std::optional<CoreSurfaceRefraction> refraction;
    };
    // The middle row separates the two effects: without refraction the token still keeps its
    // transparency, and the token changes only where the backdrop pass goes as well.
    for (const Case& c : {Case{CoreQualityTier::full, glass, kRefraction},
                          Case{CoreQualityTier::noRefraction, glass, std::nullopt},
                          Case{CoreQualityTier::solid, glass.withoutTransparency(), std::nullopt}}) {
        EXPECT_EQ(ladder.settle(glass, c.tier), c.token) << enumName(c.tier).toStdString();
        EXPECT_EQ(ladder.settleRefraction(kRefraction, c.tier), c.refraction) << enumName(c.tier).toStdString();
    }
    // If both tokens were equal, the solid row above would pass even when settle() did nothing.
    EXPECT_NE(glass.withoutTransparency(), glass) << "the solid token really is another token";
    EXPECT_EQ(ladder.settle(std::nullopt, CoreQualityTier::solid), std::nullopt);
}

TEST(CoreQualityStep, EqualityIgnoresTheOrderOfDrops)
{
    const CoreQualityStep a{CoreQualityTier::solid, {CoreQualityEffect::refraction, CoreQualityEffect::backdropPass}};
    const CoreQualityStep b{CoreQualityTier::solid, {CoreQualityEffect::backdropPass, CoreQualityEffect::refraction}};
    EXPECT_EQ(a, b);
    // Equal steps must have equal hashes, or a hashed container would fail to find a step whose
    // drops were listed in another order.
    EXPECT_EQ(qHash(a), qHash(b));
    // The tier is the same on both sides, so the missing drop alone has to make them differ.
    EXPECT_NE(a, (CoreQualityStep{CoreQualityTier::solid, {CoreQualityEffect::refraction}}));
}
