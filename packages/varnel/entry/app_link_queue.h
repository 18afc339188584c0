#pragma once
// The process's incoming app links with their one reader, the sign-in gate. Links that arrive before
// the gate listens are kept and handed over, in arrival order, once it connects to `linkArrived`;
// after that every link goes straight through. A failure of a link source is dropped: the queue
// stays open, and the gate never sees it.

#include "customer_app/gate/customer_link_stream.h"

#include <QList>
#include <QString>

namespace varnel::app {

class AppLinkQueue final : public customer_app::CustomerLinkStream {
    Q_OBJECT

public:
    using customer_app::CustomerLinkStream::CustomerLinkStream;

    void add(const QString& address);
    // A link source's failure; ignored.
    void addError(const QString& message);

    // Links kept for a reader that is not listening yet.
    const QList<QString>& pending() const { return pending_; }

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    bool listening() const;
    void deliverPending();

    QList<QString> pending_;
    bool delivering_ = false;
};

} // namespace varnel::app
