/*
 * Covers the data and styles of the command palette: which entries a typed query finds, when
 * groups are equal, how nested styles merge, and how the enums read as text. Matching trims the
 * query, lower-cases both sides and looks for it as one run of characters in the label. Items and
 * groups are plain values compared field by field, with the order of entries counting. The style
 * tests hand pairs of differing records to a shared helper for value semantics.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/command/core_command_group.h"
#include "vexa_core/component/contracts/command/core_command_presentation.h"
#include "vexa_core/component/contracts/command/core_command_search_style.h"
#include "vexa_core/component/contracts/command/core_command_size.h"
#include "vexa_core/component/contracts/command/core_command_style.h"
#include "vexa_core/component/contracts/command/core_command_variant.h"
#include "vexa_core/tests/component/style_record_checks.h"

#include <gtest/gtest.h>

#include <limits>

using namespace varnel::vexa_core;
using varnel::vexa_core::style_checks::expectValueSemantics;
using Item = CoreCommandItem<QString>;
using Group = CoreCommandGroup<QString>;

TEST(CoreCommandItem, MatchesTheTrimmedQueryInTheLabelIgnoringCase)
{
    const Item item{.value = "open-settings", .label = "xaBy 설정 열기"};
    struct Row {
        const char* query;
        bool matches;
    };
    // A blank query matches everything. Only the ends are trimmed, so the doubled space inside the
    // Korean text finds nothing, and neither does a query that drops the label's space. The words
    // open and settings occur only in the value, which is not searched.
    const Row rows[] = {
            {"  Ab ", true},     {"", true},          {"   \t", true},     {"AB", true},
            {"설정 열기", true}, {"설정  열기", false}, {"ab y", false},    {"settings", false},
            {"open", false},     {"xaby 설", true},    {"Xaby설정", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(item.matchesQuery(QString::fromUtf8(row.query)), row.matches) << '"' << row.query << '"';
}

TEST(CoreCommandItem, LowerCasingIsUnicodeWide)
{
    // Lower-casing limited to ASCII would leave Ä, Ü and the Greek capitals unchanged, and these
    // queries would miss.
    EXPECT_TRUE((Item{.value = "x", .label = "ÄRGER Über"}.matchesQuery("ärger über")));
    EXPECT_TRUE((Item{.value = "x", .label = "ΣΟΦΙΑ"}.matchesQuery("σοφ")));
}

TEST(CoreCommandGroup, EqualWhenTitlesAndEntriesMatchPairwise)
{
    const Group group{.title = "파일", .items = {Item{"a", "열기"}, Item{"b", "저장"}}};
    EXPECT_EQ(group, (Group{.title = "파일", .items = {Item{"a", "열기"}, Item{"b", "저장"}}}));
    // Equal groups must hash alike, or a hash container could fail to find a group that is in it.
    EXPECT_EQ(qHash(group), qHash(Group{.title = "파일", .items = {Item{"a", "열기"}, Item{"b", "저장"}}}));
    EXPECT_NE(group, (Group{.title = "파일", .items = {Item{"b", "저장"}, Item{"a", "열기"}}}));
    EXPECT_NE(group, (Group{.title = "파일", .items = {Item{"a", "열기"}}}));
    EXPECT_NE(group, (Group{.title = "편집", .items = group.items}));
    // The value takes part in equality even though the search ignores it.
    EXPECT_NE((Item{"a", "열기"}), (Item{"a2", "열기"}));
}

TEST(CoreCommandStyle, ShadowLayersAndNestedRecords)
{
    const CoreShadowLayer soft{.blurRadius = 24, .inset = false, .offsetX = 0, .offsetY = 8, .opacity = 0.16, .spreadRadius = 0};
    CoreShadowLayer softer = soft;
    // The copy differs only in one number inside the shadow list, so comparing the palettes has to
    // look into the layers.
    softer.opacity = 0.12;
    const CoreCommandStyle palette{.boxShadow = CoreShadowLayers{soft},
                                   .maxWidth = std::numeric_limits<double>::infinity(),
                                   .inputIconStyle = CoreIconStyle{.size = 16}};
    expectValueSemantics("CoreCommandStyle", palette, palette.copyWith({.boxShadow = CoreShadowLayers{softer}}));

    const CoreColor subtle = CoreColor::fromToken(CoreColorTokens::onSurfaceSubtle);
    const CoreCommandStyle merged = palette.merge(CoreCommandStyle{.inputIconStyle = CoreIconStyle{.color = subtle}});
    // The overlay sets just a colour: size 16 stays from the base, and so do the shadows it leaves
    // unset.
    EXPECT_EQ(merged.inputIconStyle, (CoreIconStyle{.size = 16, .color = subtle}));
    EXPECT_EQ(merged.boxShadow, CoreShadowLayers{soft});

    const CoreCommandSearchStyle trigger{.height = 32, .gapStyle = CoreGapStyle{.size = 8}};
    EXPECT_EQ(trigger.merge(CoreCommandSearchStyle{.gapStyle = CoreGapStyle{.crossSize = 2}}).gapStyle,
              (CoreGapStyle{.size = 8, .crossSize = 2}));
    expectValueSemantics("CoreCommandSearchStyle", trigger, trigger.copyWith({.height = 36}));
}

TEST(CoreCommandEnums, PrintTheirTypeAndValue)
{
    // The enumerator needs its trailing underscore because inline is a C++ keyword; the printed
    // and parsed text goes without it.
    EXPECT_EQ(toString(CoreCommandPresentation::inline_), "CoreCommandPresentation.inline");
    EXPECT_EQ(varnel::parseEnum<CoreCommandPresentation>(u"inline"), CoreCommandPresentation::inline_);
    EXPECT_EQ(int(CoreCommandPresentation::fullscreen), 2);
    EXPECT_EQ(toString(CoreCommandSize::md), "CoreCommandSize.md");
    EXPECT_EQ(toString(CoreCommandVariant::standard), "CoreCommandVariant.standard");
}
