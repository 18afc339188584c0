#pragma once
// The incoming app links as the sign-in gate reads them: addresses of the program's own scheme and
// the hosted service's https login links, in arrival order. The application entry feeds it from its
// app-link queue; a failure of the source is reported and the stream goes on.

#include <QObject>
#include <QString>

namespace varnel::customer_app {

class CustomerLinkStream : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void linkArrived(const QString& address);
    void failed(const QString& message);
};

} // namespace varnel::customer_app
