/*
 * Checks a ZIP's structure from its metadata alone, without decompressing anything. It finds the
 * end record by searching back from the end of the file, follows the ZIP64 records when a field is
 * saturated, and walks the central directory into a list of LocalRecord. That list is sorted by
 * offset, and each local header, with its data descriptor if flagged, is compared with the central
 * values. File reads go through Archive::readAt(), which keeps them within the file, and
 * preflightZipArchiveNow() turns read and range failures into FormatError. normalizeArchivePath()
 * is the common rule for entry names.
 */
#include "desktop_updater/archive/zip_preflight.h"

#include "desktop_updater/feed/update_errors.h"

#include "base/failures.h"
#include "desktop_updater/work/off_loop.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace varnel::desktop_updater {

namespace {

// A read outside a buffer: mapped to "ZIP metadata contains an invalid range." at the end.
struct RangeError : std::out_of_range {
    RangeError() : std::out_of_range("zip range") {}
};

// Starts at the last byte, which is the most significant: bytes 34 12 with width 2 give 0x1234.
quint64 littleEndian(const QByteArray& bytes, qsizetype at, int width)
{
    if (at < 0 || at + width > bytes.size())
        throw RangeError();
    quint64 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

quint32 uint16At(const QByteArray& bytes, qsizetype at) { return quint32(littleEndian(bytes, at, 2)); }
quint32 uint32At(const QByteArray& bytes, qsizetype at) { return quint32(littleEndian(bytes, at, 4)); }
// 64-bit fields are signed: 2^63 or more comes out negative and fails the overflow checks.
qint64 uint64At(const QByteArray& bytes, qsizetype at) { return qint64(littleEndian(bytes, at, 8)); }

// Signatures are written as littleEndian() returns them: the file bytes 50 4b 05 06 read as
// 0x06054b50.
constexpr quint32 endSignature = 0x06054b50;
constexpr quint32 locatorSignature = 0x07064b50;
constexpr quint32 zip64EndSignature = 0x06064b50;
constexpr quint32 centralSignature = 0x02014b50;
constexpr quint32 localSignature = 0x04034b50;
constexpr quint32 descriptorSignature = 0x08074b50;

struct EndOfCentralDirectory {
    // Absolute offset of the record in the file, not within the tail that was searched.
    qint64 position = 0;
    qint64 entryCount = 0;
    qint64 size = 0;
    qint64 offset = 0;
};

struct DirectoryLocation {
    qint64 entryCount = 0;
    qint64 size = 0;
    qint64 offset = 0;
    // First byte the directory must not reach into: the start of the end record, or of the ZIP64
    // record when one is used.
    qint64 limit = 0;
};

// A member is set only when its fixed-size field was saturated; callers fall back to that field
// with value_or().
struct Zip64Extra {
    std::optional<qint64> uncompressedSize, compressedSize, localHeaderOffset;
    std::optional<qint64> diskNumber;
};

// Holds what the central directory says about an entry. validateLocalRecord() then holds the local
// header and the descriptor against it.
struct LocalRecord {
    qint64 offset = 0;
    quint32 flags = 0, method = 0, crc32 = 0;
    qint64 compressedSize = 0, uncompressedSize = 0;
    QByteArray nameBytes;
    // Set when either central size is saturated; it selects 8-byte instead of 4-byte sizes in the
    // data descriptor.
    bool zip64Sizes = false;
};

// One possible reading of a descriptor's bytes, as its leading signature is optional.
struct DataDescriptorCandidate {
    quint32 crc32 = 0;
    qint64 compressedSize = 0, uncompressedSize = 0;
};

class Archive {
public:
    explicit Archive(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::ReadOnly))
            throw varnel::FileSystemError(file_.errorString(), path);
        length_ = file_.size();
    }
    qint64 length() const { return length_; }

    QByteArray readAt(qint64 offset, qint64 length)
    {
        if (offset < 0 || length < 0)
            throwFormatError("ZIP metadata range is invalid.");
        // Written as a subtraction because offset + length could overflow for values taken from
        // the file.
        if (offset > length_ || length > length_ - offset)
            throwFormatError("ZIP metadata is truncated.");
        if (!file_.seek(offset))
            throw varnel::FileSystemError(file_.errorString(), file_.fileName());
        const QByteArray out = file_.read(length);
        if (out.size() != length)
            throwFormatError("ZIP metadata is truncated.");
        return out;
    }

private:
    QFile file_;
    qint64 length_ = 0;
};

EndOfCentralDirectory readEndOfCentralDirectory(Archive& archive)
{
    // The record has 22 fixed bytes and a comment of at most 65535, so it must begin within the
    // last 65557 bytes.
    const qint64 tailLength = std::min<qint64>(archive.length(), 65557);
    const QByteArray tail = archive.readAt(archive.length() - tailLength, tailLength);
    for (qint64 at = tailLength - 22; at >= 0; --at) {
        if (uint32At(tail, at) != endSignature)
            continue;
        const qint64 comment = uint16At(tail, at + 20);
        // The comment must end exactly at the end of the file, which passes over most signatures
        // that merely occur inside a comment. In a 1000-byte file, a record at 968 with a 10-byte
        // comment fits: 968 + 22 + 10 = 1000.
        if (at + 22 + comment != tailLength)
            continue;
        const quint32 disk = uint16At(tail, at + 4), directoryDisk = uint16At(tail, at + 6);
        const quint32 onDisk = uint16At(tail, at + 8), total = uint16At(tail, at + 10);
        if (disk != 0 || directoryDisk != 0 || onDisk != total)
            throwFormatError("Multi-disk ZIP archives are unsupported.");
        return {archive.length() - tailLength + at, qint64(total), qint64(uint32At(tail, at + 12)), qint64(uint32At(tail, at + 16))};
    }
    throwFormatError("ZIP end-of-central-directory is malformed.");
}

DirectoryLocation readDirectoryLocation(Archive& archive, const EndOfCentralDirectory& end)
{
    // One saturated field is enough to take all values from the ZIP64 record. An archive with
    // exactly 65535 entries therefore needs that record too.
    if (end.entryCount != 0xFFFF && end.size != 0xFFFFFFFF && end.offset != 0xFFFFFFFF)
        return {end.entryCount, end.size, end.offset, end.position};
    if (end.position < 20)
        throwFormatError("ZIP64 locator is missing.");
    // The locator has a fixed 20 bytes and stands directly before the end record. It must name
    // disk 0 and a total of one disk.
    const QByteArray locator = archive.readAt(end.position - 20, 20);
    if (uint32At(locator, 0) != locatorSignature || uint32At(locator, 4) != 0 || uint32At(locator, 16) != 1)
        throwFormatError("ZIP64 locator is malformed.");
    const qint64 recordOffset = uint64At(locator, 8);
    const qint64 locatorAt = end.position - 20;
    // The record's fixed part is 56 bytes and must end before the locator. If fewer than 56 bytes
    // precede the locator, the right side is negative and every offset fails.
    if (recordOffset < 0 || recordOffset > locatorAt - 56)
        throwFormatError("ZIP64 directory record range is invalid.");
    const QByteArray record = archive.readAt(recordOffset, 56);
    // The stored size leaves out the 4-byte signature and the 8-byte size field itself, so the
    // smallest valid value is 56 - 12 = 44. The comparison with the maximum must come before the
    // sum, which could otherwise overflow.
    const qint64 recordSize = uint64At(record, 4);
    if (uint32At(record, 0) != zip64EndSignature || recordSize < 44 || recordSize > std::numeric_limits<qint64>::max() - recordOffset - 12
        || recordOffset + recordSize + 12 > locatorAt || uint32At(record, 16) != 0 || uint32At(record, 20) != 0)
        throwFormatError("ZIP64 directory record is malformed.");
    const qint64 onDisk = uint64At(record, 24), total = uint64At(record, 32);
    if (onDisk != total || total < 0)
        throwFormatError("ZIP64 entry count is invalid.");
    // Size and offset may still be negative here; preflight() rejects that before calculating with
    // them.
    return {total, uint64At(record, 40), uint64At(record, 48), recordOffset};
}

// Finds the ZIP64 block among the extra fields and reads the values whose fixed-size fields are
// saturated. With none saturated the extra data is not examined at all; with one saturated and no
// such block, the entry is refused.
Zip64Extra readZip64Extra(const QByteArray& extra, bool compressedSaturated, bool diskSaturated, bool offsetSaturated,
                          bool uncompressedSaturated)
{
    if (!compressedSaturated && !diskSaturated && !offsetSaturated && !uncompressedSaturated)
        return {};
    qsizetype at = 0;
    while (at < extra.size()) {
        if (extra.size() - at < 4)
            throwFormatError("ZIP extra field is truncated.");
        const quint32 id = uint16At(extra, at);
        const qsizetype size = uint16At(extra, at + 2);
        const qsizetype blockEnd = at + 4 + size;
        if (blockEnd > extra.size())
            throwFormatError("ZIP extra field length is invalid.");
        if (id == 0x0001) {
            Zip64Extra out;
            qsizetype cursor = at + 4;
            auto take = [&](int width, const char* missing) {
                // Bounded by the block and not by the whole extra data, so a short block cannot
                // borrow bytes from the next one.
                if (cursor + width > blockEnd)
                    throwFormatError(missing);
                const qint64 value = width == 8 ? uint64At(extra, cursor) : qint64(uint32At(extra, cursor));
                cursor += width;
                return value;
            };
            // The block stores only the saturated values, in this fixed order, so the order of the
            // calls matters. If only the offset is saturated, the first 8 bytes are the offset.
            if (uncompressedSaturated)
                out.uncompressedSize = take(8, "ZIP64 uncompressed size is missing.");
            if (compressedSaturated)
                out.compressedSize = take(8, "ZIP64 compressed size is missing.");
            if (offsetSaturated)
                out.localHeaderOffset = take(8, "ZIP64 local-header offset is missing.");
            if (diskSaturated)
                out.diskNumber = take(4, "ZIP64 disk number is missing.");
            return out;
        }
        at = blockEnd;
    }
    throwFormatError("Required ZIP64 entry metadata is missing.");
}

QString decodeName(const QByteArray& bytes, bool utf8)
{
    // Latin-1 gives every byte a character, so this branch cannot fail.
    if (!utf8)
        return QString::fromLatin1(bytes);
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
    // further call. The conversion happens on assignment to the QString, so hasError() has to come
    // after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString out = decoder.decode(bytes);
    if (decoder.hasError())
        throw varnel::FormatError(QStringLiteral("ZIP entry name is not valid UTF-8."));
    return out;
}

bool equalBytes(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// With a data descriptor the local header may leave a size at 0. For a central size of 500, a
// local 0 passes and a local 400 fails.
void validateDescriptorLocalSize(quint32 rawLocal, qint64 resolvedLocal, qint64 central, const char* message)
{
    if (rawLocal != 0 && resolvedLocal != central)
        throwFormatError(message);
}

void validateDataDescriptor(Archive& archive, const LocalRecord& record, qint64 limit, qint64 start)
{
    // A CRC and two sizes take 4 + 4 + 4 = 12 bytes, or 4 + 8 + 8 = 20 with ZIP64 sizes. The
    // optional signature adds 4.
    const qint64 minimum = record.zip64Sizes ? 20 : 12;
    const qint64 full = minimum + 4;
    const qint64 available = limit - start;
    if (available < minimum)
        throwFormatError("ZIP data descriptor is truncated.");
    const QByteArray bytes = archive.readAt(start, std::min(available, full));
    const int width = record.zip64Sizes ? 8 : 4;
    auto candidateAt = [&](qsizetype at) {
        DataDescriptorCandidate c;
        c.crc32 = uint32At(bytes, at);
        c.compressedSize = width == 8 ? uint64At(bytes, at + 4) : qint64(uint32At(bytes, at + 4));
        c.uncompressedSize = width == 8 ? uint64At(bytes, at + 4 + width) : qint64(uint32At(bytes, at + 4 + width));
        return c;
    };
    const bool signedStart = uint32At(bytes, 0) == descriptorSignature;
    QList<DataDescriptorCandidate> candidates;
    // A CRC can happen to equal the signature, so the bytes are read both with and without it, and
    // either match is accepted. The signed reading needs all the bytes, because it starts 4 later.
    if (signedStart && bytes.size() == full)
        candidates.append(candidateAt(4));
    candidates.append(candidateAt(0));
    bool negative = false;
    for (const DataDescriptorCandidate& c : candidates) {
        // Only 8-byte sizes can come out negative. The flag is kept for the error message, as the
        // other reading may still match.
        if (c.compressedSize < 0 || c.uncompressedSize < 0) {
            negative = true;
            continue;
        }
        if (c.crc32 == record.crc32 && c.compressedSize == record.compressedSize && c.uncompressedSize == record.uncompressedSize)
            return;
    }
    if (negative)
        throwFormatError("ZIP64 data descriptor metadata overflows.");
    // No reading matched; the remaining tests only choose the message.
    if (signedStart && bytes.size() < full)
        throwFormatError("ZIP data descriptor is truncated.");
    throwFormatError("ZIP data descriptor and central metadata differ.");
}

// limit is where the next local header or the central directory begins, so an entry's header, data
// and descriptor cannot run into what follows.
void validateLocalRecord(Archive& archive, const LocalRecord& record, qint64 limit)
{
    if (record.offset > limit - 30)
        throwFormatError("ZIP local-file header range is invalid.");
    const QByteArray header = archive.readAt(record.offset, 30);
    if (uint32At(header, 0) != localSignature)
        throwFormatError("ZIP local-file header is malformed.");
    // The flags must agree before bit 0x8 is used below to decide where the sizes are stored.
    if (uint16At(header, 6) != record.flags)
        throwFormatError("ZIP local and central general-purpose flags differ.");
    if (uint16At(header, 8) != record.method)
        throwFormatError("ZIP local and central compression methods differ.");
    const quint32 crc = uint32At(header, 14);
    const quint32 rawCompressed = uint32At(header, 18), rawUncompressed = uint32At(header, 22);
    const qint64 nameLength = uint16At(header, 26), extraLength = uint16At(header, 28);
    const qint64 dataStart = record.offset + 30 + nameLength + extraLength;
    // If the name and extra lengths alone pass the limit, the right side is negative and the entry
    // is refused, before either is read.
    if (dataStart < record.offset || record.compressedSize > limit - dataStart)
        throwFormatError("ZIP local-file data range is invalid.");
    if (!equalBytes(archive.readAt(record.offset + 30, nameLength), record.nameBytes))
        throwFormatError("ZIP local and central filenames differ.");
    const QByteArray extra = archive.readAt(record.offset + 30 + nameLength, extraLength);
    // A local header has no disk or offset field, so only the two sizes can be saturated.
    const Zip64Extra local = readZip64Extra(extra, rawCompressed == 0xFFFFFFFF, false, false, rawUncompressed == 0xFFFFFFFF);
    const qint64 compressed = local.compressedSize.value_or(qint64(rawCompressed));
    const qint64 uncompressed = local.uncompressedSize.value_or(qint64(rawUncompressed));
    if (compressed < 0 || uncompressed < 0)
        throwFormatError("ZIP64 local entry metadata overflows.");
    // Bit 0x8 says that the CRC and sizes follow the data. The header may then hold zeros, and the
    // descriptor has to match the central values.
    if (record.flags & 0x8) {
        if (crc != 0 && crc != record.crc32)
            throwFormatError("ZIP local and central CRC values differ.");
        validateDescriptorLocalSize(rawCompressed, compressed, record.compressedSize, "ZIP local and central compressed sizes differ.");
        validateDescriptorLocalSize(rawUncompressed, uncompressed, record.uncompressedSize,
                                    "ZIP local and central uncompressed sizes differ.");
        validateDataDescriptor(archive, record, limit, dataStart + record.compressedSize);
        return;
    }
    if (crc != record.crc32)
        throwFormatError("ZIP local and central CRC values differ.");
    if (compressed != record.compressedSize)
        throwFormatError("ZIP local and central compressed sizes differ.");
    if (uncompressed != record.uncompressedSize)
        throwFormatError("ZIP local and central uncompressed sizes differ.");
}

void preflight(const QString& path, qint64 maxEntryBytes, qint64 maxTotalBytes, bool rejectSymlinks)
{
    Archive archive(path);
    // Without this minimum the backward search would have no complete record to look at.
    if (archive.length() < 22)
        throwFormatError("ZIP end-of-central-directory is missing.");
    const EndOfCentralDirectory end = readEndOfCentralDirectory(archive);
    const DirectoryLocation location = readDirectoryLocation(archive, end);
    // Tested before reserve(), so a false count in the file cannot cause a huge allocation.
    if (location.entryCount > zipEntryCountLimit)
        throw varnel::FormatError(QStringLiteral("ZIP contains %1 entries; limit is %2.").arg(location.entryCount).arg(zipEntryCountLimit));
    if (location.offset < 0 || location.size < 0)
        throwFormatError("ZIP64 directory metadata overflows.");
    // The first test keeps the sum in the second from overflowing.
    if (location.size > std::numeric_limits<qint64>::max() - location.offset || location.offset + location.size > location.limit)
        throwFormatError("ZIP central-directory range is invalid.");
    const qint64 directoryEnd = location.offset + location.size;

    QList<LocalRecord> records;
    records.reserve(location.entryCount);
    qint64 cursor = location.offset;
    qint64 total = 0;
    for (qint64 i = 0; i < location.entryCount; ++i) {
        // 46 is the fixed part of a central header; the name, extra data and comment follow it.
        if (cursor > directoryEnd - 46)
            throwFormatError("ZIP central directory is truncated.");
        const QByteArray header = archive.readAt(cursor, 46);
        if (uint32At(header, 0) != centralSignature)
            throwFormatError("ZIP central-file header is malformed.");
        const qint64 nameLength = uint16At(header, 28), extraLength = uint16At(header, 30), commentLength = uint16At(header, 32);
        const qint64 next = cursor + 46 + nameLength + extraLength + commentLength;
        if (next > directoryEnd)
            throwFormatError("ZIP central-file metadata is truncated.");
        const QByteArray name = archive.readAt(cursor + 46, nameLength);
        const QByteArray extra = archive.readAt(cursor + 46 + nameLength, extraLength);
        const quint32 rawCompressed = uint32At(header, 20), rawUncompressed = uint32At(header, 24);
        const quint32 rawDisk = uint16At(header, 34), rawOffset = uint32At(header, 42);
        const Zip64Extra zip64 = readZip64Extra(extra, rawCompressed == 0xFFFFFFFF, rawDisk == 0xFFFF, rawOffset == 0xFFFFFFFF,
                                                rawUncompressed == 0xFFFFFFFF);
        // The disk number is 16 bits wide, so 0xFFFF is its saturated value, and the ZIP64 block
        // then supplies the real one.
        if (zip64.diskNumber.value_or(qint64(rawDisk)) != 0)
            throwFormatError("Multi-disk ZIP archives are unsupported.");
        LocalRecord record;
        record.uncompressedSize = zip64.uncompressedSize.value_or(qint64(rawUncompressed));
        record.compressedSize = zip64.compressedSize.value_or(qint64(rawCompressed));
        record.offset = zip64.localHeaderOffset.value_or(qint64(rawOffset));
        if (record.uncompressedSize < 0 || record.compressedSize < 0 || record.offset < 0)
            throwFormatError("ZIP64 entry metadata overflows.");
        if (record.uncompressedSize > maxEntryBytes)
            throw varnel::FormatError(QStringLiteral("ZIP entry exceeds the %1-byte limit.").arg(maxEntryBytes));
        // Added only after the entry has passed its own limit, which keeps each step of the sum
        // bounded.
        total += record.uncompressedSize;
        if (total > maxTotalBytes)
            throw varnel::FormatError(QStringLiteral("ZIP entries exceed the %1-byte cumulative limit.").arg(maxTotalBytes));
        record.flags = uint16At(header, 8);
        const QString decoded = decodeName(name, record.flags & 0x800);
        // Called only for its exception on an unsafe name; the result is not needed here.
        normalizeArchivePath(decoded);
        const quint32 host = uint16At(header, 4) >> 8;
        const quint32 attributes = uint32At(header, 38);
        // The high byte of the "version made by" field is the host system, 3 for Unix, whose mode
        // sits in the upper 16 attribute bits. A link with mode 0xA1FF, octal 0120777, masks to
        // 0xA000.
        if (rejectSymlinks && host == 3 && ((attributes >> 16) & 0xF000) == 0xA000)
            throw varnel::FormatError(QStringLiteral("ZIP entry is a symbolic link: ") + decoded);
        record.method = uint16At(header, 10);
        record.crc32 = uint32At(header, 16);
        record.nameBytes = name;
        record.zip64Sizes = rawCompressed == 0xFFFFFFFF || rawUncompressed == 0xFFFFFFFF;
        records.append(record);
        cursor = next;
    }
    // Bytes left over after the last counted entry mean that the count and the size disagree.
    if (cursor != directoryEnd)
        throwFormatError("ZIP central-directory size is inconsistent.");
    // The directory may list entries in another order than they are stored, and the limits below
    // need the stored order.
    std::stable_sort(records.begin(), records.end(), [](const LocalRecord& a, const LocalRecord& b) { return a.offset < b.offset; });
    for (qsizetype i = 0; i < records.size(); ++i) {
        // With entries at 0 and 120 and the directory at 300, the limits are 120 and 300.
        const qint64 limit = i + 1 < records.size() ? records[i + 1].offset : location.offset;
        // Equal offsets mean two entries share one local header, or the last one starts at the
        // directory itself. A last entry beyond the directory is caught by the header range test.
        if (limit == records[i].offset)
            throwFormatError("ZIP local-file offsets overlap.");
        validateLocalRecord(archive, records[i], limit);
    }
}

} // namespace

// Brings a name to a relative path with forward slashes: "a\b/./c" becomes "a/b/c", and "./"
// becomes empty, which callers must expect.
QString normalizeArchivePath(const QString& path)
{
    QString slashed = path;
    slashed.replace(u'\\', u'/');
    QStringList kept;
    for (const QString& segment : slashed.split(u'/')) {
        if (segment.isEmpty() || segment == u".")
            continue;
        kept.append(segment);
    }
    static const QRegularExpression drive(QStringLiteral("^[a-zA-Z]:"));
    // A ".." segment is refused rather than resolved, even in "a/../b", which would stay inside.
    // Whole segments are compared, so "a..b" is allowed. Absolute paths and drive prefixes such as
    // "C:" are refused as well.
    if (kept.contains(QStringLiteral("..")) || slashed.startsWith(u'/') || drive.match(slashed).hasMatch())
        throw varnel::FormatError(QStringLiteral("Unsafe update path: ") + path);
    return kept.join(u'/');
}

void preflightZipArchiveNow(const QString& file, qint64 maxEntryBytes, qint64 maxTotalBytes, bool rejectSymlinks)
{
    // Callers thus get a FormatError for a broken archive and for an unreadable one. RangeError
    // arrives in the last handler through its base class.
    try {
        preflight(file, maxEntryBytes, maxTotalBytes, rejectSymlinks);
    } catch (const varnel::FormatError&) {
        throw;
    } catch (const varnel::FileSystemError& error) {
        throw varnel::FormatError(QStringLiteral("Unable to read ZIP metadata: ") + error.message());
    } catch (const std::out_of_range&) {
        throw varnel::FormatError(QStringLiteral("ZIP metadata contains an invalid range."));
    }
}

// The arguments are by value and copied again into the lambda, so the check does not depend on the
// caller's variables while it runs.
QCoro::Task<void> preflightZipArchive(QString file, qint64 maxEntryBytes, qint64 maxTotalBytes, bool rejectSymlinks)
{
    // A named function: GCC 12 destroys a non-trivial temporary of a co_await operand twice.
    const std::function<void()> checking = [=] { preflightZipArchiveNow(file, maxEntryBytes, maxTotalBytes, rejectSymlinks); };
    co_await runOffLoop(checking);
}

} // namespace varnel::desktop_updater
