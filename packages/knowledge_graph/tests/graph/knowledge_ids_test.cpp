/*
 * Pins down how ids are derived from free text and file paths: normalize folds one text, make
 * joins several parts, and stem and file turn a path into an id. The steps build on each other, so
 * a change in folding or in extension handling changes the ids of pages and headings.
 */
#include "knowledge_graph/graph/knowledge_ids.h"

#include <gtest/gtest.h>

namespace varnel::knowledge_graph {
namespace {

// The input is UTF-16 so that escapes can name exact code points; the expected text is UTF-8.
struct FoldCase {
    const char16_t* text;
    const char* expected;
};

class KnowledgeIdsNormalize : public ::testing::TestWithParam<FoldCase> {};

TEST_P(KnowledgeIdsNormalize, FoldsLowerCasesAndJoinsWordsWithOneUnderscore)
{
    EXPECT_EQ(KnowledgeIds::normalize(QString::fromUtf16(GetParam().text)), QString::fromUtf8(GetParam().expected));
}

// Compatibility folding comes before non-word runs turn into underscores, and outer underscores
// are then trimmed. U+2474 folds to "(1)" and ends as "1"; U+3200 U+326E folds to a bracketed
// letter plus a syllable, so the closing bracket becomes the underscore between them. Text without
// word characters gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, KnowledgeIdsNormalize,
    ::testing::Values(FoldCase{u"\u3000Ｈｅｌｌｏ, World!\u3000", "hello_world"},
                      FoldCase{u"\u2460\u2461", "12"},  // folded before the non-word runs are replaced
                      FoldCase{u"\u321C", "주"},
                      FoldCase{u"\u3200\u326E", "ᄀ_가"},
                      FoldCase{u"ß", "ss"},
                      FoldCase{u"\u1E9E", "ss"},
                      FoldCase{u"\u216B \u217F", "xii_m"},
                      FoldCase{u"\u2474", "1"},
                      FoldCase{u"\u2491", "10"},
                      FoldCase{u"\u24EA\u3251\u32BF", "02150"},
                      FoldCase{u"\u24B6\u24E9", "az"},
                      FoldCase{u"x\u00B2 H\u2082O", "x2_h2o"},
                      FoldCase{u"\u2103 \u2126 \u212A \u339B", "c_ω_k_μm"},
                      FoldCase{u"\uFB03ce", "ffice"},
                      FoldCase{u"Ünïcödé 한글 ١٢", "ünïcödé_한글_١٢"},
                      FoldCase{u"\U0001D400 x", "𝐀_x"},  // a letter outside the basic plane stays one letter
                      FoldCase{u"snake__case", "snake_case"},
                      FoldCase{u"--- !!! ...", ""}));

TEST(KnowledgeIds, MakeLeavesOutEmptyPartsAndStripsOuterDotsAndUnderscores)
{
    EXPECT_EQ(KnowledgeIds::make({"", "._a_.", "b"}), "a_b");
    // A part made solely of dots and underscores strips to nothing and is skipped, so no double
    // underscore appears.
    EXPECT_EQ(KnowledgeIds::make({"a", "._.", "b"}), "a_b");
    EXPECT_EQ(KnowledgeIds::make({KnowledgeIds::stem("docs/Guide.md"), "Getting Started"}), "docs_guide_getting_started");
    EXPECT_EQ(KnowledgeIds::make({}), "");
}

TEST(KnowledgeIds, StemAndFileFollowThePosixExtensionRule)
{
    // Just the last extension goes, and a leading dot does not start one: "a/b.c.md" keeps
    // "a/b.c", ".hidden" stays whole, and the dot in the folder "a.b" is left alone. Backslashes
    // become slashes first.
    const struct {
        const char* path;
        const char* stem;
        const char* file;
    } cases[] = {
        {"docs/Guide.md", "docs/Guide", "docs_guide"},
        {"README.md", "README", "readme"},
        {"docs\\Guide.md", "docs/Guide", "docs_guide"},
        {".varnel/knowledge/.hidden", ".varnel/knowledge/.hidden", "varnel_knowledge_hidden"},
        {"a/b.c.md", "a/b.c", "a_b_c"},
        {"a.b/c", "a.b/c", "a_b_c"},
        {"notes", "notes", "notes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KnowledgeIds::stem(c.path), c.stem) << c.path;
        EXPECT_EQ(KnowledgeIds::file(c.path), c.file) << c.path;
    }
}

} // namespace
} // namespace varnel::knowledge_graph
