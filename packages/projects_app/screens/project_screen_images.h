#pragma once
// Decodes loaded captures for the views off the event loop: Image items ask for
// "image://projectscreens/<token>", at a source width of 256 for thumbnails or at full size, and the
// provider decodes the bytes a model published under that token. A token that is gone, or bytes
// that do not decode, give no image, so the view shows its error text.

#include <QByteArray>
#include <QQuickImageProvider>
#include <QString>

class QQmlEngine;

namespace varnel::projects_app {

class ProjectScreenImages : public QQuickImageProvider {
public:
    static inline const QString providerId = QStringLiteral("projectscreens");

    ProjectScreenImages();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // Adds the provider to `engine` unless it has one.
    static void installIn(QQmlEngine* engine);
    // The URL the bytes can be shown by until they are withdrawn.
    static QString publish(const QByteArray& bytes);
    static void withdraw(const QString& url);
};

} // namespace varnel::projects_app
