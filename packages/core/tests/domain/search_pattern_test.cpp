/*
 * Checks how a query and its three switches become a search pattern, and how a replacement takes
 * on the letter case of the text it replaces. The table runs each query against one line and
 * compares the first match. Invalid expressions must surface as FormatError, with or without the
 * whole-word switch.
 */
#include "core/domain/search_pattern.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::core {
namespace {

struct PatternCase {
    const char* query;
    bool isRegex;
    bool matchCase;
    bool wholeWord;
    const char* line;
    const char* expected; // first match or nullptr
};

void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.query << " in " << c.line; }

class SearchPatternTable : public ::testing::TestWithParam<PatternCase> {};

TEST_P(SearchPatternTable, FindsWhatThePanelPromises)
{
    const PatternCase c = GetParam();
    // With isRegex off the query is plain text, so "[x" is searched for literally and "a.b" does
    // not find "axb".
    const auto match = searchPatternOf(QString::fromUtf8(c.query), c.isRegex, c.matchCase, c.wholeWord)
                           .match(QString::fromUtf8(c.line));
    if (!c.expected) {
        EXPECT_FALSE(match.hasMatch());
    } else {
        ASSERT_TRUE(match.hasMatch());
        EXPECT_EQ(match.captured(0), QString::fromUtf8(c.expected));
    }
}

// Whole-word limits apply only at a query edge that is a word character: "-x" is found in "a-x b".
// Underscore and Hangul count as word characters, so "fox_y" is passed over and "fog" is found. In
// the "(a)|\1b" row the limits must cover both alternatives while \1 still means the query's own
// group.
INSTANTIATE_TEST_SUITE_P(Queries, SearchPatternTable,
    ::testing::Values(
        PatternCase{"foo", false, true, true, "a foo.b", "foo"},
        PatternCase{"foo", false, true, true, "foo-bar", "foo"},
        PatternCase{"foo", false, true, true, "foo_bar", nullptr},
        PatternCase{"foo", false, true, true, "foo", "foo"},
        PatternCase{"foo", false, true, true, "\tfoo\r", "foo"},
        PatternCase{"-x", false, true, true, "a-x b", "-x"},
        PatternCase{"abc", false, true, true, "\xea\xb0\x92" "abc", nullptr},
        PatternCase{"abc", false, true, true, "abc\xea\xb0\x92", nullptr},
        PatternCase{"a.b", false, true, false, "axb", nullptr},
        PatternCase{"a.b", false, true, false, "xa.b", "a.b"},
        PatternCase{"FOO", false, false, false, "a foo", "foo"},
        PatternCase{"FOO", false, true, false, "a foo", nullptr},
        PatternCase{"b.*", true, true, false, "ab\r", "b"},
        PatternCase{"f[a-z]+", true, true, true, "x fox_y fog", "fog"},
        PatternCase{"[x", false, true, false, "a[x", "[x"},
        // A back-reference to a group that took no part matches empty.
        PatternCase{"(a)?\\1b", true, true, false, "b", "b"},
        PatternCase{"(a)?\\1b", true, true, false, "xaab", "aab"},
        PatternCase{"(?<n>a)?\\k<n>b", true, true, false, "b", "b"},
        PatternCase{"(a)|\\1b", true, true, true, "x b", "b"},
        // A repeated look-ahead is still an expression.
        PatternCase{"(?=a)?b", true, true, false, "b", "b"}));

TEST(SearchPattern, InvalidRegularExpressionIsAFormatError)
{
    // A look-behind has nothing to repeat.
    for (const char* query : {"(a", "(?<=a)?", "(?<!a)*b", "(?<=a){2}"}) {
        EXPECT_THROW(searchPatternOf(QString::fromUtf8(query), true, false, false), FormatError) << query;
        // Whatever the whole-word switch adds around the query must not turn a broken expression
        // into a valid one.
        EXPECT_THROW(searchPatternOf(QString::fromUtf8(query), true, false, true), FormatError) << query;
    }
}

TEST(PreserveCase, FollowsTheMatchedText)
{
    const std::pair<const char*, const char*> inputs[] = {
        {"foo", "bar"}, {"FOO", "bar"}, {"Foo", "bar"}, {"fOO", "Bar"}, {"foo-Bar", "baz-qux"},
        {"123", "abc"}, {"", "x"},      {"Foo_bar", "baz_qux"}, {"a-b_c", "d-e_f"}, {"Foo", ""},
        {"값Foo", "bar"},
    };
    // Paired with the inputs by index, so both lists must grow together. "foo-Bar" with "baz-qux"
    // is handled per hyphen part and gives "baz-Qux"; "fOO" only lowers the first letter of "Bar";
    // "123" has no letters and yields upper case; an empty match leaves the replacement as it is.
    const char* expected[] = {"bar", "BAR", "Bar", "bar", "baz-Qux", "ABC", "x", "Baz_qux", "d-e_f", "", "bar"};
    for (size_t i = 0; i < std::size(inputs); ++i)
        EXPECT_EQ(preserveCaseOf(QString::fromUtf8(inputs[i].first), QString::fromUtf8(inputs[i].second)),
                  QString::fromUtf8(expected[i]))
            << inputs[i].first << " / " << inputs[i].second;
}

} // namespace
} // namespace varnel::core
