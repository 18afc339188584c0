#pragma once
// Where the knowledge page puts an address; the system clipboard unless a test gives another.

#include <QCoroTask>
#include <QString>

namespace varnel::customer_app {

class CustomerClipboard {
public:
    virtual ~CustomerClipboard() = default;
    // Fails when the text could not be placed.
    virtual QCoro::Task<void> setText(QString text) = 0;

    // QGuiApplication::clipboard().
    static CustomerClipboard& system();
};

} // namespace varnel::customer_app
