#pragma once
// The state of one image preview: the pan and zoom of its viewer, how often "새로고침" was pressed
// and the image address that reads the file again on every reload. The view keeps it for as long as
// it lives; a new path or a reload starts again unzoomed.

#include <QObject>
#include <QPointF>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace varnel::editor_app {

class VarnelImagePreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    // A new address per path and per reload, so the image is decoded from disk again.
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
    Q_PROPERTY(int reloadCount READ reloadCount NOTIFY sourceChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY transformChanged)
    Q_PROPERTY(double panX READ panX NOTIFY transformChanged)
    Q_PROPERTY(double panY READ panY NOTIFY transformChanged)
    Q_PROPERTY(bool isIdentity READ isIdentity NOTIFY transformChanged)
    // The size the image is decoded at, from the file's header; empty when the header is unreadable.
    Q_PROPERTY(QSize decodeSize READ decodeSize NOTIFY sourceChanged)

public:
    static constexpr double minimumZoom = 0.25;
    static constexpr double maximumZoom = 8.0;
    static constexpr int maximumDecodedSide = 4096;

    explicit VarnelImagePreviewModel(QObject* parent = nullptr);

    QString path() const { return path_; }
    void setPath(const QString& path);
    QUrl source() const;
    int reloadCount() const { return reloadCount_; }
    double zoom() const { return zoom_; }
    double panX() const { return pan_.x(); }
    double panY() const { return pan_.y(); }
    bool isIdentity() const { return zoom_ == 1.0 && pan_.isNull(); }
    QSize decodeSize() const { return decodeSize_; }

    // Scales by `factor` (clamped to the zoom limits) keeping the content under `at` in place; `at`
    // is in the viewer's coordinates.
    Q_INVOKABLE void zoomAt(double factor, QPointF at);
    Q_INVOKABLE void panBy(double dx, double dy);
    // "화면에 맞추기".
    Q_INVOKABLE void fit();
    // "새로고침".
    Q_INVOKABLE void reload();

    // The size an image of `size` is decoded at: within the limit, aspect kept, never enlarged.
    static QSize decodedSizeOf(QSize size);

signals:
    void pathChanged();
    void sourceChanged();
    void transformChanged();

private:
    void readDecodeSize();

    QString path_;
    QSize decodeSize_;
    int reloadCount_ = 0;
    double zoom_ = 1.0;
    QPointF pan_;
};

} // namespace varnel::editor_app
