#pragma once
// The screen metrics a mockup's content reads: the metrics above (the toolkit's defaults outside any
// scope) with the simulated screen's size, and its safe area as both padding and view padding, so
// an app laid out inside behaves as on the device rather than in the application's window.

#include "vexa_kit/media/media_data_scope.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class MockupScreenMetrics : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY screenChanged)
    Q_PROPERTY(varnel::vexa_kit::MediaPadding safeArea READ safeArea WRITE setSafeArea NOTIFY screenChanged)

public:
    explicit MockupScreenMetrics(QQuickItem* parent = nullptr);
    ~MockupScreenMetrics() override;

    QSizeF screenSize() const { return screenSize_; }
    void setScreenSize(const QSizeF& size);
    MediaPadding safeArea() const { return safeArea_; }
    void setSafeArea(const MediaPadding& padding);

signals:
    void screenChanged();

protected:
    void componentComplete() override;

private:
    void republish();

    ScopePublication<MediaDataValue> published_{this, MediaData{}};
    QPointer<ScopeLink<MediaDataValue>> above_;
    QMetaObject::Connection aboveChanges_;
    QSizeF screenSize_;
    MediaPadding safeArea_;
};

} // namespace varnel::vexa_kit
