#pragma once
// The operational-log page's controller as far as the application drives it: it keeps what it was
// made with, and drops its running read on suspend or ends on dispose. Reading logs comes with the
// log views.
#include "projects_app/deployment/remote_project_access.h"

#include <QCoroTask>
#include <QObject>

namespace varnel::projects_app {

class OperationalLogController : public QObject {
    Q_OBJECT

public:
    explicit OperationalLogController(RemoteProjectAccess access, QObject* parent = nullptr);

    const RemoteProjectAccess& access() const { return access_; }
    bool loading() const { return loading_; }
    bool disposed() const { return disposed_; }

    // Unless disposed: no running read, no last batch, not loading; notifies.
    QCoro::Task<void> suspend();
    void dispose();

signals:
    void changed();

private:
    RemoteProjectAccess access_;
    bool loading_ = false;
    bool disposed_ = false;
};

} // namespace varnel::projects_app
