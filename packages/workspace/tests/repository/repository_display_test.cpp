/*
 * Checks three text functions with tables of input and expected result: one makes a remote URL fit
 * for display, one does the same for a folder path, and one picks a remote's URL out of git
 * configuration text. The first removes and shortens, whereas the second substitutes and keeps the
 * length.
 */
#include "workspace/repository/git_config_remote.h"
#include "workspace/repository/repository_display.h"

#include <gtest/gtest.h>

namespace varnel::workspace {
namespace {

TEST(DisplayRemoteUrl, DropsCredentialsAndUnsafeCharactersAndCutsLongUrls)
{
    // The prefix has 10 characters, so this is exactly 300, the longest URL shown whole. One more
    // character is cut off and an ellipsis takes its place.
    const QString url300 = QStringLiteral("https://h/") + QString(290, u'a');
    struct Case {
        QString url;
        QString shown;
    };
    // Credentials are dropped for http and https, not for ssh or the scp-like form, and an @ in
    // the path is left alone. Invisible characters go first: with U+200E still in front, the https
    // prefix would not be recognised and a:b would stay.
    const Case cases[] = {
        {"https://u:p@h/x", "https://h/x"},
        {"HTTP://user@host.example/repo.git", "HTTP://host.example/repo.git"},
        {"https://h/path@not-credentials", "https://h/path@not-credentials"},
        {"git@github.com:team/repo.git", "git@github.com:team/repo.git"},
        {"ssh://u:p@h/x", "ssh://u:p@h/x"},
        {QStringLiteral(" \u202Ehttps://h/\u2066x\u0007\u007f\n "), "https://h/x"},
        {QStringLiteral("\u200Ehttps://a:b@h/x"), "https://h/x"},
        {url300, url300},
        {url300 + u'b', url300 + QStringLiteral("…")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(displayRemoteUrl(c.url), c.shown) << c.url.toStdString();
}

// Replacement is one for one, so a direction override stays visible as U+FFFD, and outer spaces
// and long paths are kept.
TEST(DisplayRepositoryPath, ReplacesUnsafeCharactersAndKeepsEverythingElse)
{
    EXPECT_EQ(displayRepositoryPath(QStringLiteral(" /w/\u202Etxt.exe\t\u061C ")), QStringLiteral(" /w/\uFFFDtxt.exe\uFFFD\uFFFD "));
    const QString long_ = QStringLiteral("/") + QString(500, u'x');
    EXPECT_EQ(displayRepositoryPath(long_), long_);
}

TEST(RemoteUrlFromGitConfig, ChoosesOriginElseTheFirstRemoteWithAUrl)
{
    struct Case {
        const char* config;
        std::optional<QString> url;
    };
    // An origin without a URL does not win over another remote that has one. In the last remote
    // case the header lacks the space before its quote, so it opens no section and the URL still
    // counts for o.
    const Case cases[] = {
        {"[remote \"upstream\"]\n\turl = https://up/x\n[remote \"origin\"]\n\turl = https://origin/x\n", QStringLiteral("https://origin/x")},
        {"[remote \"upstream\"]\n\turl = https://up/x\n\turl = https://second/x\n", QStringLiteral("https://up/x")},
        {"[remote \"empty\"]\n\tfetch = x\n[remote \"b\"]\r\n\tURL=\"https://b/x\"  \r[remote \"origin\"]\n", QStringLiteral("https://b/x")},
        {"[Remote   \"origin\" ] # comment\n  url = https://o/x ; kept\n", QStringLiteral("https://o/x ; kept")},
        {"[remote \"a b\"]\nurl = \"x\n", QStringLiteral("\"x")},
        // A remote without a subsection, other sections and malformed headers name no remote.
        {"[remote]\nurl = https://none/x\n[branch \"origin\"]\nurl = https://branch/x\n", std::nullopt},
        {"[remote \"o\"]\n# url = https://comment/x\n; url = y\n[remote\"p\"]\nurl = https://still-o/x\n", QStringLiteral("https://still-o/x")},
        {"[core]\n\tbare = false\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(remoteUrlFromGitConfig(QString::fromUtf8(c.config)), c.url) << c.config;
}

} // namespace
} // namespace varnel::workspace
