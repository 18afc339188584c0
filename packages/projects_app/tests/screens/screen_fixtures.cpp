/*
 * Makes small PNG files in memory for the screen tests and writes them to disk.
 */
#include "projects_app/tests/screens/screen_fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

namespace varnel::projects_app {

QByteArray pngOf(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray pngHeaderClaiming(quint32 width, quint32 height)
{
    QByteArray bytes = pngOf(4, 4);
    // A PNG starts with 8 signature bytes, then 4 of length and 4 of chunk type, so the big-endian
    // width sits at 16 and the height at 20.
    qToBigEndian(width, bytes.data() + 16);
    qToBigEndian(height, bytes.data() + 20);
    return bytes;
}

void writeScreenFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace varnel::projects_app
