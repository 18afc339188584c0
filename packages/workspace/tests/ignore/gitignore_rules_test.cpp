#include "workspace/ignore/gitignore_rules.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::workspace {
namespace {

struct RuleCase {
    const char* rules;
    const char* path;
    bool isDirectory;
    bool ignored;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.rules << " | " << c.path; }

class GitignoreTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(GitignoreTable, DecidesLikeTheLastMatchingRule)
{
    const RuleCase c = GetParam();
    const auto rules = GitignoreRules::parse(QString::fromUtf8(c.rules));
    EXPECT_EQ(rules.isIgnored(QString::fromUtf8(c.path), c.isDirectory), c.ignored)
        << "rules: " << c.rules << " path: " << c.path;
}

INSTANTIATE_TEST_SUITE_P(Patterns, GitignoreTable,
    ::testing::Values(
        RuleCase{"*.log\n!keep.log", "a/x.log", false, true},
        RuleCase{"*.log\n!keep.log", "a/keep.log", false, false},
        RuleCase{"build/", "app/build", true, true},
        RuleCase{"build/", "app/build", false, false},
        RuleCase{"/build", "build", true, true},
        RuleCase{"/build", "x/build", true, false},
        RuleCase{"docs/*.md", "docs/a.md", false, true},
        RuleCase{"docs/*.md", "x/docs/a.md", false, false},
        RuleCase{"docs/*.md", "docs/sub/a.md", false, false},
        RuleCase{"**/cache", "cache", true, true},
        RuleCase{"**/cache", "a/b/cache", true, true},
        RuleCase{"**/foo", "xfoo", false, true},
        RuleCase{"[!a].txt", "!.txt", false, true},
        RuleCase{"[!a].txt", "a.txt", false, true},
        RuleCase{"[!a].txt", "b.txt", false, false},
        RuleCase{"  foo", "foo", false, false},
        RuleCase{"  foo", "  foo", false, true},
        RuleCase{"foo   ", "foo", false, true},
        RuleCase{"foo\r\n", "foo", false, true},
        RuleCase{"   # foo", "   # foo", false, false},
        RuleCase{"!", "x", false, false},
        RuleCase{"/", "x", true, false},
        RuleCase{"a.b", "axb", false, false},
        RuleCase{"a?c", "a/c", false, false},
        RuleCase{"*.c", "dir/x.c", false, true},
        RuleCase{"x\\y", "x\\y", false, true}));

TEST(GitignoreRules, BracketTextThatIsNoClassIsSkipped)
{
    const auto rules = GitignoreRules::parse(QStringLiteral("[]\n[z-a]\nkeep\n*.tmp"));
    EXPECT_EQ(rules.rules().size(), 3);
    EXPECT_FALSE(rules.isIgnored(QStringLiteral("x"), false));
    EXPECT_TRUE(rules.isIgnored(QStringLiteral("a.tmp"), false));
    EXPECT_THROW(GitignoreRule::parse(QStringLiteral("[z-a]")), varnel::FormatError);
}

TEST(GitignoreRules, ParsedFlags)
{
    const auto rule = GitignoreRule::parse(QStringLiteral("!/out/"));
    EXPECT_TRUE(rule.negated());
    EXPECT_TRUE(rule.directoryOnly());
    EXPECT_TRUE(rule.anchored());
    EXPECT_TRUE(rule.matches(QStringLiteral("out"), true));
    EXPECT_FALSE(rule.matches(QStringLiteral("a/out"), true));
    EXPECT_TRUE(GitignoreRules::empty().isEmpty());
    EXPECT_TRUE(GitignoreRules::parse(QStringLiteral("\n# c\n  \n")).isEmpty());
}

} // namespace
} // namespace varnel::workspace
