#pragma once
// The main window's task slot: a page opened over the current destination (a session's review, for
// example) with the label the navigation shows for it. Views below the window find the controller
// by walking up the item tree to the item that provides it, as navigation requests do.

#include <QObject>
#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

namespace varnel::renewal_app {

class RenewalTaskController : public QObject {
    Q_OBJECT
public:
    using PageBuilder = std::function<std::shared_ptr<QObject>()>;

    using QObject::QObject;

    // Replaces whatever task page was open.
    void open(QString id, const PageBuilder& page, QString navigationLabel = {});
    void close();

    const std::optional<QString>& openId() const { return id_; }
    const QString& navigationLabel() const { return navigationLabel_; }
    QObject* page() const { return page_.get(); }

signals:
    void changed();

private:
    std::optional<QString> id_;
    QString navigationLabel_;
    std::shared_ptr<QObject> page_;
};

// Implemented by the item that holds the window's task slot.
class RenewalTaskScope {
public:
    virtual ~RenewalTaskScope() = default;
    virtual RenewalTaskController* renewalTaskController() = 0;

    // The nearest task controller above `context`, or none.
    static RenewalTaskController* maybeOf(QQuickItem* context);
};

} // namespace varnel::renewal_app

#define VarnelRenewalTaskScope_iid "varnel.renewal_app.RenewalTaskScope"
Q_DECLARE_INTERFACE(varnel::renewal_app::RenewalTaskScope, VarnelRenewalTaskScope_iid)
