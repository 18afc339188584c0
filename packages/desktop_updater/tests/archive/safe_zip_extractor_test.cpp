/*
 * Extracts small built archives into a temporary stage folder and checks what ends up on disk: the
 * merged tree, the permission bits, and an unchanged stage after a refusal. The fixture writes the
 * archive beside the stage folder, so the archive itself never shows up in a stage listing.
 * Extraction failures are compared as text, with an empty string standing for success.
 */
#include "desktop_updater/archive/safe_zip_extractor.h"

#include "base/failures.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/testing/zip_builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using desktop_updater::testing::buildZip;
using desktop_updater::testing::ZipEntrySpec;

namespace {

// The mode goes into the high 16 bits, where Unix hosts keep it; the default 0100644 includes the
// regular-file type bits, not just the permissions.
ZipEntrySpec file(const char* name, const char* data = "data", quint32 mode = 0100644)
{
    return ZipEntrySpec{.name = name, .data = data, .externalAttributes = mode << 16};
}

// The name is used as given, so a trailing slash is for the caller to write.
ZipEntrySpec folder(const char* name, quint32 mode = 040755)
{
    return ZipEntrySpec{.name = name, .data = {}, .externalAttributes = mode << 16};
}

int modeOf(const QString& path)
{
    // lstat reports a link's own mode instead of its target's. The mask drops the file type, and
    // -1 can't equal any masked mode.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

class SafeZipExtraction : public ::testing::Test {
protected:
    QString archive(const QList<ZipEntrySpec>& entries)
    {
        // The same path is truncated and rewritten on each call. The local QFile closes on return,
        // so the bytes are flushed before the extractor opens the archive.
        const QString path = dir.filePath(QStringLiteral("artifact.zip"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(buildZip(entries));
        return path;
    }
    QString destination() const { return dir.filePath(QStringLiteral("stage/app")); }
    // The failure's text, or "" when extraction succeeds.
    QString extract(const QList<ZipEntrySpec>& entries, const QString& platform = QStringLiteral("linux"))
    {
        // Exceptions outside the VarnelError family are not turned into text; they escape and fail
        // the test.
        try {
            extractor.extractNow(archive(entries), destination(), platform);
            return {};
        } catch (const VarnelError& error) {
            return error.text();
        }
    }
    // Everything below the stage folder, to see that a refusal wrote nothing.
    QStringList stageListing() const
    {
        // Paths are kept relative to the temporary folder and sorted, because the iterator
        // promises no order. Hidden names are included, or a leftover folder starting with a dot
        // would go unnoticed.
        QStringList out;
        QDirIterator it(dir.filePath(QStringLiteral("stage")), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            out.append(it.next().mid(dir.path().size()));
        out.sort();
        return out;
    }

    QTemporaryDir dir;
    SafeZipExtractor extractor{1 << 20, 1 << 16};
};

} // namespace

TEST_F(SafeZipExtraction, ExtractsATreeAndMergesItIntoTheDestination)
{
    QDir().mkpath(destination());
    // A regular file is put where the archive has the folder bin/, so the merge has to replace it.
    QFile blocking(destination() + "/bin");
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    // The updater's artifact name is accepted here because it lies in sub/. At the top level the
    // same name is refused, even in upper case, as the refusal cases below show.
    EXPECT_EQ(extract({folder("bin/"), file("bin/tool", "#!/bin/sh\n", 0100755), file("README", "read"),
                       file("sub/.desktop_updater_artifact.zip", "not reserved here")}),
              QString());
    EXPECT_TRUE(QFileInfo(destination() + "/bin").isDir()) << "a folder replaces the file in its way";
    QFile tool(destination() + "/bin/tool");
    ASSERT_TRUE(tool.open(QIODevice::ReadOnly));
    EXPECT_EQ(tool.readAll(), "#!/bin/sh\n");
    EXPECT_TRUE(QFileInfo::exists(destination() + "/sub/.desktop_updater_artifact.zip"));
    EXPECT_EQ(stageListing().filter(QStringLiteral(".desktop_updater_extract_")), QStringList());
}

TEST_F(SafeZipExtraction, AppliesModesWithoutGivingOthersWrite)
{
    // Write permission for group and others is removed: 0777 becomes 0755, while 0644, 0755, 0700
    // and 0711 come through unchanged.
    EXPECT_EQ(extract({file("a", "x", 0100644), file("b", "x", 0100755), file("c", "x", 0100777), file("zero", "x", 0100000),
                       folder("plain/", 040644), folder("private/", 040700), folder("private/deep/", 040711)}),
              QString());
    EXPECT_EQ(modeOf(destination() + "/a"), 0644);
    EXPECT_EQ(modeOf(destination() + "/b"), 0755);
    EXPECT_EQ(modeOf(destination() + "/c"), 0755);
    EXPECT_EQ(modeOf(destination() + "/private"), 0700);
    EXPECT_EQ(modeOf(destination() + "/private/deep"), 0711);
    EXPECT_NE(modeOf(destination() + "/plain"), 0644) << "a folder without an execute bit is left as created";
    EXPECT_NE(modeOf(destination() + "/zero"), 0) << "bits of 0 change nothing";
}

TEST_F(SafeZipExtraction, RefusesWithoutWritingAnything)
{
    QDir().mkpath(destination());
    QFile kept(destination() + "/kept.txt");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("before");
    kept.close();
    // The listing already holds kept.txt, so comparing against it also shows that a refusal
    // removes no existing path.
    const QStringList before = stageListing();
    const struct {
        const char* name;
        QList<ZipEntrySpec> entries;
        const char* failure;
    } cases[] = {
        {"reserved at the top in upper case", {file(".DESKTOP_UPDATER_ARTIFACT.ZIP")},
         "FormatException: ZIP entry uses a reserved updater control-plane file: .DESKTOP_UPDATER_ARTIFACT.ZIP"},
        {"decodes longer than declared",
         {file("ok"), ZipEntrySpec{.name = "liar", .data = "longer than declared", .declaredUncompressedSize = 3}},
         "FormatException: ZIP entry decoded size differs from metadata: liar"},
        // Stopped at the first block past its declared size, before the bounded output's own limit.
        {"a bomb behind a small declared size",
         {ZipEntrySpec{.name = "bomb", .data = QByteArray(70000, 'b'), .declaredUncompressedSize = 10}},
         "FormatException: ZIP entry decoded size differs from metadata: bomb"},
        {"a link", {ZipEntrySpec{.name = "l", .data = "target", .externalAttributes = 0120777u << 16}},
         "FormatException: ZIP entry is a symbolic link: l"},
        {"zip-slip", {file("../escape")}, "FormatException: Unsafe update path: ../escape"},
    };
    // In the second case "ok" precedes the entry that decodes to 20 bytes instead of 3, so a
    // refusal at a later entry must leave no trace of an earlier one either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(extract(c.entries), QString::fromUtf8(c.failure));
        EXPECT_EQ(stageListing(), before) << "nothing written, the extraction folder gone";
    }
}

TEST_F(SafeZipExtraction, MacOSZipsAreLeftToTheSystemBeforeTheArchiveIsOpened)
{
    for (const QString& platform : {QString(), QStringLiteral("macos")}) {
        try {
            // No archive exists at this path, so the expected error can only come from a check
            // made before the file is opened.
            extractor.extractNow(dir.filePath(QStringLiteral("missing.zip")), destination(), platform);
            FAIL();
        } catch (const UnsupportedOperationError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("macOS app zips must be extracted with /usr/bin/ditto."));
        }
    }
}

TEST_F(SafeZipExtraction, AnArchiveOfTheRootAloneMakesAnEmptyDestination)
{
    // Three spellings of the root, none naming anything below it. The destination must still be
    // created, since nothing else in this test makes it.
    EXPECT_EQ(extract({folder("./"), folder("."), folder(".//")}), QString());
    EXPECT_TRUE(QFileInfo(destination()).isDir());
    EXPECT_TRUE(QDir(destination()).isEmpty());
}
