#pragma once
// Hands a side-bar row's style record to the kit row it configures (`target`: the row's
// NavigationItemStyle), the expanded or the collapsed one as `collapsed` says, again whenever either
// changes.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelNavigationItemLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY changed)
    Q_PROPERTY(bool collapsed READ collapsed WRITE setCollapsed NOTIFY changed)

public:
    using QObject::QObject;

    QObject* target() const { return target_; }
    void setTarget(QObject* target);
    bool collapsed() const { return collapsed_; }
    void setCollapsed(bool collapsed);

signals:
    void changed();

private:
    void handOver();

    QPointer<QObject> target_;
    bool collapsed_ = false;
};

} // namespace varnel::ui
