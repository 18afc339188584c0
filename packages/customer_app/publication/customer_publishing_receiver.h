#pragma once
// Takes the publishing notices that rise from the views inside it and hands them on: to a C++
// handler when one is set, and to QML as `moved`, whose `back` is a function to call (undefined on
// the overview).

#include "customer_app/publication/customer_publishing_location.h"

#include <QJSValue>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::customer_app {

namespace detail {
// The back action as an object QML can call; the engine owns it once wrapped.
class PublishingBack : public QObject {
    Q_OBJECT

public:
    explicit PublishingBack(std::function<void()> back) : back_(std::move(back)) {}
    Q_INVOKABLE void run() const { back_(); }

private:
    std::function<void()> back_;
};
} // namespace detail

class CustomerPublishingReceiver : public QQuickItem, public CustomerPublishingListener {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(varnel::customer_app::CustomerPublishingListener)

public:
    explicit CustomerPublishingReceiver(QQuickItem* parent = nullptr);

    void setHandler(std::function<void(const CustomerPublishingLocation&)> handler) { handler_ = std::move(handler); }
    bool publishingMoved(const CustomerPublishingLocation& location) override;

signals:
    // `page` is the page's name ("overview", "domain" …).
    void moved(const QString& projectId, const QString& page, const QString& label, const QJSValue& back);

private:
    std::function<void(const CustomerPublishingLocation&)> handler_;
};

} // namespace varnel::customer_app
