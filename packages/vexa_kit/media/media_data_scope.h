#pragma once
// Publishes the screen metrics (MediaData) to everything below it; the layer puts one at the top of
// every window with the window's own values. QML reads the attached `MediaData.size`, `.padding`,
// `.viewPadding` and `.devicePixelRatio`; C++ takes `MediaDataScope::maybeOf(item)`. Notifies only
// when the data differs.

#include "vexa_kit/media/media_data.h"
#include "vexa_kit/theme/scope_link.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct MediaDataValue {
    using Value = std::optional<MediaData>;
};

class MediaDataAttached;

class MediaDataScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY dataChanged)
    Q_PROPERTY(double devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio NOTIFY dataChanged)
    Q_PROPERTY(varnel::vexa_kit::MediaData media READ data NOTIFY dataChanged)

public:
    explicit MediaDataScope(QQuickItem* parent = nullptr);

    const MediaData& data() const { return *published_.value(); }
    void setData(const MediaData& data);
    QSizeF size() const { return data().size; }
    void setSize(const QSizeF& size);
    double devicePixelRatio() const { return data().devicePixelRatio; }
    void setDevicePixelRatio(double ratio);

    // The data nearest above `item`; absent outside any scope.
    static std::optional<MediaData> maybeOf(QQuickItem* item);

signals:
    void dataChanged();

private:
    ScopePublication<MediaDataValue> published_{this, MediaData{}};
};

class MediaDataAttached : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MediaData)
    QML_UNCREATABLE("MediaData is read through its attached properties.")
    QML_ATTACHED(varnel::vexa_kit::MediaDataAttached)
    // False outside any scope; the other values are then empty.
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(QSizeF size READ size NOTIFY changed)
    Q_PROPERTY(varnel::vexa_kit::MediaPadding padding READ padding NOTIFY changed)
    Q_PROPERTY(varnel::vexa_kit::MediaPadding viewPadding READ viewPadding NOTIFY changed)
    Q_PROPERTY(double devicePixelRatio READ devicePixelRatio NOTIFY changed)

public:
    explicit MediaDataAttached(QObject* attachee);

    static MediaDataAttached* qmlAttachedProperties(QObject* object);

    bool available() const { return data().has_value(); }
    QSizeF size() const { return data().value_or(MediaData{}).size; }
    MediaPadding padding() const { return data().value_or(MediaData{}).padding; }
    MediaPadding viewPadding() const { return data().value_or(MediaData{}).viewPadding; }
    double devicePixelRatio() const { return data().value_or(MediaData{}).devicePixelRatio; }

signals:
    void changed();

private:
    const std::optional<MediaData>& data() const;

    QPointer<ScopeLink<MediaDataValue>> link_;
};

} // namespace varnel::vexa_kit
