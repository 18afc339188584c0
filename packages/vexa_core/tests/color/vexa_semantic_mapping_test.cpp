/*
 * Checks the Vexa schemes, whose colours are held in fixed tables for light, dark and their high
 * contrast forms. The public high contrast schemes must equal their tables, and raiseContrast must
 * carry over a customised slot when the normal and high contrast tables agree on it. Sampled rows,
 * difference counts and category lookups pin the table contents, so an edit to a table usually has
 * to be matched here.
 */
#include "vexa_core/color/vexa_semantic_mapping.h"

#include "vexa_core/color/core_category_color.h"
#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_core {

// The forwarders are protected because gtest turns each TEST_F body into a member of a subclass,
// which can then call them unqualified.
class VexaSemanticMappingTest : public ::testing::Test {
protected:
    static CoreColorScheme highContrastLightTable() { return VexaSemanticMapping::highContrastLightTable(); }
    static CoreColorScheme highContrastDarkTable() { return VexaSemanticMapping::highContrastDarkTable(); }

    // Walks slot numbers 0 to 79 and counts the positions where the two schemes disagree. Category
    // slots are checked separately through their tokens.
    static int baseSlotsThatDiffer(const CoreColorScheme& a, const CoreColorScheme& b)
    {
        int count = 0;
        for (int i = 0; i < 80; ++i)
            count += a.slot(CoreColorSlot(i)) != b.slot(CoreColorSlot(i)) ? 1 : 0;
        return count;
    }
};

namespace {

quint32 argb(const CoreColorScheme& scheme, CoreColorSlot slot) { return scheme.slot(slot)->value(); }

} // namespace

TEST_F(VexaSemanticMappingTest, RaisingTheNormalTableGivesTheHighContrastTable)
{
    // The scheme offered to callers and the written-out table must agree in every slot, so a
    // change to one without the other fails here.
    EXPECT_EQ(VexaSemanticMapping::highContrastLight(), highContrastLightTable());
    EXPECT_EQ(VexaSemanticMapping::highContrastDark(), highContrastDarkTable());
}

TEST_F(VexaSemanticMappingTest, HighContrastTablesChangeTheTranscribedNumberOfBaseSlots)
{
    // Half of the 80 light slots change under high contrast, and 51 of the dark ones. A mistyped
    // table entry that happens to equal its normal colour shows up as a lower count.
    EXPECT_EQ(baseSlotsThatDiffer(VexaSemanticMapping::light(), highContrastLightTable()), 40);
    EXPECT_EQ(baseSlotsThatDiffer(VexaSemanticMapping::dark(), highContrastDarkTable()), 51);
}

TEST_F(VexaSemanticMappingTest, TablesHoldTheirValuesInEveryColumn)
{
    using S = CoreColorSlot;
    const CoreColorScheme light = VexaSemanticMapping::light(), dark = VexaSemanticMapping::dark();
    const CoreColorScheme hcLight = highContrastLightTable(), hcDark = highContrastDarkTable();
    // One row per slot, with the columns in the order light, dark, high contrast light, high
    // contrast dark. The sample mixes slots that stay put under high contrast, such as surface,
    // with slots that move in both brightnesses, such as onSurfaceVariant.
    const struct {
        S slot;
        quint32 light, dark, hcLight, hcDark;
    } rows[] = {
        {S::surface, 0xFFFFFFFF, 0xFF161718, 0xFFFFFFFF, 0xFF161718},
        {S::onSurfaceVariant, 0xFF58595A, 0xFFB4B5B6, 0xFF404143, 0xFFE4E6E7},
        {S::primaryTextLarge, 0xFF58595A, 0xFFB4B5B6, 0xFF2A2B2C, 0xFFE4E6E7},
        {S::errorContainer, 0xFFFFF1EE, 0xFF41231F, 0xFFFFF1EE, 0xFF6B0E0F},
        {S::errorPressed, 0xFF921416, 0xFFFFBFB6, 0xFFB81C1E, 0xFFFFBFB6},
        {S::onInfoContainer, 0xFF005EB2, 0xFF3F94F5, 0xFF012144, 0xFFFFFFFF},
        {S::warningIcon, 0xFFC78500, 0xFFE9A91C, 0xFF895100, 0xFFFDC64D},
        {S::surfaceHighlight, 0xFFFFFFFF, 0xFFB4B5B6, 0xFFFFFFFF, 0xFFB4B5B6},
        {S::disabledOutline, 0xFFE4E6E7, 0xFF404143, 0xFF939596, 0xFF939596},
    };
    for (const auto& row : rows) {
        // The token name is added to the failure message, since the hex values alone would not
        // tell which row broke.
        const QString name = CoreColorTokens::of(row.slot).name();
        EXPECT_EQ(argb(light, row.slot), row.light) << name.toStdString();
        EXPECT_EQ(argb(dark, row.slot), row.dark) << name.toStdString();
        EXPECT_EQ(argb(hcLight, row.slot), row.hcLight) << name.toStdString();
        EXPECT_EQ(argb(hcDark, row.slot), row.hcDark) << name.toStdString();
    }
}

TEST_F(VexaSemanticMappingTest, LinkFollowsTheInfoBlueInBothBrightnesses)
{
    const CoreColorScheme light = VexaSemanticMapping::light(), dark = VexaSemanticMapping::dark();
    for (CoreColorSlot slot : {CoreColorSlot::link, CoreColorSlot::onInfoContainer, CoreColorSlot::syntaxFunction})
        EXPECT_EQ(argb(light, slot), 0xFF005EB2u);
    // The slots sharing the blue differ by brightness: in dark it is info that matches link, while
    // onInfoContainer has its own 0xFF3F94F5 in the table above.
    for (CoreColorSlot slot : {CoreColorSlot::link, CoreColorSlot::info, CoreColorSlot::syntaxFunction})
        EXPECT_EQ(argb(dark, slot), 0xFF77B8FFu);
}

TEST_F(VexaSemanticMappingTest, CategorySlotsComeFromTheMatchingTones)
{
    const struct {
        CoreColorScheme scheme;
        // High contrast dark is the one scheme here that puts black on category fills; the other
        // three use white.
        quint32 redOutline, onFill;
    } schemes[] = {
        {VexaSemanticMapping::light(), 0xFFFEDEDA, 0xFFFFFFFF},
        {highContrastLightTable(), 0xFFA12F2F, 0xFFFFFFFF},
        {VexaSemanticMapping::dark(), 0xFF753935, 0xFFFFFFFF},
        {highContrastDarkTable(), 0xFFD25C57, 0xFF000000},
    };
    for (const auto& s : schemes) {
        EXPECT_EQ(s.scheme.categoryRedOutline()->value(), s.redOutline);
        // Goes from category to token to slot number, so a new category is covered as soon as the
        // enum count grows.
        for (int c = 0; c < varnel::enumCount<CoreCategoryColor>(); ++c) {
            const auto onFill = tokenOf(CoreCategoryColor(c), CoreCategorySlot::onFill);
            EXPECT_EQ(s.scheme.slot(CoreColorSlot(onFill.slot()))->value(), s.onFill) << onFill.name().toStdString();
        }
    }
}

TEST_F(VexaSemanticMappingTest, RaisingKeepsCustomisedSlotsWhereTheTablesAgree)
{
    const CoreColor paper(0xFFFAF0E6);
    // Surface is white in both light tables, so raising has no change to make there and the custom
    // paper colour survives. onSurface differs between the tables and moves to black.
    const CoreColorScheme light = VexaSemanticMapping::raiseContrast(
            VexaSemanticMapping::light().copyWith({.surface = paper}), CoreBrightness::light);
    EXPECT_EQ(light.surface()->value(), paper.value());
    EXPECT_EQ(light.onSurface()->value(), 0xFF000000u);

    // The same rule in dark, where both tables hold 0xFF161718 for surface.
    const CoreColorScheme dark = VexaSemanticMapping::raiseContrast(
            VexaSemanticMapping::dark().copyWith({.surface = paper}), CoreBrightness::dark);
    EXPECT_EQ(dark.surface()->value(), paper.value());
    EXPECT_EQ(dark.onSurface()->value(), 0xFFFFFFFFu);
    // Category slots are raised as well, from 0xFF753935 to 0xFFD25C57 for the red outline.
    EXPECT_EQ(dark.categoryRedOutline()->value(), 0xFFD25C57u);
}

} // namespace varnel::vexa_core
