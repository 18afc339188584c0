#pragma once
// The remote-app state over the hosted-service client. The remote apps themselves are not here yet:
// the controller holds its service until it is disposed, after which it holds none.

#include <QObject>

namespace varnel::customer_app {

class CustomerServerService;

class CustomerRemoteController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool disposed READ isDisposed NOTIFY disposedChanged)

public:
    explicit CustomerRemoteController(CustomerServerService* service, QObject* parent = nullptr);

    // None once disposed.
    CustomerServerService* service() const { return service_; }
    bool isDisposed() const { return disposed_; }
    // Ends the controller; later calls do nothing.
    void dispose();

signals:
    void disposedChanged();

private:
    CustomerServerService* service_;
    bool disposed_ = false;
};

} // namespace varnel::customer_app
