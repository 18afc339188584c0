#pragma once
// What the deployment page, its progress view and the project panel share for running an action:
// the error text is cleared, the work awaited, and a failure becomes the failure's sentence only
// while the screen still exists. Failures never go further.
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>

namespace varnel::projects_app {

class DeploymentActionHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString actionError READ actionError NOTIFY actionErrorChanged)

public:
    using QObject::QObject;

    const QString& actionError() const { return actionError_; }
    // Runs `work` as above, without waiting for it.
    void action(std::function<QCoro::Task<void>()> work, const QString& what);
    QCoro::Task<void> acting(std::function<QCoro::Task<void>()> work);

signals:
    void actionErrorChanged();

protected:
    // Only set by a failure; the next action clears it.
    void setActionError(QString text);

private:
    QString actionError_;
};

} // namespace varnel::projects_app
