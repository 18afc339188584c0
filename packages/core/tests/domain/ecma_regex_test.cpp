/*
 * Compiles patterns through EcmaRegex and checks that matching follows ECMAScript where that
 * dialect and PCRE disagree. A parameterized table covers single matches, while plain tests cover
 * refused syntax, case handling, multi-line anchors and escaping. Both match tables name the first
 * match expected, with null for none. Their texts are decoded from UTF-8 first, so the three bytes
 * of U+2028 reach the engine as one character.
 */
#include "core/domain/ecma_regex.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::core {
namespace {

struct MatchCase {
    const char* pattern;
    const char* subject;
    const char* expected; // the first match, or nullptr for none
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// a failing parameter then prints as readable text.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.pattern << " on " << c.subject; }

class EcmaRegexMatches : public ::testing::TestWithParam<MatchCase> {};

TEST_P(EcmaRegexMatches, BehavesAsEcmaScript)
{
    const MatchCase c = GetParam();
    const auto match = EcmaRegex::compile(QString::fromUtf8(c.pattern)).match(QString::fromUtf8(c.subject));
    if (!c.expected) {
        EXPECT_FALSE(match.hasMatch()) << c.pattern << " on " << c.subject;
    } else {
        // Ends the test on a miss, so captured text is compared only when a match exists.
        ASSERT_TRUE(match.hasMatch()) << c.pattern << " on " << c.subject;
        EXPECT_EQ(match.captured(0), QString::fromUtf8(c.expected));
    }
}

// Two rows traced: on "a]]" the class "[[:alpha:]" takes "a" and "]+" takes both brackets; "a{x"
// is literal text because its brace opens no valid quantifier.
INSTANTIATE_TEST_SUITE_P(Dialect, EcmaRegexMatches,
    ::testing::Values(
        MatchCase{"b.*", "ab\r", "b"},            // "." stops at a carriage return
        MatchCase{"b.", "ab\xe2\x80\xa8", nullptr}, // and at U+2028
        MatchCase{"a$", "a\n", nullptr},           // "$" is the end only, not before a final newline
        MatchCase{"a$", "ba", "a"},
        MatchCase{"a[]", "a", nullptr},            // an empty class matches nothing
        MatchCase{"a[^]", "a\n", "a\n"},           // its negation matches anything
        MatchCase{"[[:alpha:]]+", "xyz", nullptr}, // no POSIX classes: "[:alph" then "]"
        MatchCase{"[[:alpha:]]+", "a]]", "a]]"},
        MatchCase{"\\u0041", "xA", "A"},
        MatchCase{"\\x41", "A", "A"},
        MatchCase{"\\z", "z", "z"},                // identity escapes stay letters
        MatchCase{"\\Qa", "Qa", "Qa"},
        MatchCase{"\\v", "\x0b", "\x0b"},
        MatchCase{"\\s", "\xc2\xa0", "\xc2\xa0"},  // no-break space is white space
        MatchCase{"a[\\s]", "a\xe3\x80\x80", "a\xe3\x80\x80"},
        MatchCase{"a{2}", "aaa", "aa"},
        MatchCase{"a{x", "a{x", "a{x"},
        MatchCase{"(?<=a)b", "ab", "b"},
        MatchCase{"(?<n>x)\\k<n>", "xx", "xx"}));

TEST(EcmaRegex, RefusesWhatOnlyPcreAccepts)
{
    // Inline options, possessive quantifiers and the leading verb are PCRE syntax; the last three
    // patterns are unfinished in either dialect.
    for (const char* pattern : {"(?i)a", "a++", "a?+", "a{2}+", "(*UTF)a", "[a", "a\\", "(a"})
        EXPECT_THROW(EcmaRegex::compile(QString::fromUtf8(pattern)), FormatError) << pattern;
}

TEST(EcmaRegex, CaseInsensitiveOnRequest)
{
    EXPECT_TRUE(EcmaRegex::compile(QStringLiteral("abc"), false).match(QStringLiteral("xABC")).hasMatch());
    EXPECT_FALSE(EcmaRegex::compile(QStringLiteral("abc"), true).match(QStringLiteral("xABC")).hasMatch());
}

TEST(EcmaRegex, MultiLineAnchorsMeetEveryLineTerminator)
{
    // An empty expected text still demands a match, unlike null. In the "#" row "\s+" crosses both
    // line feeds, ".+" stops before the carriage return, and "$" holds there. The U+2028 literal
    // is split because a "b" right after it would be read as one more hex digit.
    const struct {
        const char* pattern;
        const char* subject;
        const char* expected; // the first match, or nullptr for none
    } cases[] = {
            {"^b$", "a\nb\nc", "b"},
            {"^b$", "a\r\nb\r\nc", "b"},
            {"^b$", "a\rb", "b"},
            {"^b$", "a\xe2\x80\xa8" "b\xe2\x80\xa9", "b"},
            {"^$", "a\r\nb", ""}, // between "\r" and "\n"
            {"^#\\s+(.+)$", "x\n#\n\nIntro\r\n", "#\n\nIntro"},
            {"^b", "ab", nullptr},
            {"a$", "ab", nullptr},
    };
    for (const auto& c : cases) {
        const auto match = EcmaRegex::compile(QString::fromUtf8(c.pattern), true, true).match(QString::fromUtf8(c.subject));
        if (!c.expected) {
            EXPECT_FALSE(match.hasMatch()) << c.pattern << " on " << c.subject;
            continue;
        }
        ASSERT_TRUE(match.hasMatch()) << c.pattern << " on " << c.subject;
        EXPECT_EQ(match.captured(0), QString::fromUtf8(c.expected)) << c.pattern;
    }
    // Without the mode the anchors stay the text's ends.
    EXPECT_FALSE(EcmaRegex::compile(QStringLiteral("^b$")).match(QStringLiteral("a\nb\nc")).hasMatch());
}

TEST(EcmaRegex, EscapedTextMatchesItself)
{
    const QString text = QStringLiteral("a.b*c[d]$^\\(x)|{1}/값");
    const auto regex = EcmaRegex::compile(QStringLiteral("^") + EcmaRegex::escape(text) + QStringLiteral("$"));
    EXPECT_TRUE(regex.match(text).hasMatch());
    // The subject differs from the text only at the first dot, so an escape that left the dot
    // active would show up here.
    EXPECT_FALSE(regex.match(QStringLiteral("axb*c[d]$^\\(x)|{1}/값")).hasMatch());
}

} // namespace
} // namespace varnel::core
