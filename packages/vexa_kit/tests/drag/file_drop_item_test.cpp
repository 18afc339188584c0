// A desktop drop's files: local file URLs only, with the path, the MIME type the system gives the file
// and the name after the last "/".

#include "vexa_kit/drag/file_drop_item.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// The input mixes two files, a web URL and a directory, and the result keeps the input order, so
// four URLs give three items.
TEST(FileDropItem, LocalFilesCarryPathMimeTypeAndName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notes = dir.filePath(QStringLiteral("노트 1.md"));
    const QString image = dir.filePath(QStringLiteral("shot.png"));
    for (const QString& path : {notes, image}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file gets content that agrees with its suffix, so the types expected below hold
        // whether the lookup goes by name or by content.
        file.write(path.endsWith(QLatin1String(".png")) ? QByteArray("\x89PNG\r\n\x1a\n", 8) : QByteArray("# 제목\n"));
    }
    const QList<FileDropItem> items = fileDropItemsOf(QList<QUrl>{
            QUrl::fromLocalFile(notes), QUrl(QStringLiteral("https://example.com/a.txt")), QUrl::fromLocalFile(image),
            QUrl::fromLocalFile(dir.path())});
    // The web URL is left out rather than kept as an empty item, which moves the image to index 1
    // and the directory to index 2.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], (FileDropItem{notes, QStringLiteral("text/markdown"), QStringLiteral("노트 1.md")}));
    EXPECT_EQ(items[1], (FileDropItem{image, QStringLiteral("image/png"), QStringLiteral("shot.png")}));
    // A directory has a local file URL too and so counts as an item. Its name differs on each run,
    // hence the comparison with QDir.
    EXPECT_EQ(items[2].mimeType, QStringLiteral("inode/directory"));
    EXPECT_EQ(items[2].name, QDir(dir.path()).dirName());
}

TEST(FileDropItem, NothingButLocalFileUrlsIsAFile)
{
    // The second URL has the file scheme but names a host. QUrl::isLocalFile() accepts such a URL,
    // so a check of the scheme alone would let it through.
    for (const char* text : {"https://example.com/a.txt", "file://otherhost/share/a.txt", "", "mailto:a@example.com"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(FileDropItem::fromUrl(QUrl(QString::fromLatin1(text))));
    }
    // QML hands over a list of variants instead of a typed list; the same filter applies to it.
    const QVariant fromQml = QVariantList{QUrl(QStringLiteral("file:///tmp/missing.txt")), QUrl(QStringLiteral("http://x/y"))};
    const QList<FileDropItem> items = fileDropItemsOf(fromQml);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].path, QStringLiteral("/tmp/missing.txt"));
    EXPECT_EQ(items[0].mimeType, QStringLiteral("text/plain")) << "a file that cannot be read goes by its name";
    EXPECT_EQ(items[0].name, QStringLiteral("missing.txt"));
}

} // namespace
} // namespace varnel::vexa_kit
