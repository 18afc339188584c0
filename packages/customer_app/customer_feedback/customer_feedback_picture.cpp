/*
 * Decodes pictures from raw bytes or base64 text and paints them in a Qt Quick item. Base64 is
 * decoded first, then the leading bytes choose the format, the size is checked, and only then are
 * the pixels read. A failure at any of these steps gives none, so callers need no exception
 * handling for a bad picture.
 */
#include "customer_app/customer_feedback/customer_feedback_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace varnel::customer_app {

std::optional<QByteArray> customerPictureFormat(const QByteArray& bytes)
{
    if (bytes.startsWith(QByteArray::fromRawData("\x89PNG\r\n\x1a\n", 8)))
        return QByteArrayLiteral("png");
    if (bytes.startsWith(QByteArray::fromRawData("\xff\xd8\xff", 3)))
        return QByteArrayLiteral("jpeg");
    return std::nullopt;
}

std::optional<QImage> decodeCustomerPicture(const QByteArray& bytes)
{
    const std::optional<QByteArray> format = customerPictureFormat(bytes);
    if (!format)
        return std::nullopt;
    QBuffer buffer;
    // The data goes in before the buffer is opened, as QBuffer ignores setData while open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, *format);
    // The limit below works from left to right in integers: 8192 / 1024 is 8, times 8192 is 65536,
    // / 1024 is 64, times 4 is 256 megabytes.
    reader.setAutoDetectImageFormat(false);
    // Four bytes a pixel of the largest picture allowed, in megabytes.
    reader.setAllocationLimit(customerPictureMaxSide / 1024 * customerPictureMaxSide / 1024 * 4);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > customerPictureMaxSide || size.height() > customerPictureMaxSide)
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QImage> decodeCustomerScreenshot(const QString& base64)
{
    // A character outside Latin-1 becomes '?', which is not base64 either, so the decoding stops
    // there.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || base64.isEmpty())
        return std::nullopt;
    return decodeCustomerPicture(*decoded);
}

CustomerPictureView::CustomerPictureView(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void CustomerPictureView::setImage(const QImage& image)
{
    if (image == image_)
        return;
    image_ = image;
    setImplicitSize(image_.width(), image_.height());
    emit imageChanged();
    update();
}

void CustomerPictureView::paint(QPainter* painter)
{
    if (image_.isNull())
        return;
    // An 800x400 picture in a 200x200 item is drawn at 200x100. A picture smaller than the item is
    // enlarged.
    const QSizeF fitted = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatio);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(QPointF(0, 0), fitted), image_);
}

} // namespace varnel::customer_app
