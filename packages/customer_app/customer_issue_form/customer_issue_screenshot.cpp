/*
 * Turns a picked file into picture bytes that may be published, copying the wanted byte ranges so
 * that no pixel is encoded again. readCustomerScreenshot bounds the read, requires the bytes to
 * decode, strips them and requires the result to decode once more. withoutPictureMetadata chooses
 * the JPEG or the PNG walk, and both walks give none as soon as the structure does not add up.
 */
#include "customer_app/customer_issue_form/customer_issue_screenshot.h"

#include "customer_app/customer_feedback/customer_feedback_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace varnel::customer_app {

namespace {

std::optional<QByteArray> jpegWithoutMetadata(const QByteArray& bytes)
{
    QByteArray kept = bytes.left(2);
    qsizetype at = 2;
    while (at < bytes.size()) {
        if (uchar(bytes[at]) != 0xFF)
            return std::nullopt;
        // Fill bytes may stand before a marker.
        while (at + 1 < bytes.size() && uchar(bytes[at + 1]) == 0xFF)
            ++at;
        if (at + 1 >= bytes.size())
            return std::nullopt;
        const uchar marker = uchar(bytes[at + 1]);
        if (marker == 0xD9) {
            kept.append("\xFF\xD9", 2);
            return kept;
        }
        // These markers stand alone, without a length field; taking the next two bytes for a
        // length would throw the walk off.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            kept.append(bytes.mid(at, 2));
            at += 2;
            continue;
        }
        if (at + 4 > bytes.size())
            return std::nullopt;
        // The length counts its own two bytes but not the marker, so a length of 16 makes a
        // segment of 18 bytes, and less than 2 is impossible.
        const int length = qFromBigEndian<quint16>(bytes.constData() + at + 2);
        if (length < 2 || at + 2 + length > bytes.size())
            return std::nullopt;
        // From the start of scan on, the rest is the entropy-coded pixels and the markers inside them.
        if (marker == 0xDA) {
            kept.append(bytes.mid(at));
            return kept;
        }
        if (marker != 0xE1 && marker != 0xFE)
            kept.append(bytes.mid(at, 2 + length));
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<QByteArray> pngWithoutMetadata(const QByteArray& bytes)
{
    static const QByteArrayList dropped = {"tEXt", "zTXt", "iTXt", "eXIf", "tIME"};
    QByteArray kept = bytes.left(8);
    qsizetype at = 8;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes is
    // the smallest one.
    while (at + 12 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        // The loop condition keeps this subtraction from going below zero. With 100 bytes and a
        // chunk at 33, 55 data bytes fit and a length of 56 is refused.
        if (length > quint32(bytes.size() - at - 12))
            return std::nullopt;
        const QByteArray type = bytes.mid(at + 4, 4);
        const qsizetype whole = 12 + qsizetype(length);
        // Chunks are copied whole with their checksums, so nothing has to be recomputed.
        if (!dropped.contains(type))
            kept.append(bytes.mid(at, whole));
        at += whole;
        if (type == "IEND")
            return kept;
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> withoutPictureMetadata(const QByteArray& bytes)
{
    const std::optional<QByteArray> format = customerPictureFormat(bytes);
    if (!format)
        return std::nullopt;
    return *format == "png" ? pngWithoutMetadata(bytes) : jpegWithoutMetadata(bytes);
}

std::variant<QByteArray, CustomerScreenshotRefusal> readCustomerScreenshot(const QString& path)
{
    // A pipe or device behind the chosen name would block the reading or never end.
    if (!QFileInfo(path).isFile())
        return CustomerScreenshotRefusal::unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CustomerScreenshotRefusal::unreadable;
    // One byte past the limit tells a file that is too large without reading it whole.
    const QByteArray bytes = file.read(customerScreenshotLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return CustomerScreenshotRefusal::unreadable;
    if (bytes.size() > customerScreenshotLimit || !decodeCustomerPicture(bytes))
        return CustomerScreenshotRefusal::unsuitable;
    const std::optional<QByteArray> stripped = withoutPictureMetadata(bytes);
    // Decoding again makes sure that dropping segments or chunks left a picture that still opens.
    if (!stripped || !decodeCustomerPicture(*stripped))
        return CustomerScreenshotRefusal::unsuitable;
    return *stripped;
}

} // namespace varnel::customer_app
