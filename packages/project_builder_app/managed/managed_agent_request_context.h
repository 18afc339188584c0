#pragma once
// The context of one agent request of a managed session: who owns it, the canonical root it was
// started for, the session and task, and the request generation it belongs to. `requireCurrent`
// is how everything downstream learns that the request went stale while it waited.

#include <QCoroTask>
#include <QString>
#include <functional>

namespace varnel::project_builder_app {

class ManagedAgentRequestContext {
public:
    // Fails with a StateError when the conversation or the host closed, the generation moved or the
    // app's managed-access check refuses.
    using CurrentCheck = std::function<QCoro::Task<void>()>;

    ManagedAgentRequestContext(QString owner, QString project, QString sessionId, QString taskId,
                               bool requireApproval, quint64 generation, CurrentCheck currentCheck);

    const QString& owner() const { return owner_; }
    const QString& project() const { return project_; }
    const QString& sessionId() const { return sessionId_; }
    const QString& taskId() const { return taskId_; }
    bool requireApproval() const { return requireApproval_; }
    quint64 generation() const { return generation_; }

    QCoro::Task<void> requireCurrent() const;

private:
    QString owner_;
    QString project_;
    QString sessionId_;
    QString taskId_;
    bool requireApproval_;
    quint64 generation_;
    CurrentCheck currentCheck_;
};

} // namespace varnel::project_builder_app
