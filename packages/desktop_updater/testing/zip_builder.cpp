/*
 * Assembles a ZIP archive in memory: local headers with their data first, then the central
 * directory, then the end records. The first pass gathers the CRCs and local offsets that the
 * second needs, so both sets of headers describe the same bytes. Entries are written as given,
 * without validation, which lets a test produce names and sizes that a reader must refuse. The
 * reported layout gives the positions from which patchLittleEndian can alter a single field
 * afterwards.
 */
#include "desktop_updater/testing/zip_builder.h"

#include <zlib.h>

namespace varnel::desktop_updater::testing {

namespace {

// Lowest byte first, as ZIP stores integers: 0x0800 with width 2 appends 00 08. Bits above the
// width are dropped silently.
void put(QByteArray& out, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

// Overwrites in place and never grows the array, so at + width must stay within its size.
void patchLittleEndian(QByteArray& bytes, qint64 at, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

QByteArray buildZip(const QList<ZipEntrySpec>& entries, const QByteArray& comment, bool zip64End, ZipLayout* layout)
{
    QByteArray out;
    ZipLayout where;
    QList<quint32> crcs;
    for (const ZipEntrySpec& entry : entries) {
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size())));
        crcs.append(crc);
        const quint32 size = quint32(entry.data.size());
        // The stored size stays that of the real data, and so does the CRC; a declared value
        // changes the uncompressed size alone.
        const quint32 uncompressed = entry.declaredUncompressedSize.value_or(size);
        const quint16 flags = quint16((entry.dataDescriptor ? 0x8 : 0) | (entry.utf8Name ? 0x800 : 0));
        where.localOffsets.append(out.size());
        put(out, 0x04034b50, 4);
        put(out, 45, 2);
        put(out, flags, 2);
        put(out, 0, 2); // stored
        put(out, 0, 4); // time and date
        QByteArray extra;
        // In the ZIP64 block the uncompressed size comes first, the reverse of the 32-bit header
        // fields. The 16 counts the two 8-byte values, not the 4-byte block head.
        if (entry.zip64Sizes) {
            put(extra, 0x0001, 2);
            put(extra, 16, 2);
            put(extra, uncompressed, 8);
            put(extra, size, 8);
        }
        if (entry.dataDescriptor) {
            // With a descriptor the real CRC follows the data, so the header holds zero here.
            // ZIP64 sizes are still saturated, to point at the extra block.
            put(out, 0, 4);
            put(out, entry.zip64Sizes ? 0xFFFFFFFF : 0, 4);
            put(out, entry.zip64Sizes ? 0xFFFFFFFF : 0, 4);
        } else {
            put(out, crc, 4);
            put(out, entry.zip64Sizes ? 0xFFFFFFFF : size, 4);
            put(out, entry.zip64Sizes ? 0xFFFFFFFF : uncompressed, 4);
        }
        put(out, quint64(entry.name.size()), 2);
        put(out, quint64(extra.size()), 2);
        out += entry.name + extra + entry.data;
        if (entry.dataDescriptor) {
            if (entry.descriptorSignature)
                put(out, 0x08074b50, 4);
            put(out, crc, 4);
            // Compressed size first. CRC and sizes take 12 bytes, or 20 with ZIP64, and the
            // optional signature adds 4.
            put(out, size, entry.zip64Sizes ? 8 : 4);
            put(out, uncompressed, entry.zip64Sizes ? 8 : 4);
        }
    }
    where.centralStart = out.size();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ZipEntrySpec& entry = entries[i];
        const quint32 size = quint32(entry.data.size());
        const quint32 uncompressed = entry.declaredUncompressedSize.value_or(size);
        const quint16 flags = quint16((entry.dataDescriptor ? 0x8 : 0) | (entry.utf8Name ? 0x800 : 0));
        QByteArray extra;
        if (entry.zip64Sizes) {
            put(extra, 0x0001, 2);
            put(extra, 16, 2);
            put(extra, uncompressed, 8);
            put(extra, size, 8);
        }
        where.centralOffsets.append(out.size());
        put(out, 0x02014b50, 4);
        // Host system in the high byte, version 4.5 in the low one: host 3 gives 0x032D.
        put(out, (quint64(entry.hostSystem) << 8) | 45, 2);
        put(out, 45, 2);
        put(out, flags, 2);
        put(out, 0, 2);
        put(out, 0, 4);
        put(out, crcs[i], 4);
        put(out, entry.zip64Sizes ? 0xFFFFFFFF : size, 4);
        put(out, entry.zip64Sizes ? 0xFFFFFFFF : uncompressed, 4);
        put(out, quint64(entry.name.size()), 2);
        put(out, quint64(extra.size()), 2);
        put(out, 0, 2); // comment
        put(out, 0, 2); // disk
        put(out, 0, 2); // internal attributes
        put(out, entry.externalAttributes, 4);
        put(out, quint64(where.localOffsets[i]), 4);
        out += entry.name + extra;
    }
    const qint64 centralSize = out.size() - where.centralStart;
    if (zip64End) {
        const qint64 recordAt = out.size();
        put(out, 0x06064b50, 4);
        // The record's size leaves out its own first 12 bytes: 56 - 12 = 44.
        put(out, 44, 8);
        put(out, 45, 2);
        put(out, 45, 2);
        put(out, 0, 4);
        put(out, 0, 4);
        put(out, quint64(entries.size()), 8);
        put(out, quint64(entries.size()), 8);
        put(out, quint64(centralSize), 8);
        put(out, quint64(where.centralStart), 8);
        put(out, 0x07064b50, 4);
        put(out, 0, 4);
        put(out, quint64(recordAt), 8);
        put(out, 1, 4);
    }
    where.endPosition = out.size();
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    // Saturated fields send a reader to the ZIP64 record, through the 20-byte locator that ends
    // right where this record starts.
    put(out, zip64End ? 0xFFFF : quint64(entries.size()), 2);
    put(out, zip64End ? 0xFFFF : quint64(entries.size()), 2);
    put(out, zip64End ? 0xFFFFFFFF : quint64(centralSize), 4);
    put(out, zip64End ? 0xFFFFFFFF : quint64(where.centralStart), 4);
    put(out, quint64(comment.size()), 2);
    out += comment;
    if (layout)
        *layout = where;
    return out;
}

} // namespace varnel::desktop_updater::testing
