#pragma once
// Wraps the customer mode and feeds product analytics: every pointer press and wheel turn anywhere
// below it, and every key event that the items below leave unhandled, is one activity report;
// while shown, each application state change is a foreground report. It only watches: it never
// takes focus, never accepts what it sees, and keys go on to its parent.

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerServerService;

class CustomerAnalyticsScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CustomerAnalyticsScope(QQuickItem* parent = nullptr);

    // The service the reports go to; none drops them. Set by the sign-in gate that places the scope.
    void setService(CustomerServerService* service) { service_ = service; }

signals:
    void activityReported();
    void foregroundReported(bool isForeground);

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One report per event, however many items below it is offered to.
    void seen(QEvent* event);
    void applicationStateChanged(Qt::ApplicationState state);

    CustomerServerService* service_ = nullptr;
    // Qt Quick offers child filters no wheel events: the window's own are watched instead.
    QPointer<QQuickWindow> window_;
    const QEvent* lastEvent_ = nullptr;
    quint64 lastTimestamp_ = 0;
    QEvent::Type lastType_ = QEvent::None;
};

} // namespace varnel::customer_app
