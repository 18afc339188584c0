#pragma once
// Picture files for the screenshot tests: real PNG and JPEG bytes from Qt's writers, a JPEG padded
// to an exact size or carrying a GPS position, a PNG header that claims a huge size, a GIF and an SVG.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>

namespace varnel::customer_app::testing {

// A picture whose pixels differ everywhere, so a lost or altered scan shows.
inline QImage customerTestImage(int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 4) % 256, (y * 5) % 256, (x * y) % 256));
    return image;
}

inline QByteArray encodedPicture(const QImage& image, const char* format, const QString& text = {})
{
    QImage tagged = image;
    if (!text.isEmpty())
        tagged.setText(QStringLiteral("Description"), text);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tagged.save(&buffer, format, 95);
    return bytes;
}

// `segment` (marker and body) put right after the JPEG's start marker.
inline QByteArray withJpegSegment(const QByteArray& jpeg, uchar marker, const QByteArray& body)
{
    QByteArray segment("\xFF", 1);
    segment.append(char(marker));
    const quint16 length = quint16(body.size() + 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(body);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// An Exif block whose GPS directory holds a latitude reference, as a phone camera writes one.
inline QByteArray gpsExif()
{
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    const auto u16 = [&tiff](quint16 v) { tiff.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&tiff](quint32 v) { for (int i = 0; i < 4; ++i) tiff.append(char((v >> (8 * i)) & 0xFF)); };
    u16(1); u16(0x8825); u16(4); u32(1); u32(26); u32(0);
    u16(1); u16(0x0001); u16(2); u32(2); tiff.append("N\0\0\0", 4); u32(0);
    return QByteArray("Exif\0\0", 6) + tiff;
}

// The JPEG grown to exactly `size` bytes by comment segments after its start marker.
inline QByteArray jpegOfSize(qsizetype size)
{
    QByteArray jpeg = encodedPicture(customerTestImage(), "jpeg");
    qsizetype missing = size - jpeg.size();
    while (missing > 0) {
        qsizetype whole = std::min<qsizetype>(missing, 65537);
        if (missing - whole > 0 && missing - whole < 4)
            whole -= 4;
        jpeg = withJpegSegment(jpeg, 0xFE, QByteArray(whole - 4, 'x'));
        missing -= whole;
    }
    return jpeg;
}

inline quint32 pngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A PNG start whose header claims `width` × `height`, with no pixel data behind it.
inline QByteArray pngHeaderClaiming(quint32 width, quint32 height)
{
    QByteArray data("IHDR", 4);
    const auto u32 = [](QByteArray& out, quint32 v) { for (int i = 3; i >= 0; --i) out.append(char((v >> (8 * i)) & 0xFF)); };
    u32(data, width);
    u32(data, height);
    data.append("\x08\x02\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    u32(png, 13);
    png.append(data);
    u32(png, pngCrc(data));
    return png;
}

// A whole, valid black PNG of `width` × `height` (one bit a pixel, so even a huge one is small).
inline QByteArray blackPng(quint32 width, quint32 height)
{
    const auto u32 = [](QByteArray& out, quint32 v) { for (int i = 3; i >= 0; --i) out.append(char((v >> (8 * i)) & 0xFF)); };
    const auto chunk = [&u32](QByteArray& out, const char* type, const QByteArray& body) {
        const QByteArray typed = QByteArray(type, 4) + body;
        u32(out, quint32(body.size()));
        out.append(typed);
        u32(out, pngCrc(typed));
    };
    QByteArray header;
    u32(header, width);
    u32(header, height);
    header.append("\x01\x00\x00\x00\x00", 5);
    // Each row: the filter byte and width / 8 bytes of black; qCompress prefixes the zlib stream
    // with its length, which PNG does not have.
    const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", qCompress(rows, 9).mid(4));
    chunk(png, "IEND", {});
    return png;
}

inline QByteArray gifBytes()
{
    return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00"
                      "\x01\x00\x01\x00\x00\x02\x02D\x01\x00;", 43);
}

inline QByteArray svgBytes()
{
    return QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\"/></svg>");
}

} // namespace varnel::customer_app::testing
