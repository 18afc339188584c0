/*
 * Tests the shared machinery behind the style records: merging, chain resolving, equality, copying
 * and printing. A merge lets fields set in the argument win and keeps the rest, and
 * resolveStyleChain applies that to a list of optional records, later ones winning. Two small
 * records are defined through the same field-list macros as real ones, to try a custom merge and
 * an empty field list. The rest uses the button and gap styles, where a nested record merges but a
 * shadow list is replaced whole.
 */
#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/gradient/core_gradient.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/component/core_style_impl.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace varnel::vexa_core;

namespace {

// Three layers with different values, so a replaced, joined or reordered list can be told apart by
// its elements.
const CoreShadowLayer layerX{.blurRadius = 4, .inset = false, .offsetX = 0, .offsetY = 2, .opacity = 0.1, .spreadRadius = 0};
const CoreShadowLayer layerY{.blurRadius = 8, .inset = true, .offsetX = 1, .offsetY = 1, .opacity = 0.2, .spreadRadius = 1};
const CoreShadowLayer layerZ{.blurRadius = 2, .inset = false, .offsetX = 0, .offsetY = 0, .opacity = 1, .spreadRadius = 0};

} // namespace

// Test-only records, outside the anonymous namespace so their unused generated members raise no warnings.
namespace style_test {

// A record with its own merge rule: a set `clearGradient` in the other record drops the gradient.
#define TEST_FILL_STYLE_FIELDS(X)                                                                        \
    X(gradient, CoreGradient, replace)                                                                   \
    X(clearGradient, bool, replace)                                                                      \
    X(width, double, replace)

struct TestFillStyle {
    VARNEL_STYLE_RECORD(TestFillStyle, TEST_FILL_STYLE_FIELDS)
};

// Generates the definitions except merge, which has to be written by hand below; mergeFields stays
// available as the ordinary field-by-field step.
VARNEL_STYLE_DEFINE_EXCEPT_MERGE(TestFillStyle, TEST_FILL_STYLE_FIELDS)

TestFillStyle TestFillStyle::merge(const TestFillStyle& other) const
{
    TestFillStyle result = mergeFields(other);
    // Runs after the field merge, so the flag beats a gradient set in the same record. Unset and
    // false both keep the gradient. Only the argument's flag is read, so a gradient merged in
    // later is kept even though this result still carries clearGradient.
    if (other.clearGradient.value_or(false))
        result.gradient.reset();
    return result;
}

// An empty list that ignores X, so the record macros expand with no fields.
#define TEST_EMPTY_STYLE_FIELDS(X)

struct TestEmptyStyle {
    VARNEL_STYLE_RECORD(TestEmptyStyle, TEST_EMPTY_STYLE_FIELDS)
};

VARNEL_STYLE_DEFINE(TestEmptyStyle, TEST_EMPTY_STYLE_FIELDS)

} // namespace style_test

using style_test::TestEmptyStyle;
using style_test::TestFillStyle;

TEST(CoreStyleMechanism, ARecordCanReplaceTheFieldWiseMerge)
{
    const CoreGradient gradient{.type = CoreGradientType::linear, .colors = {CoreColor(0xFF000000)}, .stops = {0}};
    const TestFillStyle filled{.gradient = gradient, .width = 2};
    EXPECT_EQ(filled.merge(TestFillStyle{.width = 3}), (TestFillStyle{.gradient = gradient, .width = 3}));
    // The width of 2 survives and the flag itself stays in the result; only the gradient is gone.
    EXPECT_EQ(filled.merge(TestFillStyle{.clearGradient = true}), (TestFillStyle{.clearGradient = true, .width = 2}));
    // The gradient arrives from the first entry and is dropped by the second, so the chain must
    // call the record's own merge and not the plain field merge.
    EXPECT_EQ(resolveStyleChain(TestFillStyle{}, {filled, TestFillStyle{.clearGradient = true}}).gradient, std::nullopt);
}

TEST(CoreStyleMechanism, FieldlessRecordsMergeToAnEmptyRecordAndAreAllEqual)
{
    EXPECT_EQ(TestEmptyStyle{}.merge(TestEmptyStyle{}), TestEmptyStyle{});
    EXPECT_EQ(resolveStyleChain(TestEmptyStyle{}, {TestEmptyStyle{}, std::nullopt}), TestEmptyStyle{});
    EXPECT_EQ(qHash(TestEmptyStyle{}), qHash(TestEmptyStyle{}.copyWith({})));
}

TEST(ResolveStyleChain, EmptyOrAbsentEntriesGiveTheBase)
{
    const CoreGapStyle base{.size = 3};
    EXPECT_EQ(resolveStyleChain(base, {}), base);
    // Absent entries are skipped, so callers can pass optional styles without filtering them
    // first.
    EXPECT_EQ(resolveStyleChain(base, {std::nullopt, std::nullopt}), base);
}

TEST(ResolveStyleChain, LaterEntriesWinFieldByField)
{
    const CoreButtonStyle a{.backgroundColor = CoreColor(0xFF112233), .height = 40, .gapStyle = CoreGapStyle{.size = 4}};
    EXPECT_EQ(resolveStyleChain(CoreButtonStyle{}, {a}), a);

    const CoreButtonStyle b{.height = 32, .gapStyle = CoreGapStyle{.crossSize = 2}};
    // Traced by field: the colour comes from a because b has none, the height goes from 40 to 32,
    // and the gap joins size 4 from a with crossSize 2 from b.
    const CoreButtonStyle folded = resolveStyleChain(CoreButtonStyle{}, {a, std::nullopt, b});
    EXPECT_EQ(folded.backgroundColor, CoreColor(0xFF112233));
    EXPECT_EQ(folded.height, 32);
    EXPECT_EQ(folded.gapStyle, (CoreGapStyle{.size = 4, .crossSize = 2}));
}

TEST(CoreStyleMerge, NestedRecordsMergeAndOneSidedOnesPassThrough)
{
    const CoreButtonStyle a{.gapStyle = CoreGapStyle{.size = 4}};
    EXPECT_EQ(a.merge(CoreButtonStyle{.gapStyle = CoreGapStyle{.crossSize = 2}}).gapStyle,
              (CoreGapStyle{.size = 4, .crossSize = 2}));
    // An argument without a gap leaves the existing one alone; the next check covers the opposite
    // side.
    EXPECT_EQ(a.merge(CoreButtonStyle{.height = 1}).gapStyle, (CoreGapStyle{.size = 4}));
    EXPECT_EQ(CoreButtonStyle{}.merge(a).gapStyle, (CoreGapStyle{.size = 4}));
    EXPECT_EQ((CoreGapStyle{.crossSize = 2}).merge(CoreGapStyle{.size = 6}), (CoreGapStyle{.size = 6, .crossSize = 2}));
    // Merging with nothing gives back an equal record.
    EXPECT_EQ(a.merge(std::nullopt), a);
}

TEST(CoreStyleMerge, ShadowListsReplaceWholeAndAreNeverConcatenated)
{
    const CoreButtonStyle xy{.boxShadow = CoreShadowLayers{layerX, layerY}};
    struct Case {
        std::optional<CoreShadowLayers> other;
        std::optional<CoreShadowLayers> expected;
    };
    const Case cases[] = {
            {CoreShadowLayers{layerZ}, CoreShadowLayers{layerZ}},
            {CoreShadowLayers{}, CoreShadowLayers{}},
            {std::nullopt, CoreShadowLayers{layerX, layerY}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(xy.merge(CoreButtonStyle{.boxShadow = test.other}).boxShadow, test.expected);
}

TEST(CoreStyleEquality, ComparesShadowListsByElementAndTellsAbsentFromEmpty)
{
    const CoreButtonStyle one{.boxShadow = CoreShadowLayers{layerX, layerY}};
    // Built separately from the list above, so equality has to compare the layers one by one.
    CoreShadowLayers separate;
    separate.append(layerX);
    separate.append(CoreShadowLayer(layerY));
    const CoreButtonStyle two{.boxShadow = separate};
    EXPECT_EQ(one, two);
    EXPECT_EQ(qHash(one), qHash(two));
    EXPECT_NE(CoreButtonStyle{}, (CoreButtonStyle{.boxShadow = CoreShadowLayers{}}));
    EXPECT_NE(one, (CoreButtonStyle{.boxShadow = CoreShadowLayers{layerY, layerX}}));
    EXPECT_NE(layerX, (CoreShadowLayer{.blurRadius = 4, .inset = true, .offsetX = 0, .offsetY = 2, .opacity = 0.1, .spreadRadius = 0}));
}

TEST(CoreStyleEquality, NumbersCompareNumericallyExceptWithItself)
{
    const CoreGapStyle nan{.size = std::nan("")};
    // A record compared with itself is equal even when it holds NaN, while a copy is compared by
    // number and NaN equals nothing. The plain offset and alignment types have no such shortcut.
    EXPECT_TRUE(nan == nan);
    EXPECT_FALSE(nan == CoreGapStyle(nan));
    EXPECT_EQ((CoreGapStyle{.size = 0.0}), (CoreGapStyle{.size = -0.0}));
    EXPECT_EQ(qHash(CoreGapStyle{.size = 0.0}), qHash(CoreGapStyle{.size = -0.0}));
}

TEST(CoreStyleCopyWith, ReplacesGivenFieldsAndCannotClear)
{
    const CoreButtonStyle style{.height = 40, .gapStyle = CoreGapStyle{.size = 4}, .pressedScale = 0.9};
    EXPECT_EQ(style.copyWith({}), style);
    const CoreButtonStyle changed = style.copyWith({.height = 32, .gapStyle = CoreGapStyle{.crossSize = 2}});
    EXPECT_EQ(changed.height, 32);
    // Unlike merge, copyWith swaps the nested record whole, so the old size of 4 is lost instead
    // of joining crossSize 2.
    EXPECT_EQ(changed.gapStyle, (CoreGapStyle{.crossSize = 2})) << "a nested copyWith argument replaces";
    EXPECT_EQ(changed.pressedScale, 0.9);
    // An unset argument means "leave as is", so copyWith can't turn a set field back to unset.
    EXPECT_EQ(style.copyWith({.height = std::nullopt}).height, 40);
}

TEST(CoreStyleRecords, PrintForTestOutputNamesEveryField)
{
    // Unset fields print as null, while the plain layer type below prints its defaults, such as
    // 0.0.
    EXPECT_EQ(testing::PrintToString(CoreGapStyle{.size = 4}), "CoreGapStyle(size: 4.0, crossSize: null)");
    EXPECT_EQ(testing::PrintToString(CoreShadowLayer{.blurRadius = 2, .inset = true}),
              "CoreShadowLayer(blurRadius: 2.0, inset: true, offsetX: 0.0, offsetY: 0.0, opacity: 0.0, spreadRadius: 0.0)");
}
