#pragma once
// Draws one picture file fitted inside the item, clipped to rounded corners over a fill: an SVG
// drawn from the file, anything else decoded as an image. `ready` says the picture could be read;
// the QML around it shows its fallback until then and when it never is.

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QSvgRenderer;

namespace varnel::renewal_app {

class RenewalPictureTile : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString file READ file WRITE setFile NOTIFY fileChanged)
    Q_PROPERTY(bool svg READ svg WRITE setSvg NOTIFY fileChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY fillChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit RenewalPictureTile(QQuickItem* parent = nullptr);
    ~RenewalPictureTile() override;

    const QString& file() const { return file_; }
    void setFile(const QString& file);
    bool svg() const { return svg_; }
    void setSvg(bool svg);
    double radius() const { return radius_; }
    void setRadius(double radius);
    const QColor& fill() const { return fill_; }
    void setFill(const QColor& fill);
    bool ready() const { return ready_; }

    void paint(QPainter* painter) override;

signals:
    void fileChanged();
    void radiusChanged();
    void fillChanged();
    void readyChanged();

private:
    void load();

    QString file_;
    bool svg_ = false;
    double radius_ = 0;
    QColor fill_ = Qt::transparent;
    bool ready_ = false;
    QImage image_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

} // namespace varnel::renewal_app
