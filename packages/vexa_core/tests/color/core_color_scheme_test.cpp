/*
 * Checks a colour scheme as a table of optional slots. The tests start from a sample scheme with
 * the required slots filled, override a few slots, and follow the colours through tagging,
 * copying, equality, token resolution, the hex map and interpolation. A slot colour is either a
 * literal or a token reference, and a token reference has no readable ARGB until it is resolved
 * against a scheme. That split drives most of the edge cases: the map and the blend of two set
 * slots need readable values, while copying and one-sided blending pass references through
 * untouched.
 */
#include "vexa_core/color/core_color_scheme.h"

#include "base/failures.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/color/resolved_color_scheme.h"
#include "vexa_core/color/vexa_semantic_mapping.h"

#include "vexa_core/tests/color/color_scheme_samples.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::vexa_core::color_samples::failureText;
using varnel::vexa_core::color_samples::requiredOnly;
using varnel::InvalidArgumentError;
using varnel::StateError;

namespace {

// Order matters: resolution takes the first of these tokens whose slot has a value. Copies of a
// colour share one pointer to the array, so it must outlive them, which namespace scope
// guarantees.
constexpr CoreColorToken kSubtleFallbacks[] = {CoreColorTokens::onSurfaceVariant, CoreColorTokens::onSurface};
constexpr CoreColorToken kOutlineFallback[] = {CoreColorTokens::outline};

// Keeps the map's own order, so a comparison with a list checks the order of the keys as well as
// their presence.
QStringList keys(const CoreColorMap& map)
{
    QStringList out;
    for (const auto& [key, value] : map)
        out << key;
    return out;
}

// A linear search that returns a marker text for a missing key, so that absence can be compared
// like a value and shows up readably in a failed expectation.
QString valueOf(const CoreColorMap& map, const QString& key)
{
    for (const auto& [k, value] : map) {
        if (k == key)
            return value;
    }
    return QStringLiteral("<absent>");
}

} // namespace

// Construction, copying, equality and text form.

TEST(CoreColorScheme, TagsLiteralsWithTheirSlotTokenAndKeepsTokenColours)
{
    // A surface token goes into the onPrimary slot on purpose: a colour that already has a token
    // must keep it, and only a bare literal such as primary gets the token of its slot.
    const CoreColor foreign = CoreColor::fromToken(CoreColorTokens::surface, 0.4, kOutlineFallback).resolvedTo(0xFF0A0B0C);
    const CoreColorScheme scheme = requiredOnly({.onPrimary = foreign});

    const CoreColor& primary = *scheme.primary();
    EXPECT_EQ(primary.token(), CoreColorTokens::primary);
    EXPECT_EQ(primary.value(), 0xFF000001u);
    EXPECT_EQ(primary.opacity(), 1.0);
    EXPECT_TRUE(primary.fallbacks().empty());

    const CoreColor& onPrimary = *scheme.onPrimary();
    EXPECT_EQ(onPrimary.token(), CoreColorTokens::surface);
    EXPECT_EQ(onPrimary.opacity(), 0.4);
    // Compares addresses, not contents: the scheme must carry the same fallback array along
    // instead of building another.
    EXPECT_EQ(onPrimary.fallbacks().data(), foreign.fallbacks().data());

    // Walks the enum by number, which relies on its values running without gaps up to the slot
    // count.
    for (int i = int(CoreColorSlot::syntaxKeyword); i < kCoreColorSlotCount; ++i)
        EXPECT_FALSE(scheme.slot(CoreColorSlot(i))) << i;
    EXPECT_FALSE(scheme.surface());
}

TEST(CoreColorScheme, TextFormShowsTokenNamesOfFiveSlots)
{
    const CoreColorScheme scheme = requiredOnly({.surface = CoreColor(0xFFFFFFFF), .onSurface = CoreColor(0xFF000000)});
    EXPECT_EQ(scheme.toString(), QStringLiteral("CoreColorScheme(primary: primary, secondary: secondary, surface: "
                                                "surface, onSurface: on-surface, error: error)"));
    // Opacity 0.08 prints as the percentage 8 after the slash, and the empty surface slot prints
    // as null.
    const CoreColorScheme soft = requiredOnly({.onSurface = CoreColor::fromToken(CoreColorTokens::onSurface, 0.08)});
    EXPECT_EQ(soft.toString(), QStringLiteral("CoreColorScheme(primary: primary, secondary: secondary, surface: null, "
                                              "onSurface: on-surface/8, error: error)"));
}

TEST(CoreColorScheme, MissingRequiredSlotIsRejected)
{
    CoreColorScheme::Slots values = requiredOnly().slotColors();
    // The slot array is indexed by the enum value. Only this local copy loses its warning colour,
    // so warning is the one required slot left empty.
    values[int(CoreColorSlot::warning)].reset();
    try {
        CoreColorScheme::fromSlots(values);
        // FAIL leaves the test at once. Without it, a fromSlots call that accepted the gap would
        // skip the catch block and the test would pass.
        FAIL() << "no failure";
    } catch (const InvalidArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("warning"));
    }
}

TEST(CoreColorScheme, CopyWithReplacesOnlyGivenSlotsAndIsAlwaysPlain)
{
    const CoreColorScheme scheme = requiredOnly({.outline = CoreColor(0xFF111111)});
    // An empty optional means "keep the old colour", not "clear the slot": outline stays
    // 0xFF111111 although it is named here. A slot therefore can't be emptied through copyWith.
    const CoreColorScheme copy = scheme.copyWith({.outline = std::nullopt, .scrim = CoreColor(0xFF222222)});
    EXPECT_EQ(copy.outline(), scheme.outline());
    EXPECT_EQ(copy.scrim()->token(), CoreColorTokens::scrim);

    const ResolvedColorScheme resolved = scheme.resolved(CoreBrightness::light);
    const CoreColorScheme plain = resolved.copyWith({});
    // Checked at compile time: copying a resolved scheme gives the plain type, since a replacement
    // colour could be an unresolved token.
    static_assert(std::is_same_v<decltype(resolved.copyWith({})), CoreColorScheme>);
    EXPECT_EQ(plain, resolved);
}

TEST(CoreColorScheme, EqualityIgnoresFallbacksAndTheResolvedKind)
{
    // The two outlines differ only in their fallback list, so equality and hash must agree; a
    // change of opacity by 0.01 is enough to break equality.
    const CoreColorScheme a = requiredOnly({.outline = CoreColor::fromToken(CoreColorTokens::onSurface, 0.25)});
    const CoreColorScheme b =
            requiredOnly({.outline = CoreColor::fromToken(CoreColorTokens::onSurface, 0.25, kOutlineFallback)});
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, requiredOnly({.outline = CoreColor::fromToken(CoreColorTokens::onSurface, 0.26)}));
    EXPECT_NE(a, requiredOnly());

    const ResolvedColorScheme resolved = a.resolved(CoreBrightness::dark);
    const CoreColorScheme plain = resolved.copyWith({});
    EXPECT_EQ(plain, resolved);
    // The cast hashes the resolved scheme as its base type, so equal schemes are held to the same
    // hash whichever kind they are.
    EXPECT_EQ(qHash(plain), qHash(static_cast<const CoreColorScheme&>(resolved)));
}

// Resolving colours.

TEST(CoreColorScheme, ResolveLeavesLiteralAndResolvedColoursAlone)
{
    const CoreColorScheme scheme = requiredOnly({.outline = CoreColor(0xFF999999)});
    EXPECT_EQ(scheme.resolve(CoreColor(0xFF123456)), CoreColor(0xFF123456));
    // The outline slot holds 0xFF999999, so a second lookup would show: the colour must keep the
    // 0xFF111111 it was resolved to earlier.
    const CoreColor already = CoreColor::fromToken(CoreColorTokens::outline).resolvedTo(0xFF111111);
    EXPECT_EQ(scheme.resolve(already).value(), 0xFF111111u);
}

TEST(CoreColorScheme, ResolveFallsBackInOrderAndKeepsTokenOpacityAndFallbacks)
{
    // The onSurfaceSubtle slot stays empty in the scheme below, so the lookup moves on to
    // onSurfaceVariant and stops there with 0xFF404040. The 0xFF202020 of onSurface is never
    // reached.
    const CoreColor subtle = CoreColor::fromToken(CoreColorTokens::onSurfaceSubtle, 0.38, kSubtleFallbacks);
    const CoreColorScheme scheme =
            requiredOnly({.onSurface = CoreColor(0xFF202020), .onSurfaceVariant = CoreColor(0xFF404040)});

    const CoreColor resolved = scheme.resolve(subtle);
    EXPECT_EQ(resolved.value(), 0xFF404040u);
    EXPECT_EQ(resolved.token(), CoreColorTokens::onSurfaceSubtle);
    EXPECT_EQ(resolved.opacity(), 0.38);
    ASSERT_EQ(resolved.fallbacks().size(), 2u);
    EXPECT_EQ(resolved.fallbacks()[0], CoreColorTokens::onSurfaceVariant);
    EXPECT_EQ(resolved.fallbacks()[1], CoreColorTokens::onSurface);

    // With neither the token's slot nor a fallback slot filled, resolve hands the colour back
    // unchanged instead of failing. The caller has to test isResolved before reading channels.
    const CoreColor unresolved = requiredOnly().resolve(subtle);
    EXPECT_FALSE(unresolved.isResolved());
    EXPECT_EQ(unresolved, subtle);
}

TEST(CoreColorScheme, ResolveTakesOnlyTheSlotValue)
{
    // The slot's own opacity of 0.5 must not leak into the result: the request keeps its factor of
    // 1.0 and takes only the value 0xFF445566.
    const CoreColor halfSlot = CoreColor::fromToken(CoreColorTokens::outline, 0.5).resolvedTo(0xFF445566);
    const CoreColorScheme scheme = requiredOnly({.outline = halfSlot});
    const CoreColor resolved = scheme.resolve(CoreColor::fromToken(CoreColorTokens::outline));
    EXPECT_EQ(resolved.value(), 0xFF445566u);
    EXPECT_EQ(resolved.opacity(), 1.0);

    // A slot holding an unresolved token colour gives value 0: resolution does not chain.
    const CoreColorScheme chained = requiredOnly({.outline = CoreColor::fromToken(CoreColorTokens::primary)});
    // Primary has a colour in this scheme, yet the lookup stops at the outline slot and does not
    // follow the token stored there.
    EXPECT_FALSE(chained.resolve(CoreColor::fromToken(CoreColorTokens::outline)).isResolved());
}

// Literal transparent black in a slot.

TEST(CoreColorScheme, TransparentBlackSlotStaysAnUntaggedLiteral)
{
    // A token colour with value 0 counts as unresolved, so tagging this literal with its slot
    // token would make it unreadable. Leaving it untagged keeps "clear" distinct from "not
    // resolved yet".
    const CoreColor clear(0x00000000);
    const CoreColorScheme scheme = requiredOnly({.surface = clear});
    ASSERT_TRUE(scheme.surface());
    EXPECT_TRUE(scheme.surface()->isLiteral());
    EXPECT_EQ(scheme.toString(), QStringLiteral("CoreColorScheme(primary: primary, secondary: secondary, surface: "
                                                "#00000000, onSurface: null, error: error)"));
    EXPECT_NE(scheme, requiredOnly({.surface = CoreColor::fromToken(CoreColorTokens::surface)}));

    // Serialises, and reads back through the hex form to an equal scheme.
    const CoreColorMap map = scheme.toMap();
    EXPECT_EQ(valueOf(map, QStringLiteral("surface")), QStringLiteral("#00000000"));
    // Eight digits carry the alpha byte, so the text gives back the value 0 as a literal and no
    // token is needed to restore it.
    const CoreColorScheme reread = requiredOnly({.surface = CoreColor::fromHex(valueOf(map, QStringLiteral("surface")))});
    EXPECT_EQ(reread, scheme);
    EXPECT_EQ(reread.toMap(), map);

    // Stays literal through copying, interpolation and completion.
    EXPECT_TRUE(scheme.copyWith({.outline = CoreColor(0xFF000000)}).surface()->isLiteral());
    // Blended slots normally come out tagged with their slot token. Here the blend is again 0, so
    // it has to stay a literal; in the next case only one side has a surface, and that one is
    // taken over.
    EXPECT_TRUE(CoreColorScheme::lerp(scheme, scheme, 0.5).surface()->isLiteral());
    EXPECT_TRUE(CoreColorScheme::lerp(scheme, requiredOnly(), 0.5).surface()->isLiteral());
    const ResolvedColorScheme resolved = scheme.resolved(CoreBrightness::light);
    EXPECT_EQ(resolved.surface(), clear);
    EXPECT_EQ(resolved.toMap().size(), 115);

    // A token read against it still has nothing to show.
    EXPECT_FALSE(scheme.resolve(CoreColor::fromToken(CoreColorTokens::surface)).isResolved());
}

// The colour map.

TEST(CoreColorScheme, MapOfRequiredOnlySchemeHasTheSixKeysInOrder)
{
    EXPECT_EQ(keys(requiredOnly().toMap()),
              QStringList({"primary", "secondary", "error", "success", "warning", "info"}));
}

// Alpha decides the form: FF is dropped, and other alpha values are written first, with leading
// zeros kept. The opacity factor of a token colour is not folded in, so 0xFF1A2B3C at 0.5 still
// gives #1A2B3C.
TEST(CoreColorScheme, MapWritesHexOfTheValueOnly)
{
    const struct {
        CoreColor color;
        const char* hex;
    } cases[] = {
        {CoreColor(0xFF1A2B3C), "#1A2B3C"},
        {CoreColor(0x801A2B3C), "#801A2B3C"},
        {CoreColor(0x00000A0B), "#00000A0B"},
        {CoreColor::fromToken(CoreColorTokens::outline, 0.5).resolvedTo(0xFF1A2B3C), "#1A2B3C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(requiredOnly({.outline = c.color}).toMap(), QStringLiteral("outline")),
                  QString::fromLatin1(c.hex));
}

TEST(CoreColorScheme, MapTakesSlotsAsStored)
{
    const CoreColorMap map = requiredOnly({.surface = CoreColor(0xFFEEEEEE), .primaryFixed = CoreColor(0xFF101010)}).toMap();
    EXPECT_EQ(valueOf(map, QStringLiteral("surface")), QStringLiteral("#EEEEEE"));
    // Reading the highlight token would derive a colour from the surface, but the map writes
    // stored slots only. The primary-fixed key is absent for another reason: its slot is set, but
    // the map leaves it out.
    EXPECT_EQ(valueOf(map, QStringLiteral("surface-highlight")), QStringLiteral("<absent>"));
    EXPECT_EQ(valueOf(map, QStringLiteral("primary-fixed")), QStringLiteral("<absent>"));
}

TEST(CoreColorScheme, MapOfTheResolvedDefaultHasEveryKeyCategoriesLast)
{
    const CoreColorMap map = VexaSemanticMapping::light().resolved(CoreBrightness::light).toMap();
    // The slot list has 129 entries, so 14 of them have no key even in a full scheme. The
    // assertion also stops the test before the fixed positions below could run past the end.
    ASSERT_EQ(map.size(), 115);
    const QStringList order = keys(map);
    EXPECT_EQ(order.mid(0, 5), QStringList({"primary", "on-primary", "primary-container", "on-primary-container",
                                            "secondary"}));
    EXPECT_EQ(order.at(39), QStringLiteral("surface"));
    EXPECT_EQ(order.at(69), QStringLiteral("syntax-string"));
    // The 70 keys at positions 0 to 69 come before the categories. Red starts at 70 and orange at
    // 75, so each key added earlier shifts these positions.
    EXPECT_EQ(order.at(70), QStringLiteral("category-red"));
    EXPECT_EQ(order.at(75), QStringLiteral("category-orange"));
    EXPECT_EQ(order.last(), QStringLiteral("category-gray-outline"));
    for (const char* never : {"primary-fixed", "on-tertiary-fixed-variant", "primary-text", "primary-text-large"})
        EXPECT_FALSE(order.contains(QLatin1String(never))) << never;
    EXPECT_EQ(valueOf(map, QStringLiteral("link")), QStringLiteral("#005EB2"));
}

TEST(CoreColorScheme, MapRefusesAnUnresolvedSlot)
{
    const CoreColorScheme scheme = requiredOnly({.outline = CoreColor::fromToken(CoreColorTokens::primary)});
    // The failure comes from writing the hex text, so it names the token stored in the slot,
    // primary, and not the slot outline that holds it.
    EXPECT_TRUE(failureText([&] { scheme.toMap(); })
                        .startsWith(QStringLiteral("Bad state: CoreColor.toHex called on unresolved token \"primary\"")));
}

// Interpolation.

TEST(CoreColorScheme, LerpAtZeroGivesTheFirstSchemesValuesAsSlotTokens)
{
    const ResolvedColorScheme a = VexaSemanticMapping::light().resolved(CoreBrightness::light);
    const ResolvedColorScheme b = VexaSemanticMapping::dark().resolved(CoreBrightness::dark);
    // Even at 0 the result is not a copy of the first scheme: values match, but each slot gets its
    // own token and opacity 1.0, whatever the source colour carried. Both inputs are resolved, so
    // no slot is empty when it is dereferenced.
    const CoreColorScheme mixed = CoreColorScheme::lerp(a, b, 0);
    for (int i = 0; i < kCoreColorSlotCount; ++i) {
        const CoreColor& color = *mixed.slot(CoreColorSlot(i));
        EXPECT_EQ(color.value(), a.slot(CoreColorSlot(i)).value()) << i;
        EXPECT_EQ(color.opacity(), 1.0);
        EXPECT_EQ(color.token(), CoreColorTokens::all()[i]);
    }
    EXPECT_EQ(CoreColorScheme::lerp(a, b, 0.5).surface()->value(), CoreColor::lerp(a.surface(), b.surface(), 0.5).value());
}

TEST(CoreColorScheme, LerpTakesOneSidedSlotsUnchanged)
{
    // An unresolved token is allowed here because a slot set on one side is passed on without
    // reading its channels. That holds at both ends of the range, so the colour does not vanish at
    // the end where its scheme has no weight.
    const CoreColor tertiary = CoreColor::fromToken(CoreColorTokens::primary, 0.3);
    const CoreColorScheme withTertiary = requiredOnly({.tertiary = tertiary});
    for (double t : {0.0, 0.5, 1.0}) {
        EXPECT_EQ(CoreColorScheme::lerp(withTertiary, requiredOnly(), t).tertiary(), tertiary);
        EXPECT_EQ(CoreColorScheme::lerp(requiredOnly(), withTertiary, t).tertiary(), tertiary);
    }
    EXPECT_FALSE(CoreColorScheme::lerp(requiredOnly(), requiredOnly(), 0.5).tertiary());
}

TEST(CoreColorScheme, LerpRefusesUnresolvedSlotsSetOnBothSides)
{
    // Here both sides fill the slot, so its channels must be read and the unresolved token fails.
    // Swapping the arguments shows that the message names the side at fault, a or b.
    const CoreColorScheme a = requiredOnly({.outline = CoreColor(0xFF000000)});
    const CoreColorScheme b = requiredOnly({.outline = CoreColor::fromToken(CoreColorTokens::primary)});
    EXPECT_TRUE(failureText([&] { CoreColorScheme::lerp(a, b, 0.5); })
                        .startsWith(QStringLiteral("Bad state: CoreColor.lerp.b called on unresolved token")));
    EXPECT_TRUE(failureText([&] { CoreColorScheme::lerp(b, a, 0.5); })
                        .startsWith(QStringLiteral("Bad state: CoreColor.lerp.a called on unresolved token")));
}
