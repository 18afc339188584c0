/*
 * Checks the path from syntax roles to the finished editor style. A VarnelSyntaxScheme gives
 * colours to roles, toHighlightTheme spreads them over the highlight class names, and
 * toEditorStyle joins that theme with the application's colour scheme and the highlight modes. The
 * role enum is tested first because the other steps index by it. Expected colours are partly fixed
 * hex values and partly looked up again from the same scheme.
 */
#include "editor/theme/varnel_editor_theme.h"

#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/theme/theme_data.h"

#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

TEST(VarnelSyntaxRole, HasTheProtocolsNamesInItsOrder)
{
    // The names are collected by casting each index to the enum, so the comparison fixes both
    // spelling and order. Adding, moving or renaming a role changes this list.
    QList<QString> names;
    for (int index = 0; index < enumCount<VarnelSyntaxRole>(); ++index)
        names.append(lspName(VarnelSyntaxRole(index)));
    EXPECT_EQ(names, (QList<QString>{"namespace", "type", "class", "enum", "interface", "struct", "typeParameter",
                                     "parameter", "variable", "property", "enumMember", "event", "function", "method",
                                     "macro", "keyword", "modifier", "comment", "string", "number", "regexp",
                                     "operator", "decorator"}));
    // The enumerator's name and its protocol name can differ. struct_ prints without its
    // underscore, and enumType is found as "enum", while looking up "enumType" finds nothing.
    EXPECT_EQ(toString(VarnelSyntaxRole::struct_), QStringLiteral("VarnelSyntaxRole.struct"));
    EXPECT_EQ(syntaxRoleOfLspName(QStringLiteral("enum")), VarnelSyntaxRole::enumType);
    EXPECT_EQ(syntaxRoleOfLspName(QStringLiteral("enumType")), std::nullopt);
}

TEST(VarnelSyntaxScheme, BothSchemesColourEveryRoleOpaquely)
{
    for (const VarnelSyntaxScheme* scheme : {&VarnelSyntaxScheme::dark(), &VarnelSyntaxScheme::light()})
        for (int index = 0; index < enumCount<VarnelSyntaxRole>(); ++index) {
            const std::optional<QColor> color = scheme->colorOf(VarnelSyntaxRole(index));
            // An assertion that ends the test on failure, because the next line dereferences the
            // optional.
            ASSERT_TRUE(color.has_value()) << index;
            EXPECT_EQ(color->alpha(), 255);
        }
}

TEST(VarnelEditorTheme, ColoursEveryHighlightClassFromTheScheme)
{
    // QColor::name gives lower-case hex digits, so the result is raised to upper case to match the
    // literals.
    const auto hex = [](const VarnelHighlightTheme& theme, const char* name) {
        return theme.value(QLatin1String(name)).color.name(QColor::HexRgb).toUpper();
    };
    const VarnelHighlightTheme dark = VarnelEditorTheme::toHighlightTheme(VarnelSyntaxScheme::dark());
    EXPECT_EQ(dark.value(QStringLiteral("root")),
              (VarnelHighlightStyle{.color = QColor(0xF2, 0xF2, 0xF5), .background = QColor(0x0D, 0x10, 0x13)}));
    EXPECT_EQ(hex(dark, "built_in"), QStringLiteral("#FFCB6B"));
    EXPECT_EQ(hex(dark, "meta"), QStringLiteral("#F5AB35"));
    EXPECT_EQ(hex(dark, "module-access-module"), QStringLiteral("#00E0E0"));

    const VarnelHighlightTheme light = VarnelEditorTheme::toHighlightTheme(VarnelSyntaxScheme::light());
    EXPECT_EQ(hex(light, "string"), QStringLiteral("#008000"));
    EXPECT_EQ(hex(light, "title"), QStringLiteral("#007FAA"));
    EXPECT_EQ(hex(light, "attr"), QStringLiteral("#D91E18"));

    // The theme has one entry more than the class list: the 39 classes plus "root", which holds
    // the foreground and background, give 40.
    EXPECT_EQ(VarnelEditorTheme::highlightClasses().size(), 39);
    EXPECT_EQ(dark.size(), 40);
    for (const auto& [name, role] : VarnelEditorTheme::highlightClasses())
        EXPECT_EQ(light.value(name).color, VarnelSyntaxScheme::light().colorOf(role)) << name.toStdString();

    // A role the scheme leaves out takes the foreground.
    const VarnelSyntaxScheme sparse(Qt::black, Qt::white, {{VarnelSyntaxRole::comment, Qt::green}});
    const VarnelHighlightTheme fallback = VarnelEditorTheme::toHighlightTheme(sparse);
    EXPECT_EQ(fallback.value(QStringLiteral("quote")).color, QColor(Qt::green));
    EXPECT_EQ(fallback.value(QStringLiteral("keyword")).color, QColor(Qt::white));
}

TEST(VarnelEditorTheme, BuildsTheEditorStyleFromTheColourSchemeAndTheSyntaxScheme)
{
    const vexa_kit::ThemeData theme = vexa_kit::ThemeData::fromCore(vexa_core::CoreThemePresets::dark());
    const vexa_core::ResolvedColorScheme& colors = theme.colorScheme();
    // Resolves a slot through the same scheme that is handed to toEditorStyle, so the expected
    // values follow the preset if its colours change.
    const auto color = [&colors](const vexa_core::CoreColor& slot) {
        return vexa_kit::CoreColorToToolkit::toValue(colors.resolve(slot));
    };
    const VarnelHighlightModes modes = varnelHighlightModesOf(QStringLiteral("dart"));
    const VarnelEditorStyle style = VarnelEditorTheme::toEditorStyle(colors, modes, VarnelSyntaxScheme::dark());

    EXPECT_EQ(style.fontSize, 13);
    EXPECT_EQ(style.fontFamily, QStringLiteral("packages/ui/GeistMono"));
    EXPECT_EQ(style.fontFamilyFallback, (QList<QString>{"packages/ui/D2Coding", "Geist Mono", "Pretendard"}));
    // The factor is 21 / 13, so with the font size of 13 a line is 21 units high.
    EXPECT_DOUBLE_EQ(style.lineHeightFactor, 1.6153846153846154);
    EXPECT_EQ(style.textColor, QColor(0xF2, 0xF2, 0xF5));
    EXPECT_EQ(style.backgroundColor, QColor(0x0D, 0x10, 0x13));
    EXPECT_EQ(style.hintTextColor, color(colors.onSurfaceVariant()));
    EXPECT_EQ(style.cursorColor, color(colors.primary()));
    // rgb() leaves out the alpha, so the colour is compared here and the opacity apart from it.
    EXPECT_EQ(style.selectionColor.rgb(), color(colors.primary()).rgb());
    // The tolerance leaves room for alpha rounded to 8 bits: 0.3 becomes 77 / 255, about 0.302,
    // which is off by less than 0.003.
    EXPECT_NEAR(style.selectionColor.alphaF(), 0.3, 0.003);
    EXPECT_EQ(style.highlightColor.rgb(), color(colors.secondary()).rgb());
    EXPECT_NEAR(style.highlightColor.alphaF(), 0.3, 0.003);
    EXPECT_EQ(style.gutterBackgroundColor, color(colors.surfaceContainer()));
    EXPECT_EQ(style.dividerColor, color(colors.outline()));
    ASSERT_TRUE(style.codeTheme.has_value());
    EXPECT_EQ(style.codeTheme->languages, modes);
    EXPECT_EQ(style.codeTheme->theme, VarnelEditorTheme::toHighlightTheme(VarnelSyntaxScheme::dark()));

    // With no modes there is nothing to colour by, so the style has no code theme at all, not one
    // with an empty language list.
    EXPECT_EQ(VarnelEditorTheme::toEditorStyle(colors, {}, VarnelSyntaxScheme::dark()).codeTheme, std::nullopt);
}

} // namespace
} // namespace varnel::editor
