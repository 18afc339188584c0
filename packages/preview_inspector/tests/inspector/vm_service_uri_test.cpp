/*
 * Checks how a debug service address is masked for printing and normalised for connecting, and how
 * a project root is resolved on disk.
 */
#include "preview_inspector/inspector/project_root.h"
#include "preview_inspector/inspector/vm_service_uri.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel::preview_inspector;

TEST(VmServiceUri, MasksTheAccessCode)
{
    // However many segments come before the closing ws, they turn into one mark: /a/b/c/ws gives
    // /<token>/ws. A path of ws alone has nothing to hide.
    struct Case {
        const char* uri;
        const char* masked;
    } cases[] = {
        {"ws://h:1/ab=/ws", "ws://h:1/<token>/ws"},
        {"ws://127.0.0.1:8181/a/b/c/ws", "ws://127.0.0.1:8181/<token>/ws"},
        {"http://h:1", "http://h:1/"},
        {"ws://h/ws", "ws://h/ws"},
        {"http://h:1/code=/", "http://h:1/<token>"},
        {"ws://[::1]:9/x/ws", "ws://[::1]:9/<token>/ws"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskVmServiceUri(QUrl(QString::fromUtf8(c.uri))), QString::fromUtf8(c.masked)) << c.uri;
}

TEST(VmServiceUri, NormalisesToTheWebSocketAddress)
{
    // The scheme follows the security of the input, http to ws and https to wss. User info, query
    // and fragment are dropped, and ws is added only if the path lacks it.
    struct Case {
        const char* uri;
        const char* normal;
    } cases[] = {
        {"http://127.0.0.1:8181/ab=/", "ws://127.0.0.1:8181/ab=/ws"},
        {"https://h/ab=", "wss://h/ab=/ws"},
        {"ws://h:1/ab=/ws", "ws://h:1/ab=/ws"},
        {"http://user:pw@h:2/c=/?q=1#f", "ws://h:2/c=/ws"},
        {"http://h:3", "ws://h:3/ws"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalizeVmServiceUri(QUrl(QString::fromUtf8(c.uri))).toString(), QString::fromUtf8(c.normal)) << c.uri;
}

TEST(ResolveProjectRoot, ResolvesLinksAndKeepsAMissingPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("link"))));
    // The temporary directory may itself lie behind a link, so the expected path is made canonical
    // too.
    const QString real = QFileInfo(dir.filePath(QStringLiteral("real"))).canonicalFilePath();
    EXPECT_EQ(resolveProjectRoot(dir.filePath(QStringLiteral("link"))), real);
    const QString missing = dir.filePath(QStringLiteral("missing/app"));
    EXPECT_EQ(resolveProjectRoot(missing), missing);
}
