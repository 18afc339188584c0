/*
 * Pins how a source file's path turns into highlight modes and how those modes turn into an editor
 * style. The first test runs a table of paths through the mapping; the second feeds the modes of a
 * Dart file into the style and reads back its colours, font and line height.
 */
#include "customer_app/source/customer_source_syntax.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

using editor::VarnelHighlightGrammar;
using editor::VarnelHighlightModes;

TEST(CustomerSourceSyntax, TheLowerCaseExtensionPicksTheGrammarAndAnyOtherFileTheEditorsModes)
{
    const struct {
        const char* path;
        VarnelHighlightModes modes;
    } rows[] = {
            {"lib/main.dart", {{"dart", VarnelHighlightGrammar::dart}}},
            {"src/App.JSX", {{"jsx", VarnelHighlightGrammar::javascript}}},
            {"server/index.mjs", {{"mjs", VarnelHighlightGrammar::javascript}}},
            {"src/main.js", {{"js", VarnelHighlightGrammar::javascript}}},
            {"web/index.html", {{"html", VarnelHighlightGrammar::xml}}},
            {"android/AndroidManifest.xml", {{"xml", VarnelHighlightGrammar::xml}}},
            {"web/style.css", {{"css", VarnelHighlightGrammar::css}}},
            {"package.json", {{"json", VarnelHighlightGrammar::json}}},
            {"web/index.htm", editor::varnelHighlightModesForFile(QStringLiteral("index.htm"))},
            {"pubspec.yaml", editor::varnelHighlightModesForFile(QStringLiteral("pubspec.yaml"))},
            {"README.md", editor::varnelHighlightModesForFile(QStringLiteral("README.md"))},
            {"Dockerfile", editor::varnelHighlightModesForFile(QStringLiteral("Dockerfile"))},
            // The last "." lies in a folder's name: the key is no extension, and the name decides.
            {"tools.d/Dockerfile", editor::varnelHighlightModesForFile(QStringLiteral("Dockerfile"))},
            {"notes.txt", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(customerSourceSyntax(QString::fromUtf8(row.path)), row.modes) << row.path;
    // The README.md row compares two lookups, so it would also hold if both were empty; this rules
    // that out.
    EXPECT_FALSE(customerSourceSyntax(QStringLiteral("README.md")).isEmpty()) << "the editors highlight Markdown";
}

TEST(CustomerSourceSyntax, TheStyleColoursTheSchemesRolesAndMakesLinesOf21)
{
    const editor::VarnelEditorStyle style = customerSourceEditorStyle(customerSourceSyntax(QStringLiteral("a.dart")));
    // The lines below read through codeTheme, so a missing one has to stop the test here.
    ASSERT_TRUE(style.codeTheme);
    const editor::VarnelHighlightTheme& theme = style.codeTheme->theme;
    EXPECT_EQ(theme.value(QStringLiteral("keyword")).color, QColor::fromRgba(0xFFC792EA));
    EXPECT_EQ(theme.value(QStringLiteral("string")).color, QColor::fromRgba(0xFFC3E88D));
    EXPECT_EQ(theme.value(QStringLiteral("type")).color, QColor::fromRgba(0xFFFFCB6B));
    EXPECT_EQ(theme.value(QStringLiteral("function")).color, QColor::fromRgba(0xFF82AAFF));
    EXPECT_EQ(theme.value(QStringLiteral("comment")).color, QColor::fromRgba(0xFFF2F2F5)) << "others take the foreground";
    EXPECT_EQ(theme.value(QStringLiteral("class")).color, QColor::fromRgba(0xFFFFCB6B));
    // The product need not be a whole number in floating point, hence the rounding. The view state
    // and view tests count on 21 pixels a line.
    EXPECT_EQ(std::round(style.fontSize * style.lineHeightFactor), 21);
    EXPECT_EQ(style.fontFamilyFallback, QList<QString>{QStringLiteral("packages/ui/Pretendard")});
    EXPECT_EQ(style.backgroundColor.alpha(), 0);
    EXPECT_FALSE(customerSourceEditorStyle({}).codeTheme) << "no highlighting without modes";
}

} // namespace
} // namespace varnel::customer_app
