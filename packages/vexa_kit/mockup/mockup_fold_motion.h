#pragma once
// The foldable mockup tells the views above it when its fold starts and stops moving. The report
// climbs the item tree from the mockup: every listener on the way hears it, nearest first, until one
// stops it (`stop()`), so an inner frame can keep a report to itself. A notification lives only while
// it is handed round: a handler reads `moving` and keeps that, not the notification.
//
//   MockupFoldMotionListener { onNotified: (n) => { page.folding = n.moving; n.stop() } ... }

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::vexa_kit {

class MockupFoldMotionNotification : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A fold motion notification comes from the foldable mockup.")
    Q_PROPERTY(bool moving READ moving CONSTANT)
    Q_PROPERTY(bool stopped READ stopped NOTIFY stoppedChanged)

public:
    explicit MockupFoldMotionNotification(bool moving, QObject* parent = nullptr)
        : QObject(parent), moving_(moving)
    {
    }
    bool moving() const { return moving_; }
    bool stopped() const { return stopped_; }
    // Listeners further up do not hear it.
    Q_INVOKABLE void stop();

    // Hands the report to each listener above `from` (not `from` itself), nearest first, until one
    // stops it.
    static void dispatch(QQuickItem* from, bool moving);

signals:
    void stoppedChanged();

private:
    bool moving_;
    bool stopped_ = false;
};

class MockupFoldMotionListener : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MockupFoldMotionListener(QQuickItem* parent = nullptr) : QQuickItem(parent) {}
    // For C++ owners, called before the signal; it may stop the notification too.
    void setOnNotified(std::function<void(MockupFoldMotionNotification&)> handler) { handler_ = std::move(handler); }
    void notify(MockupFoldMotionNotification& notification);

signals:
    void notified(varnel::vexa_kit::MockupFoldMotionNotification* notification);

private:
    std::function<void(MockupFoldMotionNotification&)> handler_;
};

} // namespace varnel::vexa_kit
