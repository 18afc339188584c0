/*
 * Checks the two lookups that lead from a file name to syntax colouring: name to language id, then
 * language id to highlight modes. A name or language that is not known gives a plain result,
 * "plaintext" or an empty mode list, and not an error.
 */
#include "editor/lsp/varnel_language_id.h"

#include "editor/theme/varnel_highlight_modes.h"

#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

TEST(VarnelLanguageId, NamesTheLanguageByWholeNameOrLastExtension)
{
    // The whole name is matched as well as the last extension, without regard to the extension's
    // case. Dockerfile is known by its whole name, but Dockerfile.dev is judged by "dev" and falls
    // to plaintext. In app.component.tsx the part that counts is "tsx".
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("Dockerfile"), QStringLiteral("dockerfile")},
        {QStringLiteral(".gitignore"), QStringLiteral("plaintext")},
        {QStringLiteral("Makefile"), QStringLiteral("plaintext")},
        {QStringLiteral("notes."), QStringLiteral("plaintext")},
        {QStringLiteral("pubspec.YML"), QStringLiteral("yaml")},
        {QStringLiteral("Info.plist"), QStringLiteral("xml")},
        {QStringLiteral("a.ARB"), QStringLiteral("json")},
        {QStringLiteral("app.component.tsx"), QStringLiteral("typescript")},
        {QStringLiteral(".eslintrc.cjs"), QStringLiteral("javascript")},
        {QStringLiteral("run.zsh"), QStringLiteral("shell")},
        {QStringLiteral("index.htm"), QStringLiteral("html")},
        {QStringLiteral("main.rs"), QStringLiteral("plaintext")},
        {QStringLiteral("Dockerfile.dev"), QStringLiteral("plaintext")},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(varnelLanguageIdOf(name), id) << name.toStdString();
}

TEST(VarnelHighlightModes, GivesOneGrammarPerHighlightedLanguageAndNoneForPlainText)
{
    EXPECT_TRUE(varnelHighlightModesOf(QStringLiteral("plaintext")).isEmpty());
    EXPECT_TRUE(varnelHighlightModesOf(QStringLiteral("rust")).isEmpty());
    // The mode keeps the language id as its key even when the grammar has another name: html uses
    // the xml grammar and shell uses bash.
    EXPECT_EQ(varnelHighlightModesOf(QStringLiteral("html")), (VarnelHighlightModes{{QStringLiteral("html"), VarnelHighlightGrammar::xml}}));
    EXPECT_EQ(varnelHighlightModesOf(QStringLiteral("shell")), (VarnelHighlightModes{{QStringLiteral("shell"), VarnelHighlightGrammar::bash}}));
    // This form takes a file name and goes through the language id, so notes.txt ends with no
    // modes just as plaintext does.
    EXPECT_EQ(varnelHighlightModesForFile(QStringLiteral("Dockerfile")),
              (VarnelHighlightModes{{QStringLiteral("dockerfile"), VarnelHighlightGrammar::dockerfile}}));
    EXPECT_TRUE(varnelHighlightModesForFile(QStringLiteral("notes.txt")).isEmpty());
}

} // namespace
} // namespace varnel::editor
