/*
 * Checks how a push target turns its push URLs into a web address, how it is labelled and when two
 * targets count as the same. The address cases run from a table in which a null expectation means
 * that no address may be offered. The targets are plain values built in the tests, so no git
 * process or repository is involved.
 */
#include "source_control_app/git/git_push_target.h"

#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

// Fixes the remote and ref, which the address cases do not vary; leaving out the host tests the
// default one.
GitPushTarget targetWith(QList<QString> urls, QString githubHost = GitPushTarget::defaultGithubHost)
{
    return GitPushTarget{QStringLiteral("origin"), QStringLiteral("refs/heads/main"), std::move(urls), std::move(githubHost)};
}

struct GithubCase {
    QList<QString> urls;
    const char* expected; // nullptr: no address
};

class GitPushTargetGithubUri : public ::testing::TestWithParam<GithubCase> {};

TEST_P(GitPushTargetGithubUri, ReadsTheRepositoryPageOfOnePushUrl)
{
    const GithubCase& example = GetParam();
    const std::optional<QUrl> uri = targetWith(example.urls).githubUri();
    if (!example.expected)
        EXPECT_FALSE(uri) << uri->toString().toStdString();
    else
        EXPECT_EQ(uri, QUrl(QString::fromUtf8(example.expected)));
}

// The accepted forms lead to one https page: a final ".git" is dropped, other dots stay, and the
// host is compared without regard to case. An address is refused when it has a query, a fragment,
// a third path segment, an encoded slash, plain http or another host. Two push URLs give none,
// even though both name the same repository.
INSTANTIATE_TEST_SUITE_P(
    Addresses, GitPushTargetGithubUri,
    ::testing::Values(GithubCase{{"git@github.com:o/r.git"}, "https://github.com/o/r"},
                      GithubCase{{"https://github.com/o/r.git"}, "https://github.com/o/r"},
                      GithubCase{{"ssh://git@github.com/o/r"}, "https://github.com/o/r"},
                      GithubCase{{"https://GitHub.com/my-org/my.repo_1"}, "https://github.com/my-org/my.repo_1"},
                      GithubCase{{"https://github.com/o/r?tab=code"}, nullptr},
                      GithubCase{{"https://github.com/o/r#readme"}, nullptr},
                      GithubCase{{"https://gitlab.com/o/r.git"}, nullptr},
                      GithubCase{{"git@gitlab.com:o/r.git"}, nullptr},
                      GithubCase{{"https://github.com/o/r/tree"}, nullptr},
                      GithubCase{{"http://github.com/o/r"}, nullptr},
                      GithubCase{{"https://github.com/o%2Fx/r"}, nullptr},
                      GithubCase{{"/srv/git/r.git"}, nullptr},
                      GithubCase{{"git@github.com:o/r.git", "https://github.com/o/r.git"}, nullptr}));

TEST(GitPushTarget, RecognisesTheHostItWasGiven)
{
    EXPECT_EQ(targetWith({"git@git.example.org:team/app.git"}, "git.example.org").githubUri(),
              QUrl(QStringLiteral("https://git.example.org/team/app")));
    // Naming another host replaces the default one and does not add to it.
    EXPECT_FALSE(targetWith({"git@github.com:team/app.git"}, "git.example.org").githubUri());
}

TEST(GitPushTarget, LabelsAndComparesByRemoteRefAndUrls)
{
    const GitPushTarget target{QStringLiteral("origin"), QStringLiteral("refs/heads/feature/x"), {"/a", "/b"}};
    // The label drops "refs/heads/" but keeps slashes inside the branch name.
    EXPECT_EQ(target.label(), QStringLiteral("origin/feature/x"));
    EXPECT_TRUE(target.sameAs(target));
    EXPECT_FALSE(target.sameAs(std::nullopt));
    // The remote and ref agree here, so the missing second URL alone makes the targets differ.
    EXPECT_FALSE(target.sameAs(GitPushTarget{QStringLiteral("origin"), QStringLiteral("refs/heads/feature/x"), {"/a"}}));
    EXPECT_FALSE(target.sameAs(GitPushTarget{QStringLiteral("up"), QStringLiteral("refs/heads/feature/x"), {"/a", "/b"}}));
}

} // namespace
} // namespace varnel::source_control_app
