#pragma once
// Keeps its children out of the screen's padding: lays each child item out inside its own bounds
// less the padding of the media data above it, and publishes that padding as consumed (padding 0,
// view padding reduced by it), so nothing below pads again.

#include "vexa_kit/media/media_data_scope.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class SafeArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The padding applied to the children.
    Q_PROPERTY(varnel::vexa_kit::MediaPadding padding READ padding NOTIFY paddingChanged)

public:
    explicit SafeArea(QQuickItem* parent = nullptr);
    ~SafeArea() override;

    MediaPadding padding() const { return padding_; }

signals:
    void paddingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void follow();
    void reread();
    void layOut(QQuickItem* child) const;

    ScopePublication<MediaDataValue> published_{this};
    QPointer<ScopeLink<MediaDataValue>> above_;
    QMetaObject::Connection aboveChanges_;
    MediaPadding padding_;
};

} // namespace varnel::vexa_kit
