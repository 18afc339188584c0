/*
 * Pins down the colour value type, which holds either a literal ARGB number or a token reference
 * with an opacity factor and fallbacks. Resolving a token colour adds a value but keeps the token,
 * and a value of 0 on a token means "unresolved". The tests cover hex parsing and writing, alpha
 * changes, blending, the failures raised when an unresolved colour is read, text form and
 * equality. A last short test fixes the numbering and text of the text direction enum.
 */
#include "vexa_core/color/core_color.h"

#include "vexa_core/component/contracts/layout/core_text_direction.h"
#include "vexa_core/tests/color/color_scheme_samples.h"
#include "base/failures.h"

#include <gtest/gtest.h>
#include <type_traits>

using namespace varnel::vexa_core;
using varnel::FormatError;
using varnel::StateError;

namespace {

constexpr CoreColorToken kOnSurface{"on-surface", 8};
constexpr CoreColorToken kOutline{"outline", 68};
// Has static storage because the constexpr colour below points at it; a constant expression can't
// hold the address of a local array.
constexpr CoreColorToken kColorOutlineFallback[] = {kOutline};
constexpr CoreColor kOnSurfaceColor = CoreColor::fromToken(kOnSurface);
constexpr CoreColor kSoftOnSurface = CoreColor::fromToken(kOnSurface, 0.25, kColorOutlineFallback);

// Copies are plain byte copies, so a colour can't own its fallback list and only refers to it.
static_assert(std::is_trivially_copyable_v<CoreColor>);
static_assert(kSoftOnSurface.fallbacks().size() == 1 && !kSoftOnSurface.isResolved());
static_assert(CoreColor(0xFF102030).isResolved() && CoreColor(0xFF102030).isLiteral());

using varnel::vexa_core::color_samples::failureText;

} // namespace

TEST(CoreColor, FromHexAcceptsShortLongAndRepeatedHashes)
{
    // Every hash is removed first, even one between digits. Three digits are then doubled, so abc
    // becomes AABBCC, and six digits get alpha FF. With eight digits the first pair is the alpha.
    const struct {
        const char* text;
        quint32 value;
    } cases[] = {{"#abc", 0xFFAABBCC}, {"abc", 0xFFAABBCC},     {"##abc", 0xFFAABBCC},
                 {"#80336699", 0x80336699}, {"336699", 0xFF336699}, {"a#B#c", 0xFFAABBCC}};
    for (const auto& c : cases)
        EXPECT_EQ(CoreColor::fromHex(QString::fromLatin1(c.text)).value(), c.value) << c.text;
}

TEST(CoreColor, FromHexRejectsWrongLengthsAndNonHexDigits)
{
    for (const char* text : {"#12345", "#1234", "#1234567", ""}) {
        // The message quotes the text without its hashes and puts one back in front, so empty
        // input is reported as a lone hash.
        const QString digits = QString::fromLatin1(text).remove(QLatin1Char('#'));
        EXPECT_EQ(failureText([&] { CoreColor::fromHex(QString::fromLatin1(text)); }),
                  QStringLiteral("FormatException: Invalid hex color format: #") + digits)
                << text;
    }
    // These have a valid length of six or eight characters once the hash is gone, so only the
    // digit check can reject them. The signed ones would slip through a number parser that accepts
    // a leading sign.
    for (const char* text : {"#GGGGGG", "#-1234567", "#+1234567", "#12 345"})
        EXPECT_THROW(CoreColor::fromHex(QString::fromLatin1(text)), FormatError) << text;
}

TEST(CoreColor, ToHexWritesSixDigitsOnlyWhenOpaque)
{
    EXPECT_EQ(CoreColor(0xFFE9A91C).toHex(), QStringLiteral("#E9A91C"));
    EXPECT_EQ(CoreColor(0xFF000000).toHex(), QStringLiteral("#000000"));
    // Leading zeros must stay, since the number of digits tells a reader whether an alpha byte is
    // present.
    EXPECT_EQ(CoreColor(0x0000000F).toHex(), QStringLiteral("#0000000F"));
    EXPECT_EQ(CoreColor(0x00FFFFFF).toHex(), QStringLiteral("#00FFFFFF"));
}

TEST(CoreColor, ScaleAlphaRoundsHalfUpOnLiteralsAndScalesOpacityOnTokens)
{
    // 255 × 0.5 is 127.5, which rounds up to 128, or 0x80. In the next case 192 × 2 is 384, which
    // is capped at 255.
    EXPECT_EQ(CoreColor(0xFF336699).scaleAlpha(0.5), CoreColor(0x80336699));
    EXPECT_EQ(CoreColor(0xC0336699).scaleAlpha(2.0), CoreColor(0xFF336699));

    const CoreColor strong = CoreColor::fromToken(kOnSurface, 0.4).scaleAlpha(3.0);
    EXPECT_EQ(strong.opacity(), 1.0);

    const CoreColor resolved = kSoftOnSurface.resolvedTo(0xFF101010);
    ASSERT_TRUE(resolved.isResolved());
    // Scaling a token colour changes its opacity, 0.25 × 0.5 = 0.125, and drops the resolved
    // value. The result must be resolved again before its channels are read.
    const CoreColor halved = resolved.scaleAlpha(0.5);
    EXPECT_FALSE(halved.isResolved());
    EXPECT_EQ(halved.value(), 0u);
    EXPECT_EQ(halved.opacity(), 0.125);
    EXPECT_EQ(halved.fallbacks().size(), 1u);
}

TEST(CoreColor, WithOpacityReplacesAlphaOrOpacity)
{
    EXPECT_EQ(CoreColor(0xFF336699).withOpacity(0), CoreColor(0x00336699));
    EXPECT_EQ(CoreColor(0xFF336699).withOpacity(0.5), CoreColor(0x80336699));
    // The old alpha 0x10 plays no part, as the opacity replaces it; 7 is capped at 1 and gives FF.
    EXPECT_EQ(CoreColor(0x10336699).withOpacity(7), CoreColor(0xFF336699));
    const CoreColor cleared = CoreColor::fromToken(kOnSurface, 0.3).resolvedTo(0xFF000001).withOpacity(0);
    EXPECT_EQ(cleared.opacity(), 0.0);
    EXPECT_FALSE(cleared.isResolved());
}

TEST(CoreColor, LerpInterpolatesChannelsAndRoundsHalvesUp)
{
    EXPECT_EQ(CoreColor::lerp(CoreColor(0xFF000000), CoreColor(0xFFFFFFFF), 0.5), CoreColor(0xFF808080));
    // 10 → 20 at a quarter is 12.5, a half that goes up to 13.
    EXPECT_EQ(CoreColor::lerp(CoreColor(0xFF0A0A0A), CoreColor(0xFF141414), 0.25), CoreColor(0xFF0D0D0D));
    // A position outside 0 to 1 extrapolates and each channel is then clamped: 0 + 2 × 255 is 510,
    // cut to 255. At -1 in the next case, 128 - 127 gives 1.
    EXPECT_EQ(CoreColor::lerp(CoreColor(0x00000000), CoreColor(0xFFFFFFFF), 2.0), CoreColor(0xFFFFFFFF));
    EXPECT_EQ(CoreColor::lerp(CoreColor(0xFF808080), CoreColor(0xFFFFFFFF), -1.0), CoreColor(0xFF010101));
    // A resolved token colour lerps by its value and gives a literal.
    const CoreColor lerped = CoreColor::lerp(kOnSurfaceColor.resolvedTo(0xFF000000), CoreColor(0xFF000000), 0.3);
    EXPECT_TRUE(lerped.isLiteral());
}

TEST(CoreColor, ReadingAnUnresolvedTokenColourNamesTheOperationAndToken)
{
    const QString tail = QStringLiteral(" called on unresolved token \"on-surface\". Resolve the token through "
                                        "CoreColorScheme.resolve(color) or pass the colour through a * component "
                                        "before reading ARGB.");
    EXPECT_EQ(failureText([] { kOnSurfaceColor.red(); }), QStringLiteral("Bad state: CoreColor.red") + tail);
    EXPECT_EQ(failureText([] { kOnSurfaceColor.alpha(); }), QStringLiteral("Bad state: CoreColor.alpha") + tail);
    EXPECT_EQ(failureText([] { kOnSurfaceColor.toHex(); }), QStringLiteral("Bad state: CoreColor.toHex") + tail);
    // Blending has two inputs, so the operation name also says which argument was unresolved.
    EXPECT_EQ(failureText([] { CoreColor::lerp(CoreColor(0xFF000000), kOnSurfaceColor, 0.5); }),
              QStringLiteral("Bad state: CoreColor.lerp.b") + tail);
    EXPECT_THROW(CoreColor::lerp(kOnSurfaceColor, CoreColor(0xFF000000), 0.5), StateError);
    // Transparent black from the scheme still reads as unresolved.
    EXPECT_THROW(kOnSurfaceColor.resolvedTo(0).green(), StateError);
    // Only a value of 0 as a whole counts as unresolved. Black with alpha 1 is not 0, so its blue
    // channel reads normally as 0.
    EXPECT_EQ(kOnSurfaceColor.resolvedTo(0x01000000).blue(), 0);
}

TEST(CoreColor, TextFormPrintsHexOrTokenWithPercent)
{
    EXPECT_EQ(CoreColor(0xFF102030).toString(), QStringLiteral("#102030"));
    EXPECT_EQ(kOnSurfaceColor.toString(), QStringLiteral("on-surface"));
    EXPECT_EQ(CoreColor::fromToken(kOnSurface, 0.08).toString(), QStringLiteral("on-surface/8"));
    // 0.005 is half a percent and rounds up to 1. A NaN opacity, tested next, has no percentage to
    // print and leaves just the name.
    EXPECT_EQ(CoreColor::fromToken(kOnSurface, 0.005).toString(), QStringLiteral("on-surface/1"));
    EXPECT_EQ(CoreColor::fromToken(kOnSurface, std::nan("")).toString(), QStringLiteral("on-surface"));
    EXPECT_EQ(kSoftOnSurface.resolvedTo(0xFF000000).toString(), QStringLiteral("on-surface/25"));
}

TEST(CoreColor, EqualityIgnoresFallbacksButNotOpacityOrToken)
{
    const CoreColor plain = CoreColor::fromToken(kOnSurface, 0.25);
    EXPECT_EQ(plain, kSoftOnSurface);
    EXPECT_EQ(qHash(plain), qHash(kSoftOnSurface));
    EXPECT_NE(plain, CoreColor::fromToken(kOnSurface, 0.3));
    EXPECT_NE(plain, CoreColor::fromToken(kOutline, 0.25));
    // The resolved value takes part in equality, so a token colour differs from its own resolved
    // form.
    EXPECT_NE(plain, plain.resolvedTo(0xFF000000));
    EXPECT_NE(CoreColor(0), kOnSurfaceColor.resolvedTo(0));
    const CoreColor nan = CoreColor::fromToken(kOnSurface, std::nan(""));
    // Opacity compares as a floating-point number, so a colour with NaN opacity is not even equal
    // to itself.
    EXPECT_NE(nan, nan);
    // A token is identified by its name, whatever slot a caller gave it.
    EXPECT_EQ(CoreColorToken("on-surface", 3), kOnSurface);
    EXPECT_EQ(qHash(CoreColorToken("on-surface", 3)), qHash(kOnSurface));
    EXPECT_EQ(kOnSurface.toString(), QStringLiteral("CoreColorToken(on-surface)"));
}

TEST(CoreTextDirection, KeepsItsOrderAndPrintsTypeDotValue)
{
    EXPECT_EQ(int(CoreTextDirection::ltr), 0);
    EXPECT_EQ(int(CoreTextDirection::rtl), 1);
    EXPECT_EQ(toString(CoreTextDirection::rtl), QStringLiteral("CoreTextDirection.rtl"));
}
