/*
 * Pins the text field and text area defaults together with the rules that choose between them.
 * Size rows supply paddings, heights and text styles, and variant rows supply colours and, for the
 * plain field, a horizontal padding. Two functions combine such inputs: contentPadding settles the
 * final insets, and textFieldVariantOf picks the look from the enabled and error state. The merge
 * test covers the one place where the text field treats its base text style differently from its
 * other styles.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/text_area/core_text_area_style.h"
#include "vexa_core/component/contracts/text_area/core_text_area_variant_style.h"
#include "vexa_core/component/contracts/text_field/core_input_type.h"
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"
#include "vexa_core/component/contracts/text_field/core_text_field_variant_style.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using Size = CoreComponentSize;
using Token = CoreTextStyleToken;
using Variant = CoreTextFieldVariant;

TEST(CoreTextFieldStyle, ContentPadding)
{
    const CoreEdgeInsets row = *CoreTextFieldStyle::sizeDefaults(Size::md).padding;
    // The expected insets below are worked out from this row, so the test stops here if the row
    // changes instead of failing in each case.
    ASSERT_EQ(row, CoreEdgeInsets(12, 8, 12, 8));
    struct Case {
        const char* name;
        std::optional<double> minHeight, height;
        bool singleLine;
        std::optional<CoreEdgeInsets> padding;
        std::optional<double> variantHorizontal;
        CoreEdgeInsets expected;
    };
    // From a row of (12, 8, 12, 8), a single line with no height of its own drops the vertical 8s
    // to 0. A set minimum or fixed height, or multi-line text, keeps them. A variant's horizontal
    // value then replaces the 12s, and an explicit style padding overrides both rules.
    const Case cases[] = {
            {"single line centres in the row height", {}, {}, true, {}, {}, CoreEdgeInsets(12, 0, 12, 0)},
            {"a min height keeps the row padding", 30, {}, true, {}, {}, CoreEdgeInsets(12, 8, 12, 8)},
            {"a fixed height keeps the row padding", {}, 44, true, {}, {}, CoreEdgeInsets(12, 8, 12, 8)},
            {"multi-line keeps the row padding", {}, {}, false, {}, {}, CoreEdgeInsets(12, 8, 12, 8)},
            {"style padding wins", {}, {}, true, CoreEdgeInsets(1, 2, 3, 4), 0, CoreEdgeInsets(1, 2, 3, 4)},
            {"plain variant zeroes the sides", {}, {}, false, {}, 0, CoreEdgeInsets(0, 8, 0, 8)},
            {"plain single line", {}, {}, true, {}, 0, CoreEdgeInsets(0, 0, 0, 0)},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CoreTextFieldStyle::contentPadding(test.minHeight, test.height, row, test.singleLine, test.padding,
                                                     test.variantHorizontal),
                  test.expected)
                << test.name;
}

TEST(CoreTextFieldVariant, AnEnabledFieldWithAnErrorTakesTheErrorLook)
{
    struct Case {
        bool enabled, hasError;
        std::optional<Variant> given;
        Variant expected;
    };
    // The error look needs both flags and then replaces even an explicit variant. A disabled field
    // with an error keeps the given variant, or the default one when none is given.
    const Case cases[] = {
            {true, true, Variant::filled, Variant::error},
            {false, true, Variant::filled, Variant::filled},
            {false, true, std::nullopt, Variant::defaultVariant},
            {true, false, Variant::plain, Variant::plain},
            {true, false, std::nullopt, Variant::defaultVariant},
    };
    for (const Case& test : cases)
        EXPECT_EQ(textFieldVariantOf(test.enabled, test.hasError, test.given), test.expected)
                << test.enabled << test.hasError;
    // The text area version takes only the error flag, so there is no given variant to fall back
    // on.
    EXPECT_EQ(textAreaVariantOf(true), CoreTextAreaVariant::error);
    EXPECT_EQ(textAreaVariantOf(false), CoreTextAreaVariant::defaultVariant);
    EXPECT_EQ(enumName(CoreInputType::text), QStringLiteral("text"));
}

TEST(CoreTextFieldStyle, SizeRowsCarryAMinimumHeightAndLargeRowsTheirTextPaddings)
{
    const CoreTextFieldStyle& xs = CoreTextFieldStyle::sizeDefaults(Size::xs);
    EXPECT_EQ(xs.minHeight, 24);
    // Rows set a minimum height and leave the fixed one unset, so a field can still grow with its
    // content.
    EXPECT_FALSE(xs.height.has_value());
    EXPECT_EQ(xs.padding, CoreEdgeInsets(8, 4, 8, 4));
    // Extra small leaves the label padding and error style unset, while large sets both, as
    // checked further down.
    EXPECT_FALSE(xs.labelPadding.has_value());
    EXPECT_FALSE(xs.errorStyle.has_value());
    // Compares the whole button record, so the row may set the corner radius of its nested button
    // and nothing else.
    EXPECT_EQ(xs.buttonStyle, (CoreButtonStyle{.borderRadius = CoreBorderRadius{6, 6, 6, 6}}));

    const CoreTextFieldStyle& lg = CoreTextFieldStyle::sizeDefaults(Size::lg);
    EXPECT_EQ(lg.minHeight, 48);
    // Space sits below the label here and above the supporting text on the next line: the 8 is in
    // the bottom inset, then in the top one.
    EXPECT_EQ(lg.labelPadding, CoreEdgeInsets(0, 0, 0, 8));
    EXPECT_EQ(lg.supportingPadding, CoreEdgeInsets(0, 8, 0, 0));
    EXPECT_EQ(lg.textStyle, (CoreTextStyle{.role = Token::bodyMedium}));
    EXPECT_EQ(lg.supportingStyle, (CoreTextStyle{.role = Token::bodySmall}));
    EXPECT_EQ(lg.errorStyle, (CoreTextStyle{.role = Token::bodySmall}));

    const CoreTextFieldStyle& xl2 = CoreTextFieldStyle::sizeDefaults(Size::xl2);
    EXPECT_EQ(xl2.iconStyle, (CoreIconStyle{.size = 24}));
    EXPECT_EQ(xl2.padding, CoreEdgeInsets(20, 14, 20, 14));
    EXPECT_EQ(xl2.textStyle, (CoreTextStyle{.role = Token::bodyLarge}));
}

TEST(CoreTextFieldStyle, TheBaseTextStyleReplacesWhileTheOthersMerge)
{
    const CoreTextFieldStyle row = CoreTextFieldStyle::sizeDefaults(Size::md);
    const CoreTextFieldStyle own{.textStyle = CoreTextStyle{.fontSize = 15}, .placeholderStyle = CoreTextStyle{.fontWeight = 600}};
    // Lowest priority first: a base record, then the medium row, then the caller's own style.
    const CoreTextFieldStyle merged = CoreTextFieldStyle{.placeholderStyle = CoreTextStyle{.fontSize = 11}}.merge(row).merge(own);
    EXPECT_EQ(merged.textStyle, (CoreTextStyle{.fontSize = 15})) << "the row's role is gone";
    // Font size 11 comes from the base and weight 600 from the caller, so the two join. The exact
    // match also shows that the medium row adds nothing to the placeholder.
    EXPECT_EQ(merged.placeholderStyle, (CoreTextStyle{.fontSize = 11, .fontWeight = 600}));
}

TEST(CoreTextFieldVariantStyle, RowsByVariant)
{
    using T = CoreColorTokens;
    // A default-built colour stands for transparent, and it is a set value: plain states its
    // background and border instead of leaving them out.
    const CoreColor transparent;
    const auto& plain = CoreTextFieldVariantStyle::of(Variant::plain);
    EXPECT_EQ(plain.backgroundColor, transparent);
    EXPECT_EQ(plain.borderColor, transparent);
    EXPECT_FALSE(plain.hoverBorderColor.has_value());
    EXPECT_EQ(plain.stateLayer, (CoreStateLayer{0.03, 0.08, 0.12}));
    // Zero is set on purpose, and a set zero is what removes the side insets in contentPadding.
    // The error row leaves the field unset, so the size row's sides remain.
    EXPECT_EQ(plain.horizontalPadding, 0);
    const auto& error = CoreTextFieldVariantStyle::of(Variant::error);
    EXPECT_EQ(error.focusColor, CoreColor::fromToken(T::error));
    EXPECT_EQ(error.hoverBorderColor, CoreColor::fromToken(T::error));
    EXPECT_FALSE(error.horizontalPadding.has_value());
    const auto& filled = CoreTextFieldVariantStyle::of(Variant::filled);
    EXPECT_EQ(filled.hoverBackgroundColor, CoreColor::fromToken(T::surfaceContainerHigh));
    EXPECT_EQ(filled.disabledBorderColor, CoreColor::fromToken(T::surfaceContainerLow));
    // The text, placeholder and disabled text colours are the same in all four variants, so a
    // variant changes the frame and fill but not these.
    for (Variant variant : {Variant::defaultVariant, Variant::error, Variant::plain, Variant::filled}) {
        const auto& row = CoreTextFieldVariantStyle::of(variant);
        EXPECT_EQ(row.textColor, CoreColor::fromToken(T::onSurface));
        EXPECT_EQ(row.placeholderColor, CoreColor::fromToken(T::placeholder));
        EXPECT_EQ(row.disabledTextColor, CoreColor::fromToken(T::disabledContent));
    }
}

TEST(CoreTextAreaStyle, SizeRowsAndVariantRows)
{
    const CoreTextAreaStyle& sm = CoreTextAreaStyle::sizeDefaults(Size::sm);
    EXPECT_EQ(sm.minHeight, 104);
    EXPECT_EQ(sm.padding, CoreEdgeInsets(10, 10, 10, 10));
    // Small leaves the label gap unset, while extra large sets it to 8. Text areas space their
    // labels with gap records where text fields use paddings.
    EXPECT_FALSE(sm.labelGapStyle.has_value());
    const CoreTextAreaStyle& xl = CoreTextAreaStyle::sizeDefaults(Size::xl);
    EXPECT_EQ(xl.minHeight, 122);
    EXPECT_EQ(xl.borderRadius, (CoreBorderRadius{14, 14, 14, 14}));
    EXPECT_EQ(xl.labelGapStyle, (CoreGapStyle{.size = 8}));
    EXPECT_EQ(xl.supportingGapStyle, (CoreGapStyle{.size = 8}));
    EXPECT_EQ(xl.supportingStyle, (CoreTextStyle{.role = Token::bodySmall}));
    EXPECT_EQ(xl.textStyle, (CoreTextStyle{.role = Token::bodyLarge}));

    using T = CoreColorTokens;
    const auto& error = CoreTextAreaVariantStyle::of(CoreTextAreaVariant::error);
    EXPECT_EQ(error.borderColor, CoreColor::fromToken(T::error));
    EXPECT_EQ(error.focusColor, CoreColor::fromToken(T::error));
    // The error area has no hover fill of its own, unlike the filled one checked next.
    EXPECT_FALSE(error.hoverBackgroundColor.has_value());
    const auto& filled = CoreTextAreaVariantStyle::of(CoreTextAreaVariant::filled);
    EXPECT_EQ(filled.hoverBackgroundColor, CoreColor::fromToken(T::surfaceContainerHigh));
    EXPECT_EQ(filled.placeholderColor, CoreColor::fromToken(T::placeholder));
}
