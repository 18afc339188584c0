#pragma once
// Placed above the window's frame: owns the one task controller for its whole lifetime and offers it
// to every view below, whose lookups find it through the item tree. `child` is the view below it,
// laid over the host's whole box.

#include "renewal_app/task/renewal_task_scope.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class RenewalTaskHost : public QQuickItem, public RenewalTaskScope {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(varnel::renewal_app::RenewalTaskScope)
    Q_PROPERTY(QQuickItem* child READ child WRITE setChild NOTIFY childChanged)
    Q_PROPERTY(varnel::renewal_app::RenewalTaskController* controller READ controller CONSTANT)

public:
    explicit RenewalTaskHost(QQuickItem* parent = nullptr);

    RenewalTaskController* renewalTaskController() override { return &controller_; }
    RenewalTaskController* controller() { return &controller_; }
    QQuickItem* child() const { return child_; }
    void setChild(QQuickItem* child);

signals:
    void childChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void layoutChild();

    RenewalTaskController controller_;
    QPointer<QQuickItem> child_;
};

} // namespace varnel::renewal_app
