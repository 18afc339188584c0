/*
 * Feeds built and deliberately damaged archives to the ZIP preflight and compares the refusal
 * message, an empty string meaning that the bytes passed. Most damage is done by building a valid
 * archive, then overwriting one field at an offset derived from the reported layout, so a refusal
 * can be traced to that field. The remaining tests cover path normalisation, Unix links, and the
 * limits on sizes and entry count.
 */
#include "desktop_updater/archive/zip_preflight.h"

#include "base/failures.h"
#include "desktop_updater/testing/zip_builder.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using desktop_updater::testing::buildZip;
using desktop_updater::testing::patchLittleEndian;
using desktop_updater::testing::ZipEntrySpec;
using desktop_updater::testing::ZipLayout;

namespace {

class ZipPreflight : public ::testing::Test {
protected:
    // The refusal's message, or "" when the bytes pass.
    QString refusalOf(const QByteArray& bytes, qint64 maxEntry = 1 << 20, qint64 maxTotal = 1 << 22, bool rejectSymlinks = true)
    {
        const QString file = dir.filePath(QStringLiteral("a.zip"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        // Closing flushes the buffered bytes; the preflight opens the file by its path and would
        // otherwise see a shorter one.
        out.close();
        // Catches FormatError alone, so another kind of exception fails the test. The message
        // comes without the "FormatException: " prefix that the extractor's failure text carries.
        try {
            preflightZipArchiveNow(file, maxEntry, maxTotal, rejectSymlinks);
            return {};
        } catch (const FormatError& error) {
            return error.message();
        }
    }
    QTemporaryDir dir;
};

ZipEntrySpec entry(const char* name, const char* data = "hello")
{
    return ZipEntrySpec{.name = name, .data = data};
}

// Two entries, with the layout to patch.
QByteArray pair(ZipLayout& layout, ZipEntrySpec first = entry("a.txt"), ZipEntrySpec second = entry("b/c.txt", "world!"))
{
    // No ZIP64 end records are written, so the end record directly follows the central directory
    // and endPosition - centralStart is exactly the directory's size.
    return buildZip({first, second}, {}, false, &layout);
}

} // namespace

TEST_F(ZipPreflight, FindsTheEndRecordOnlyWhereItsCommentEndsTheFile)
{
    ZipLayout layout;
    EXPECT_EQ(refusalOf(buildZip({entry("a.txt")}, QByteArray(10, 'c'))), QString());
    // The comment length says 0, yet five bytes follow the end record, so the record does not end
    // the file.
    EXPECT_EQ(refusalOf(buildZip({entry("a.txt")}) + "xxxxx"), QStringLiteral("ZIP end-of-central-directory is malformed."));
    // An end record takes at least 22 bytes, so 21 can't hold one.
    EXPECT_EQ(refusalOf(QByteArray(21, '\0')), QStringLiteral("ZIP end-of-central-directory is missing."));
    QByteArray saturated = pair(layout);
    // Offsets 8 and 10 of the end record are its two entry counts; 0xFFFF defers to ZIP64. The 20
    // bytes in front, where a locator belongs, are central directory data here, hence "malformed"
    // and not "missing".
    patchLittleEndian(saturated, layout.endPosition + 8, 0xFFFF, 2);
    patchLittleEndian(saturated, layout.endPosition + 10, 0xFFFF, 2);
    EXPECT_EQ(refusalOf(saturated), QStringLiteral("ZIP64 locator is malformed."));
    // An archive without entries is just the 22-byte end record at position 0, so the counts sit
    // at 8 and 10 directly, and there is no room for a locator before them.
    QByteArray tiny = buildZip({});
    patchLittleEndian(tiny, 8, 0xFFFF, 2);
    patchLittleEndian(tiny, 10, 0xFFFF, 2);
    EXPECT_EQ(refusalOf(tiny), QStringLiteral("ZIP64 locator is missing."));
    EXPECT_EQ(refusalOf(buildZip({ZipEntrySpec{.name = "big", .data = "zip64", .zip64Sizes = true}, entry("x")}, {}, true)), QString());
}

TEST_F(ZipPreflight, HeadersMustAgreeAndNotOverlap)
{
    ZipLayout layout;
    const QByteArray base = pair(layout);
    const qint64 local = layout.localOffsets[0], central = layout.centralOffsets[0];
    // Most patches touch the first entry's local header and leave the central one alone, so the
    // two disagree in one field. Local offsets used: 6 flags, 8 method, 14 CRC, 18 and 22 sizes,
    // 30 name. Offset 42 of a central header is its local offset; in the end record 4 is the disk
    // number and 12 the directory size.
    const struct {
        const char* name;
        std::function<void(QByteArray&)> patch;
        // More than one message may be right when several checks can notice the damage. The
        // directory shortened by 10 is such a case: its headers take 51 and 53 bytes, so 43 remain
        // for the second, fewer than its 46 fixed bytes.
        std::vector<const char*> messages;
    } cases[] = {
        {"untouched", [](QByteArray&) {}, {""}},
        {"one local offset twice", [&](QByteArray& b) { patchLittleEndian(b, layout.centralOffsets[1] + 42, quint64(local), 4); },
         {"ZIP local-file offsets overlap."}},
        {"directory size too small", [&](QByteArray& b) { patchLittleEndian(b, layout.endPosition + 12, quint64(layout.endPosition - layout.centralStart - 10), 4); },
         {"ZIP central-file metadata is truncated.", "ZIP central-directory size is inconsistent.", "ZIP central directory is truncated."}},
        {"directory size too large", [&](QByteArray& b) { patchLittleEndian(b, layout.endPosition + 12, quint64(layout.endPosition - layout.centralStart + 1), 4); },
         {"ZIP central-directory range is invalid."}},
        {"flags", [&](QByteArray& b) { patchLittleEndian(b, local + 6, 0x800, 2); }, {"ZIP local and central general-purpose flags differ."}},
        {"method", [&](QByteArray& b) { patchLittleEndian(b, local + 8, 8, 2); }, {"ZIP local and central compression methods differ."}},
        {"crc", [&](QByteArray& b) { patchLittleEndian(b, local + 14, 1, 4); }, {"ZIP local and central CRC values differ."}},
        {"compressed size", [&](QByteArray& b) { patchLittleEndian(b, local + 18, 4, 4); }, {"ZIP local and central compressed sizes differ."}},
        {"uncompressed size", [&](QByteArray& b) { patchLittleEndian(b, local + 22, 4, 4); }, {"ZIP local and central uncompressed sizes differ."}},
        {"name", [&](QByteArray& b) { b[local + 30] = 'A'; }, {"ZIP local and central filenames differ."}},
        {"local signature", [&](QByteArray& b) { b[local] = 'X'; }, {"ZIP local-file header is malformed."}},
        {"central signature", [&](QByteArray& b) { b[central] = 'X'; }, {"ZIP central-file header is malformed."}},
        {"multi-disk", [&](QByteArray& b) { patchLittleEndian(b, layout.endPosition + 4, 1, 2); }, {"Multi-disk ZIP archives are unsupported."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so patches never add up; the offsets stay valid because
        // patching doesn't change the length.
        QByteArray bytes = base;
        c.patch(bytes);
        const QString refusal = refusalOf(bytes);
        EXPECT_TRUE(std::any_of(c.messages.begin(), c.messages.end(), [&](const char* m) { return refusal == QString::fromUtf8(m); }))
            << refusal.toStdString();
    }
}

TEST_F(ZipPreflight, AcceptsMatchingDataDescriptorsInEveryForm)
{
    for (bool zip64 : {false, true}) {
        for (bool signature : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "zip64 " << zip64 << " signature " << signature);
            ZipLayout layout;
            const ZipEntrySpec described{.name = "d.txt", .data = "described", .dataDescriptor = true, .descriptorSignature = signature, .zip64Sizes = zip64};
            // The second entry is there for its offset: it starts where the first entry's
            // descriptor ends, which lets the descriptor be found by counting back.
            QByteArray bytes = buildZip({described, entry("after")}, {}, false, &layout);
            EXPECT_EQ(refusalOf(bytes), QString());
            // The descriptor's CRC no longer matches.
            const qint64 descriptorAt = layout.localOffsets[1] - (zip64 ? 20 : 12) - (signature ? 4 : 0);
            // A signed ZIP64 descriptor starts 24 bytes before the next header, with its CRC 4
            // bytes in; an unsigned plain one starts 12 before, with the CRC at once.
            patchLittleEndian(bytes, descriptorAt + (signature ? 4 : 0), 7, 4);
            EXPECT_EQ(refusalOf(bytes), QStringLiteral("ZIP data descriptor and central metadata differ."));
        }
    }
}

TEST_F(ZipPreflight, RefusesSixtyFourBitSizesThatOverflow)
{
    ZipLayout layout;
    QByteArray bytes = buildZip({ZipEntrySpec{.name = "big", .data = "x", .zip64Sizes = true}}, {}, false, &layout);
    // The central header's ZIP64 extra: after 46 bytes and the 3-byte name, a 4-byte block head.
    patchLittleEndian(bytes, layout.centralOffsets[0] + 46 + 3 + 4, quint64(1) << 63, 8);
    // 2^63 is the first value that a signed 64-bit integer can't hold. The local header still says
    // 1, so the message also shows that the overflow is reported and not a mismatch between
    // headers.
    EXPECT_EQ(refusalOf(bytes), QStringLiteral("ZIP64 entry metadata overflows."));
}

TEST_F(ZipPreflight, AnArchiveCutAnywhereIsRefusedWithoutACrash)
{
    // The mix of entries makes the cuts fall in headers, data, a descriptor, the directory, the
    // end record and the four-byte comment. The full length is left out of the loop, as that
    // archive is whole.
    const QByteArray whole = buildZip({entry("a.txt"), ZipEntrySpec{.name = "d", .data = "dd", .dataDescriptor = true}, entry("z")}, "note");
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_NE(refusalOf(whole.left(cut)), QString());
    }
}

TEST_F(ZipPreflight, RefusesUnsafePathsAndNormalisesTheRest)
{
    // Backslashes count as separators. "a\..\b" would resolve to b inside the root and is refused
    // all the same, so a ".." segment is enough, wherever the path would end up.
    for (const char* name : {"../x", "a\\..\\b", "/abs", "\\abs", "C:x", "a/../../b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(refusalOf(buildZip({entry(name)})), QStringLiteral("Unsafe update path: ") + QString::fromUtf8(name));
    }
    // Empty and "." segments disappear and backslashes become slashes. An empty result therefore
    // stands for the archive's root.
    EXPECT_EQ(normalizeArchivePath(QStringLiteral("./a//b")), QStringLiteral("a/b"));
    EXPECT_EQ(normalizeArchivePath(QStringLiteral("./")), QString());
    EXPECT_EQ(normalizeArchivePath(QStringLiteral("a\\b/")), QStringLiteral("a/b"));
}

TEST_F(ZipPreflight, RefusesUnixLinksWhenAsked)
{
    const ZipEntrySpec unixLink{.name = "l", .data = "target", .externalAttributes = 0120777u << 16, .hostSystem = 3};
    ZipEntrySpec otherHost = unixLink;
    // Host 3 is Unix. For host 0 the high attribute bits are not taken as a Unix mode, so the same
    // bits no longer mean a link.
    otherHost.hostSystem = 0;
    EXPECT_EQ(refusalOf(buildZip({unixLink})), QStringLiteral("ZIP entry is a symbolic link: l"));
    EXPECT_EQ(refusalOf(buildZip({unixLink}), 1 << 20, 1 << 22, false), QString());
    EXPECT_EQ(refusalOf(buildZip({otherHost})), QString());
}

TEST_F(ZipPreflight, HoldsTheSizeAndCountLimits)
{
    EXPECT_EQ(refusalOf(buildZip({entry("a", "123456")}), 5), QStringLiteral("ZIP entry exceeds the 5-byte limit."));
    // Each entry is within its own limit of 5, but 4 + 4 = 8 passes the total of 7. With a total
    // of 8 the same archive is accepted, so the limit is inclusive.
    EXPECT_EQ(refusalOf(buildZip({entry("a", "1234"), entry("b", "1234")}), 5, 7),
              QStringLiteral("ZIP entries exceed the 7-byte cumulative limit."));
    EXPECT_EQ(refusalOf(buildZip({entry("a", "1234"), entry("b", "1234")}), 5, 8), QString());

    QList<ZipEntrySpec> many;
    many.reserve(zipEntryCountLimit);
    for (qint64 i = 0; i < zipEntryCountLimit; ++i)
        many.append(ZipEntrySpec{.name = QByteArray::number(i), .data = {}});
    // ZIP64 end records are needed because a count this large doesn't fit the 16-bit fields.
    // Exactly the limit passes.
    EXPECT_EQ(refusalOf(buildZip(many, {}, true)), QString());
    ZipLayout layout;
    QByteArray over = buildZip({entry("a")}, {}, true, &layout);
    // The ZIP64 record's two counts: 100,001 entries.
    const qint64 recordAt = layout.endPosition - 20 - 56;
    // The 56-byte record and the 20-byte locator lie right before the end record. The archive
    // really holds one entry, so the refusal rests on the declared count.
    patchLittleEndian(over, recordAt + 24, 100001, 8);
    patchLittleEndian(over, recordAt + 32, 100001, 8);
    EXPECT_EQ(refusalOf(over), QStringLiteral("ZIP contains 100001 entries; limit is 100000."));
}
