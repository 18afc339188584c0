#pragma once
// The update session of the process as screens see it: one current status, announced on every
// change, and the person's operations. No operation throws; a failure becomes a failed status.

#include "update_app/session/varnel_update_status.h"

#include <QCoroTask>
#include <QObject>

namespace varnel::update_app {

class VarnelUpdateSession : public QObject {
    Q_OBJECT

public:
    const VarnelUpdateStatus& status() const { return status_; }

    virtual QCoro::Task<void> check() = 0;
    virtual QCoro::Task<void> download() = 0;
    virtual QCoro::Task<void> install() = 0;
    virtual QCoro::Task<void> openFreshInstall() = 0;
    virtual QCoro::Task<void> recoverPendingInstall() = 0;

signals:
    void statusChanged();

protected:
    explicit VarnelUpdateSession(VarnelUpdateStatus status) : status_(std::move(status)) {}
    void set(VarnelUpdateStatus status)
    {
        status_ = std::move(status);
        emit statusChanged();
    }

private:
    VarnelUpdateStatus status_;
};

// Stands in when updates cannot work in this build: its status never changes and its operations do nothing.
class StaticUpdateSession final : public VarnelUpdateSession {
    Q_OBJECT

public:
    explicit StaticUpdateSession(VarnelUpdateStatus status) : VarnelUpdateSession(std::move(status)) {}
    QCoro::Task<void> check() override { co_return; }
    QCoro::Task<void> download() override { co_return; }
    QCoro::Task<void> install() override { co_return; }
    QCoro::Task<void> openFreshInstall() override { co_return; }
    QCoro::Task<void> recoverPendingInstall() override { co_return; }
};

} // namespace varnel::update_app
