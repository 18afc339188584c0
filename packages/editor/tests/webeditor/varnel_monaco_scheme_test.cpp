// The scheme serves the page and the unpacked editor files and nothing else.

#include "editor/webeditor/varnel_monaco_scheme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::editor {

TEST(MonacoScheme, ServesOnlyThePageAndFilesInsideTheVsFolder)
{
    // Resolved through links, because the served path compared with it below is a resolved one
    // too.
    const QString vs = QFileInfo(varnelMonacoAssetDir() + QStringLiteral("/vs")).canonicalFilePath();
    // A file beside the vs folder that a path escape would reach.
    QFile beside(varnelMonacoAssetDir() + QStringLiteral("/secret.txt"));
    // The file has to exist, or the refusals below could come from its absence and prove nothing
    // about the escape.
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    const auto served = [](const char* url) { return varnelMonacoSchemeFile(QUrl(QString::fromUtf8(url))); };
    EXPECT_EQ(served("varnel-monaco://editor/index.html"), QStringLiteral(":/varnel/monaco/index.html"));
    EXPECT_EQ(served("varnel-monaco://editor/qwebchannel.js"), QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    EXPECT_TRUE(QFile::exists(served("varnel-monaco://editor/index.html")));
    // The escape is tried plainly and percent-encoded. The others are a file outside vs, a foreign
    // host, foreign schemes, the folder itself and a missing file; an empty string is the refusal.
    for (const char* refused : {"varnel-monaco://editor/vs/../secret.txt", "varnel-monaco://editor/vs/%2e%2e/secret.txt",
                                "varnel-monaco://editor/secret.txt", "varnel-monaco://other/index.html", "file:///etc/passwd",
                                "varnel-monaco://editor/vs/", "varnel-monaco://editor/vs/missing.js", "https://editor/index.html"})
        EXPECT_EQ(served(refused), QString()) << refused;
    // Only this check needs the fetched editor files, so the refusals are tested without them too.
    if (varnelMonacoAssetsPresent())
        EXPECT_EQ(served("varnel-monaco://editor/vs/loader.js"), vs + QStringLiteral("/loader.js"));
    QFile::remove(beside.fileName());
}

TEST(MonacoScheme, ALinkOutOfTheVsFolderServesNothing)
{
    if (!varnelMonacoAssetsPresent())
        GTEST_SKIP() << "the editor's page code was not fetched at configure time (no npm or no network)";
    QTemporaryDir outside;
    // The temporary QFile closes at the end of the statement and leaves an empty file behind.
    ASSERT_TRUE(QFile(outside.filePath(QStringLiteral("x.js"))).open(QIODevice::WriteOnly));
    const QString link = varnelMonacoAssetDir() + QStringLiteral("/vs/varnel-test-link.js");
    // A link left by an interrupted run would make QFile::link fail. Removing a link does not
    // touch its target.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("x.js")), link));
    // The link's own path lies inside vs and its target exists, so only resolving the link shows
    // that it leads outside.
    EXPECT_EQ(varnelMonacoSchemeFile(QUrl(QStringLiteral("varnel-monaco://editor/vs/varnel-test-link.js"))), QString());
    QFile::remove(link);
}

} // namespace varnel::editor
