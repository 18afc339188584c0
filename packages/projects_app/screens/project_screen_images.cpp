/*
 * Keeps published PNG bytes in one process-wide table and decodes them when an Image item asks for
 * their URL. A model calls publish() to get a URL with a fresh token and withdraw() with that same
 * URL to drop the bytes. Requests arrive on decoding threads, so every access to the table holds
 * its mutex.
 */
#include "projects_app/screens/project_screen_images.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QQmlEngine>

namespace varnel::projects_app {

namespace {

// Shared with the decoding threads; the bytes are implicitly shared, so a decode keeps its copy
// even when the model withdraws them meanwhile.
struct PublishedScreens {
    QMutex mutex;
    QHash<QString, QByteArray> bytes;
    // Counts up and is never reset, so a withdrawn token is not given to other bytes and an old
    // URL cannot show a new picture.
    quint64 next = 0;
};

PublishedScreens& publishedScreens()
{
    static PublishedScreens published;
    return published;
}

const QString& screenUrlPrefix()
{
    static const QString prefix = QStringLiteral("image://") + ProjectScreenImages::providerId + u'/';
    return prefix;
}

} // namespace

ProjectScreenImages::ProjectScreenImages()
    : QQuickImageProvider(QQuickImageProvider::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading)
{
}

QImage ProjectScreenImages::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QByteArray bytes;
    {
        // The lock covers only the lookup, so a slow decode does not hold up publishing or other
        // requests.
        PublishedScreens& published = publishedScreens();
        QMutexLocker lock(&published.mutex);
        bytes = published.bytes.value(id);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize full = reader.size();
    // Only the requested width counts; the height follows the picture's proportions. A 1080x1920
    // capture asked for at 256 becomes 256x455, and a very flat one keeps at least one row.
    if (requestedSize.width() > 0 && full.width() > 0)
        reader.setScaledSize(QSize(requestedSize.width(), qMax(1, full.height() * requestedSize.width() / full.width())));
    const QImage image = reader.read();
    if (size)
        *size = image.size();
    return image;
}

void ProjectScreenImages::installIn(QQmlEngine* engine)
{
    // The engine takes ownership of the provider.
    if (engine && !engine->imageProvider(providerId))
        engine->addImageProvider(providerId, new ProjectScreenImages());
}

QString ProjectScreenImages::publish(const QByteArray& bytes)
{
    PublishedScreens& published = publishedScreens();
    QMutexLocker lock(&published.mutex);
    const QString token = QString::number(++published.next);
    published.bytes.insert(token, bytes);
    return screenUrlPrefix() + token;
}

void ProjectScreenImages::withdraw(const QString& url)
{
    PublishedScreens& published = publishedScreens();
    QMutexLocker lock(&published.mutex);
    published.bytes.remove(url.mid(screenUrlPrefix().size()));
}

} // namespace varnel::projects_app
