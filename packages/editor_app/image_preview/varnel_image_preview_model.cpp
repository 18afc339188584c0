#include "editor_app/image_preview/varnel_image_preview_model.h"

#include <QImageReader>
#include <algorithm>

namespace varnel::editor_app {

VarnelImagePreviewModel::VarnelImagePreviewModel(QObject* parent) : QObject(parent) {}

void VarnelImagePreviewModel::setPath(const QString& path)
{
    if (path == path_)
        return;
    path_ = path;
    readDecodeSize();
    emit pathChanged();
    emit sourceChanged();
    fit();
}

QUrl VarnelImagePreviewModel::source() const
{
    if (path_.isEmpty())
        return {};
    QUrl url = QUrl::fromLocalFile(path_);
    // The image cache keys on the whole address: another query is another entry, read afresh.
    url.setQuery(QStringLiteral("reload=%1").arg(reloadCount_));
    return url;
}

void VarnelImagePreviewModel::zoomAt(double factor, QPointF at)
{
    if (!(factor > 0))
        return;
    const double zoom = std::clamp(zoom_ * factor, minimumZoom, maximumZoom);
    if (zoom == zoom_)
        return;
    // The content point under `at` is (at - pan) / zoom; it stays under `at`.
    pan_ = at - (at - pan_) * (zoom / zoom_);
    zoom_ = zoom;
    emit transformChanged();
}

void VarnelImagePreviewModel::panBy(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return;
    pan_ += QPointF(dx, dy);
    emit transformChanged();
}

void VarnelImagePreviewModel::fit()
{
    if (isIdentity())
        return;
    zoom_ = 1.0;
    pan_ = {};
    emit transformChanged();
}

void VarnelImagePreviewModel::reload()
{
    ++reloadCount_;
    readDecodeSize();
    emit sourceChanged();
    fit();
}

void VarnelImagePreviewModel::readDecodeSize()
{
    // Only the header is read here; the pixels are decoded by the image off the UI thread. The
    // image's own size limit would enlarge small images and fill the limit with large ones.
    const QSize size = path_.isEmpty() ? QSize() : QImageReader(path_).size();
    decodeSize_ = size.isValid() && !size.isEmpty() ? decodedSizeOf(size) : QSize();
}

QSize VarnelImagePreviewModel::decodedSizeOf(QSize size)
{
    if (size.width() <= maximumDecodedSide && size.height() <= maximumDecodedSide)
        return size;
    return size.scaled(maximumDecodedSide, maximumDecodedSide, Qt::KeepAspectRatio);
}

} // namespace varnel::editor_app
