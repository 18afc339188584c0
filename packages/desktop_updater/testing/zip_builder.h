#pragma once
// Builds small ZIP archives byte by byte for the archive tests: stored entries with a real CRC-32,
// optional data descriptors (signed or not), ZIP64 sizes and end records, Unix or other hosts. The
// layout it reports lets a test patch single fields to make the broken cases.

#include <QByteArray>
#include <QList>
#include <optional>

namespace varnel::desktop_updater::testing {

struct ZipEntrySpec {
    QByteArray name;
    QByteArray data;
    // Unix mode in the high 16 bits, as zip tools write it (e.g. 0100644 << 16).
    quint32 externalAttributes = 0100644u << 16;
    quint8 hostSystem = 3;
    bool utf8Name = false;
    bool dataDescriptor = false;
    bool descriptorSignature = true;
    bool zip64Sizes = false;
    // The uncompressed size both headers declare, when it is to differ from the data's.
    std::optional<quint32> declaredUncompressedSize;
};

struct ZipLayout {
    QList<qint64> localOffsets;
    QList<qint64> centralOffsets;
    qint64 centralStart = 0;
    qint64 endPosition = 0;
};

QByteArray buildZip(const QList<ZipEntrySpec>& entries, const QByteArray& comment = {}, bool zip64End = false,
                    ZipLayout* layout = nullptr);

// Writes a little-endian integer into bytes at a position.
void patchLittleEndian(QByteArray& bytes, qint64 at, quint64 value, int width);

} // namespace varnel::desktop_updater::testing
