#pragma once
// Scrolls a document view's highlighted lines into view after the frame that follows a new
// highlight, so the block sits 5 % from the top of its scrolling viewport. Frames come from the
// engine's frame scheduler, so tests step them by hand.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class KnowledgeHighlightScroller : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A Flickable.
    Q_PROPERTY(QQuickItem* viewport READ viewport WRITE setViewport NOTIFY changed)
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY changed)
    // A new value asks for the scroll; nothing happens while `active` is false.
    Q_PROPERTY(int key READ key WRITE setKey NOTIFY changed)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)

public:
    static constexpr double alignment = 0.05;

    using QObject::QObject;

    QQuickItem* viewport() const { return viewport_; }
    void setViewport(QQuickItem* viewport);
    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    int key() const { return key_; }
    void setKey(int key);
    bool active() const { return active_; }
    void setActive(bool active);

signals:
    void changed();

private:
    void request();
    void scroll();

    QPointer<QQuickItem> viewport_;
    QPointer<QQuickItem> target_;
    int key_ = 0;
    bool active_ = false;
};

} // namespace varnel::renewal_app
