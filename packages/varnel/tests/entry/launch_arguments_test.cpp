/*
 * Checks how arguments are sorted into links and everything else, and the exact bytes of the
 * message about a path that is not a folder. A table runs each argument through isLinkArgument and
 * appLinkArguments, then a mixed list goes through withoutLinkArguments, which must keep the order
 * of what remains.
 */
#include "varnel/entry/launch_arguments.h"

#include <gtest/gtest.h>

namespace varnel::app {
namespace {

TEST(LaunchArguments, WebAndAppLinksInAnyLetterCaseAreNeverFolders)
{
    const struct {
        const char* argument;
        bool link;
        bool appLink;
    } cases[] = {
        {"HTTPS://x", true, true},
        {"https://example.test/desktop/auth/email#token=a", true, true},
        {"http://a", true, false},
        {"Http://a", true, false},
        {"varnel://desktop/auth/done", true, true},
        {"VARNEL://desktop/auth/done", true, true},
        {"/home/me/project", false, false},
        {"https:/not-a-link", false, false},
        {"ftp://host", false, false},
        {"./varnel://x", false, false},
        {"-NSDocumentRevisionsDebugMode", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        const QString argument = QString::fromUtf8(c.argument);
        EXPECT_EQ(isLinkArgument(argument), c.link);
        EXPECT_EQ(appLinkArguments({argument}).size(), c.appLink ? 1 : 0);
    }
    EXPECT_EQ(withoutLinkArguments({QStringLiteral("HTTPS://x"), QStringLiteral("/tmp/a"), QStringLiteral("varnel://d"),
                                    QStringLiteral("-v"), QStringLiteral("http://a")}),
              (QStringList{QStringLiteral("/tmp/a"), QStringLiteral("-v")}));
}

TEST(LaunchArguments, TheNotAFolderLineIsUtf8WithItsLineEnd)
{
    const QByteArray line = notAFolderLine(QStringLiteral("/tmp/메모.txt"));
    // Comparing raw bytes makes a line in another encoding, or one without the final \n, fail.
    EXPECT_EQ(line, QByteArray("varnel: /tmp/\xeb\xa9\x94\xeb\xaa\xa8.txt \xeb\x8a\x94 \xed\x8f\xb4\xeb\x8d\x94\xea\xb0\x80 "
                               "\xec\x95\x84\xeb\x8b\x99\xeb\x8b\x88\xeb\x8b\xa4 \xe2\x80\x94 \xeb\xa7\x88\xec\xa7\x80\xeb\xa7\x89\xec\x9c\xbc\xeb\xa1\x9c "
                               "\xec\x97\xb0 \xed\x8f\xb4\xeb\x8d\x94\xeb\xa5\xbc \xec\x97\xbd\xeb\x8b\x88\xeb\x8b\xa4\n"));
}

} // namespace
} // namespace varnel::app
