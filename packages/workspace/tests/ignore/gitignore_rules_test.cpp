/*
 * Tests the reader of `.gitignore` text, which turns lines into rules and lets the last matching
 * one decide. One table compares the reader with fixed answers. A second, about backslash escapes,
 * also builds each case as a real repository and requires git to give the same answer. The closing
 * tests look at single rules: lines that cannot be parsed, and the flags taken from a pattern's
 * marks.
 */
#include "workspace/ignore/gitignore_rules.h"

#include "base/failures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::workspace {
namespace {

// The directory flag is part of the case because a pattern ending in a slash matches folders only:
// `build/` ignores `app/build` as a folder but not as a file.
struct RuleCase {
    const char* rules;
    const char* path;
    bool isDirectory;
    bool ignored;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as raw bytes.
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
        RuleCase{"x\\\\y", "x\\y", false, true}));

// Each case is also put to git itself: the rule reader must decide as `git check-ignore` does.
class GitignoreEscapes : public ::testing::TestWithParam<RuleCase> {
protected:
    // Git's decision over a real tree holding the rules and the path; nullopt when git failed.
    static std::optional<bool> gitDecides(const RuleCase& c)
    {
        // Each case gets a tree of its own, removed on return, so no rule or file leaks into the
        // next.
        QTemporaryDir root;
        const QDir dir(root.path());
        const QString path = QString::fromUtf8(c.path);
        QFile rules(dir.filePath(QStringLiteral(".gitignore")));
        // The file is opened without text mode, so trailing blanks and carriage returns reach git
        // exactly as the case spells them.
        if (!rules.open(QIODevice::WriteOnly) || rules.write(c.rules) < 0)
            return std::nullopt;
        rules.close();
        // Git looks at the disk to learn whether a path is a folder, so the path has to exist as
        // the right kind. `\.settings/` would otherwise give the same answer for its folder case
        // and its file case.
        if (c.isDirectory) {
            dir.mkpath(path);
        } else {
            dir.mkpath(QFileInfo(dir.filePath(path)).path());
            QFile file(dir.filePath(path));
            if (!file.open(QIODevice::WriteOnly))
                return std::nullopt;
        }
        auto environment = QProcessEnvironment::systemEnvironment();
        // Only the tree's own .gitignore may speak: no user or system excludes file.
        environment.insert(QStringLiteral("HOME"), root.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.path());
        environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        // Gives the exit code, or -1 when git does not start, crashes or takes more than ten
        // seconds. As -1 is no answer of `check-ignore`, the callers below turn it into nullopt.
        const auto git = [&](const QStringList& arguments) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setWorkingDirectory(root.path());
            process.start(QStringLiteral("git"), arguments);
            return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        };
        if (git({QStringLiteral("init"), QStringLiteral("-q")}) != 0)
            return std::nullopt;
        // `--no-index` judges by the rules alone, whatever is tracked, and `--` ends the options
        // so that the path cannot be taken for one. The exit status is the answer: 0 for ignored,
        // 1 for not ignored, anything else a failure.
        const int status = git({QStringLiteral("check-ignore"), QStringLiteral("--no-index"), QStringLiteral("-q"), QStringLiteral("--"), path});
        if (status != 0 && status != 1)
            return std::nullopt;
        return status == 0;
    }
};

// Compares the reader with git first and with the written expectation second. A mistake in the
// table then fails as well, even where reader and git agree. No answer from git fails the case
// instead of skipping it.
TEST_P(GitignoreEscapes, DecidesAsGitDoes)
{
    const RuleCase c = GetParam();
    const bool ours = GitignoreRules::parse(QString::fromUtf8(c.rules)).isIgnored(QString::fromUtf8(c.path), c.isDirectory);
    const std::optional<bool> git = gitDecides(c);
    ASSERT_TRUE(git.has_value()) << "git check-ignore did not answer";
    EXPECT_EQ(ours, *git) << "rules: " << c.rules << " path: " << c.path;
    EXPECT_EQ(ours, c.ignored) << "rules: " << c.rules << " path: " << c.path;
}

INSTANTIATE_TEST_SUITE_P(Patterns, GitignoreEscapes,
    ::testing::Values(
        RuleCase{"\\#*\\#", "#notes.txt#", false, true},
        RuleCase{"\\#*\\#", "src/#main.c#", false, true},
        RuleCase{"\\#*\\#", "notes#", false, false},
        RuleCase{"\\#*", "#draft", false, true},
        RuleCase{"\\#auto_saved_files#", "#auto_saved_files#", false, true},
        RuleCase{"\\.settings/", ".settings", true, true},
        RuleCase{"\\.settings/", ".settings", false, false},
        RuleCase{"\\.classpath", ".classpath", false, true},
        RuleCase{"\\.project", "app/.project", false, true},
        RuleCase{"\\.project", "xproject", false, false},
        RuleCase{"Project\\ Outputs*", "Project Outputs for Board", true, true},
        RuleCase{"Generated\\ Files/", "x/Generated Files", true, true},
        RuleCase{"Debug*/Debug*\\ Libs", "Debug1/Debug1 Libs", true, true},
        RuleCase{"Status\\ Report.txt", "Status Report.txt", false, true},
        RuleCase{"\\!important", "!important", false, true},
        RuleCase{"*\n\\!important", "important", false, true},
        RuleCase{"foo\\ ", "foo ", false, true},
        RuleCase{"foo\\ ", "foo", false, false},
        RuleCase{"foo\\  ", "foo ", false, true},
        RuleCase{"foo\\ \r", "foo ", false, true},
        RuleCase{"foo\\\\ ", "foo\\", false, true},
        RuleCase{"a\\*b", "a*b", false, true},
        RuleCase{"a\\*b", "axb", false, false},
        RuleCase{"\\[x]", "[x]", false, true},
        RuleCase{"\\[x]", "x", false, false},
        RuleCase{"a[\\-z]b", "a-b", false, true},
        RuleCase{"a[\\-z]b", "acb", false, false},
        RuleCase{"[\\d]", "d", false, true},
        RuleCase{"[\\d]", "5", false, false},
        RuleCase{"x\\y", "xy", false, true},
        RuleCase{"x\\y", "x\\y", false, false},
        RuleCase{"foo\\", "foo", false, false},
        RuleCase{"foo\\", "foo\\", false, false},
        RuleCase{"foo\\\r", "foo\r", false, false}));

TEST(GitignoreRules, BracketTextThatIsNoClassIsSkipped)
{
    const auto rules = GitignoreRules::parse(QStringLiteral("[]\n[z-a]\nkeep\n*.tmp"));
    // Four lines give three rules: `[z-a]` cannot be parsed and is left out, while `[]` still
    // counts as a rule, though it does not match `x`. The good lines after them keep working.
    EXPECT_EQ(rules.rules().size(), 3);
    EXPECT_FALSE(rules.isIgnored(QStringLiteral("x"), false));
    EXPECT_TRUE(rules.isIgnored(QStringLiteral("a.tmp"), false));
    // Parsing a single rule throws; reading a whole file skips the bad line, so one typing error
    // does not switch off the rest.
    EXPECT_THROW(GitignoreRule::parse(QStringLiteral("[z-a]")), varnel::FormatError);
}

TEST(GitignoreRules, ParsedFlags)
{
    // The marks are taken off into flags: `!` negates, the leading slash anchors and the trailing
    // one limits the rule to folders, which leaves `out` to match.
    const auto rule = GitignoreRule::parse(QStringLiteral("!/out/"));
    EXPECT_TRUE(rule.negated());
    EXPECT_TRUE(rule.directoryOnly());
    EXPECT_TRUE(rule.anchored());
    // `matches` says only whether the pattern fits. A negated rule gives true here as well, and
    // turning that into "not ignored" is left to the rule list.
    EXPECT_TRUE(rule.matches(QStringLiteral("out"), true));
    EXPECT_FALSE(rule.matches(QStringLiteral("a/out"), true));
    EXPECT_TRUE(GitignoreRules::empty().isEmpty());
    EXPECT_TRUE(GitignoreRules::parse(QStringLiteral("\n# c\n  \n")).isEmpty());
}

} // namespace
} // namespace varnel::workspace
