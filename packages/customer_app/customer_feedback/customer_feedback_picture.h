#pragma once
// Pictures that other customers sent, shown on the board: only PNG and JPEG are decoded, by their
// own reader alone and never past 8192 pixels on a side, so no other image plug-in ever parses
// what the service passes on and a huge picture is refused from its header.

#include <QByteArray>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::customer_app {

inline constexpr int customerPictureMaxSide = 8192;

// "png" or "jpeg" when the bytes start with that format's signature, else none.
std::optional<QByteArray> customerPictureFormat(const QByteArray& bytes);
// The picture, or none when it is no PNG or JPEG, too large, or does not decode.
std::optional<QImage> decodeCustomerPicture(const QByteArray& bytes);
// The same for standard base64 text; text that is not valid base64 gives none.
std::optional<QImage> decodeCustomerScreenshot(const QString& base64);

// Draws its picture scaled to fit its size, keeping the proportions, from the top left.
class CustomerPictureView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)

public:
    explicit CustomerPictureView(QQuickItem* parent = nullptr);

    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage image_;
};

} // namespace varnel::customer_app
