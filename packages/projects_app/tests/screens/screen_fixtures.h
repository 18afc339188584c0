#pragma once
// Small PNG captures for the store-screen tests: real images, and headers that claim other sizes.

#include <QByteArray>
#include <QColor>
#include <QString>

namespace varnel::projects_app {

// A real PNG of the size, filled with `fill`.
QByteArray pngOf(int width, int height, QColor fill = QColor(40, 120, 220));
// A valid signature and image header that claims the size; nothing after it decodes.
QByteArray pngHeaderClaiming(quint32 width, quint32 height);
void writeScreenFile(const QString& path, const QByteArray& bytes);

} // namespace varnel::projects_app
