/*
 * Loads one picture and paints it inside a rounded box. Changing the file or the SVG flag reloads
 * at once, while changing the radius or fill only schedules a repaint. load() drops both the image
 * and the renderer before it tries again, so at most one of them holds a picture when paint()
 * runs.
 */
#include "renewal_app/theme/renewal_picture_tile.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace varnel::renewal_app {

RenewalPictureTile::RenewalPictureTile(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

RenewalPictureTile::~RenewalPictureTile() = default;

void RenewalPictureTile::setFile(const QString& file)
{
    if (file == file_)
        return;
    file_ = file;
    // Loading comes before the signal, so a handler of fileChanged already reads the new `ready`.
    load();
    emit fileChanged();
}

void RenewalPictureTile::setSvg(bool svg)
{
    if (svg == svg_)
        return;
    svg_ = svg;
    load();
    emit fileChanged();
}

void RenewalPictureTile::setRadius(double radius)
{
    if (radius == radius_)
        return;
    radius_ = radius;
    update();
    emit radiusChanged();
}

void RenewalPictureTile::setFill(const QColor& fill)
{
    if (fill == fill_)
        return;
    fill_ = fill;
    update();
    emit fillChanged();
}

void RenewalPictureTile::load()
{
    image_ = QImage();
    renderer_.reset();
    bool ready = false;
    if (!file_.isEmpty()) {
        if (svg_) {
            auto renderer = std::make_unique<QSvgRenderer>(file_);
            if (renderer->isValid()) {
                renderer_ = std::move(renderer);
                ready = true;
            }
        } else {
            QImageReader reader(file_);
            // Applies the orientation stored in the picture's metadata, so image_.size() is that
            // of the upright picture.
            reader.setAutoTransform(true);
            image_ = reader.read();
            ready = !image_.isNull();
        }
    }
    // Going from one readable picture to another sends no readyChanged; the update() below is what
    // shows the new one.
    if (ready != ready_) {
        ready_ = ready;
        emit readyChanged();
    }
    update();
}

void RenewalPictureTile::paint(QPainter* painter)
{
    const QRectF box(0, 0, width(), height());
    QPainterPath clip;
    clip.addRoundedRect(box, radius_, radius_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->fillPath(clip, fill_);
    if (!ready_)
        return;
    painter->setClipPath(clip);
    const QSizeF natural = renderer_ ? QSizeF(renderer_->defaultSize()) : QSizeF(image_.size());
    // A 200x100 picture in a 50x50 box becomes 50x25 and starts at y 12.5; one without a size of
    // its own fills the box.
    QSizeF fitted = natural.isEmpty() ? box.size() : natural.scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    if (renderer_)
        renderer_->render(painter, target);
    else
        painter->drawImage(target, image_);
}

} // namespace varnel::renewal_app
