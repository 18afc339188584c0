// The form label: the role and colour of each size, the disabled colour with and without a style,
// and a gallery of every size enabled and disabled.

#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/form/form_label_resolver.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;
using Size = CoreComponentSize;

// Gives the expected colour by looking the token up in the same light preset theme the resolver is
// given, so the tests name roles and no colour values.
QColor formLabelToken(const CoreColorToken& token)
{
    return surfaceTokenColour(presetLightTheme(), token);
}

// Converts a style that sets nothing but its role, which leaves the plain metrics of that role to
// compare a resolved label with.
ToolkitTextStyle roleStyle(const CoreTextStyleToken& role)
{
    return CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = role}, presetLightTheme());
}

TEST(ResolveFormLabel, EachSizeTakesItsRoleInOnSurfaceVariant)
{
    struct Case {
        Size size;
        CoreTextStyleToken role;
    };
    // The cases are the two sizes on either side of the step from labelMedium to labelLarge, md
    // and lg, and the two ends of the scale, xs and xl2.
    for (const Case& c : {Case{Size::xs, CoreTextStyleToken::labelMedium}, Case{Size::md, CoreTextStyleToken::labelMedium},
                          Case{Size::lg, CoreTextStyleToken::labelLarge}, Case{Size::xl2, CoreTextStyleToken::labelLarge}}) {
        SCOPED_TRACE(int(c.size));
        const ToolkitTextStyle style = resolveFormLabel(presetLightTheme(), true, std::nullopt, c.size).textStyle;
        EXPECT_EQ(style.fontSize, roleStyle(c.role).fontSize);
        EXPECT_EQ(style.fontWeight, roleStyle(c.role).fontWeight);
        EXPECT_EQ(style.color, formLabelToken(T::onSurfaceVariant));
    }
    // If both roles had the same font size, the comparisons above would pass even with the roles
    // mixed up, so this keeps them meaningful.
    EXPECT_NE(roleStyle(CoreTextStyleToken::labelMedium).fontSize, roleStyle(CoreTextStyleToken::labelLarge).fontSize);
}

// The order of precedence for a disabled label is the style's disabledColor, then the theme's
// disabledContent. The style's ordinary text colour counts only while the label is enabled.
TEST(ResolveFormLabel, DisabledColour)
{
    EXPECT_EQ(resolveFormLabel(presetLightTheme(), false, std::nullopt, Size::md).textStyle.color,
              formLabelToken(T::disabledContent));
    // The two colours differ on purpose: primary should show up only when enabled and
    // onSurfaceSubtle only when disabled, so a mix-up fails a check.
    const CoreFormLabelStyle own{.textStyle = CoreTextStyle{.fontWeight = 700, .color = CoreColor::fromToken(T::primary)},
                                 .disabledColor = CoreColor::fromToken(T::onSurfaceSubtle)};
    const ToolkitTextStyle disabled = resolveFormLabel(presetLightTheme(), false, own, Size::md).textStyle;
    EXPECT_EQ(disabled.color, formLabelToken(T::onSurfaceSubtle)) << "also over the style's own text colour";
    // Being disabled swaps the colour alone; the weight from the style's text style stays.
    EXPECT_EQ(disabled.fontWeight, 700);
    EXPECT_EQ(resolveFormLabel(presetLightTheme(), true, own, Size::md).textStyle.color, formLabelToken(T::primary));
    // Without a disabled colour of its own a style's text colour still greys.
    const CoreFormLabelStyle colourOnly{.textStyle = CoreTextStyle{.color = CoreColor::fromToken(T::primary)}};
    EXPECT_EQ(resolveFormLabel(presetLightTheme(), false, colourOnly, Size::md).textStyle.color,
              formLabelToken(T::disabledContent));
}

// The model lists the sizes from Xs to Xl2, so the index in each object name is the size's
// position: 2 is Md and 3 is Lg.
TEST(FormLabelView, GalleryOfEverySizeEnabledAndDisabled)
{
    KitScene scene(R"QML(
        Column {
            spacing: 8
            padding: 16
            Repeater {
                model: [FormLabelStyle.Xs, FormLabelStyle.Sm, FormLabelStyle.Md, FormLabelStyle.Lg,
                        FormLabelStyle.Xl, FormLabelStyle.Xl2]
                Row {
                    required property int modelData
                    required property int index
                    spacing: 24
                    FormLabel { objectName: "enabled" + index; size: modelData; text: "이메일 주소 (size " + index + ")" }
                    FormLabel { objectName: "disabled" + index; size: modelData; enabled: false; text: "Disabled label" }
                }
            }
        })QML");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Several labels hold a text of this name, so this lookup shows only that one exists. The
    // texts compared below are reached through their own label instead.
    QQuickItem* md = scene.item("varnel.vexa_kit.formLabel.text");
    ASSERT_NE(md, nullptr);
    QQuickItem* large = scene.item("enabled3");
    QQuickItem* medium = scene.item("enabled2");
    QQuickItem* off = scene.item("disabled2");
    ASSERT_TRUE(large && medium && off);
    // Looks exactly two levels below the label, among the children of its children. A change in
    // how deeply the label nests its text has to be followed here.
    const auto textOf = [](QQuickItem* label) {
        for (QQuickItem* child : label->childItems())
            for (QQuickItem* inner : child->childItems())
                if (inner->objectName() == QLatin1String("varnel.vexa_kit.formLabel.text"))
                    return inner;
        return static_cast<QQuickItem*>(nullptr);
    };
    EXPECT_EQ(textOf(medium)->property("color").value<QColor>(), formLabelToken(T::onSurfaceVariant));
    EXPECT_EQ(textOf(off)->property("color").value<QColor>(), formLabelToken(T::disabledContent));
    // Lg uses labelLarge and Md uses labelMedium, so the step between the roles must reach the
    // rendered font.
    EXPECT_GT(textOf(large)->property("font").value<QFont>().pixelSize(),
              textOf(medium)->property("font").value<QFont>().pixelSize());
    scene.saveScreenshots(QStringLiteral("form_label_gallery"));
    // Warnings are taken last so that those raised while the screenshots are made count as well.
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
