#pragma once
// What the preview pane keeps and derives: the device it frames, the page address (empty while
// nothing runs), the colour the page reported, whether the page shows a load failure (the pane then
// drops the frame), and the room the frames get.

#include "ui/preview/varnel_preview_device.h"

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelPreviewPaneState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A device key (VarnelPreviewDevice::key); an unknown key keeps the previous device.
    Q_PROPERTY(QString deviceKey READ deviceKey WRITE setDeviceKey NOTIFY deviceChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool hasUrl READ hasUrl NOTIFY urlChanged)
    // A colour, or anything else for none.
    Q_PROPERTY(QVariant background READ backgroundValue WRITE setBackgroundValue NOTIFY screenColorChanged)
    // The page's reported colour, else the background, else white.
    Q_PROPERTY(QColor screenColor READ screenColor NOTIFY screenColorChanged)
    Q_PROPERTY(QSizeF room READ room WRITE setRoom NOTIFY frameChanged)
    // The device carries a measured profile: the measured frame draws it.
    Q_PROPERTY(bool measured READ measured NOTIFY deviceChanged)
    // The page at the current address shows a load failure.
    Q_PROPERTY(bool recovering READ recovering NOTIFY recoveringChanged)

public:
    explicit VarnelPreviewPaneState(QObject* parent = nullptr);

    const VarnelPreviewDevice& device() const { return device_; }
    QString deviceKey() const { return device_.key(); }
    void setDeviceKey(const QString& key);
    QString url() const { return url_; }
    void setUrl(const QString& url);
    bool hasUrl() const { return !url_.isEmpty(); }
    QColor background() const { return background_; }
    void setBackground(const QColor& colour);
    QVariant backgroundValue() const { return background_.isValid() ? QVariant(background_) : QVariant(); }
    void setBackgroundValue(const QVariant& value);
    QColor sampledBackground() const { return sampled_; }
    QColor screenColor() const;
    QSizeF room() const { return room_; }
    void setRoom(QSizeF room);
    bool measured() const { return device_.profileId.has_value(); }
    bool recovering() const { return recovering_; }

    // A colour the page at `url` reported; one for another page changes nothing.
    Q_INVOKABLE void takeBackground(const QString& url, const QColor& colour);
    // Whether the page at `url` shows a load failure; one for another page changes nothing.
    Q_INVOKABLE void takeRecovery(const QString& url, bool failed);

signals:
    void deviceChanged();
    void urlChanged();
    void screenColorChanged();
    void frameChanged();
    void recoveringChanged();

private:
    VarnelPreviewDevice device_ = VarnelPreviewDevice::desktop();
    QString url_;
    QColor background_;
    QColor sampled_;
    QSizeF room_;
    bool recovering_ = false;
};

} // namespace varnel::ui
