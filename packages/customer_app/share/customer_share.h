#pragma once
// The share page's state over the customer controller: which of its two views it shows (the
// publishing overview first for every app, the link view once chosen for that app), the link's
// status, the copies and the link changes, and a one-second check of the expiry that rebuilds only
// when the status text changes. Copy results stay tied to the app they were made for.

#include "base/clock.h"
#include "customer_app/controller/customer_timer.h"
#include "customer_app/model/customer_project.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::customer_app {

class CustomerController;

// Writes plain text to the clipboard; true when it holds the text afterwards.
using CustomerClipboardWriter = std::function<QCoro::Task<bool>(QString)>;
// The desktop's clipboard, read back after the write.
CustomerClipboardWriter systemClipboardWriter();

class CustomerShareState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(varnel::customer_app::CustomerController* controller READ controller WRITE setController NOTIFY changed)
    // The item whose engine's services give the clock, timers and announcer when none are set.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed)
    Q_PROPERTY(bool hasProject READ hasProject NOTIFY changed)
    Q_PROPERTY(QString projectId READ projectId NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName NOTIFY changed)
    Q_PROPERTY(bool linkView READ linkView NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString activeLink READ activeLinkText NOTIFY changed)
    Q_PROPERTY(bool hasActiveLink READ hasActiveLink NOTIFY changed)
    Q_PROPERTY(QString addressText READ addressText NOTIFY changed)
    Q_PROPERTY(bool hasShareUrl READ hasShareUrl NOTIFY changed)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY changed)
    Q_PROPERTY(QString makeLabel READ makeLabel NOTIFY changed)
    Q_PROPERTY(bool canMake READ canMake NOTIFY changed)
    Q_PROPERTY(bool canClose READ canClose NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool copying READ copying NOTIFY changed)
    // Empty unless the last copy's result belongs to the current app.
    Q_PROPERTY(QString message READ messageText NOTIFY changed)

public:
    static constexpr std::chrono::seconds expiryInterval{1};

    explicit CustomerShareState(QObject* parent = nullptr);

    CustomerController* controller() const { return controller_; }
    void setController(CustomerController* controller);
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view) { view_ = view; }
    // Before `start`; the view's services (else the system's) by default.
    void setClock(const Clock* clock) { clock_ = clock; }
    void setTimerSource(TimerSource* timers) { timers_ = timers; }
    void setClipboardWriter(CustomerClipboardWriter writer) { writer_ = std::move(writer); }
    // Starts the expiry check; QML starts it when the page is complete.
    void start();

    std::optional<CustomerProject> project() const;
    bool hasProject() const { return project().has_value(); }
    QString projectId() const;
    QString projectName() const;
    bool linkView() const;
    // None without an app.
    std::optional<QString> statusOf() const;
    QString status() const { return statusOf().value_or(QString()); }
    std::optional<QString> activeLink() const;
    QString activeLinkText() const { return activeLink().value_or(QString()); }
    bool hasActiveLink() const { return activeLink().has_value(); }
    QString addressText() const;
    bool hasShareUrl() const;
    bool canCopy() const;
    QString makeLabel() const;
    bool canMake() const;
    bool canClose() const;
    bool busy() const;
    bool copying() const { return copying_; }
    std::optional<QString> message() const;
    QString messageText() const { return message().value_or(QString()); }

    Q_INVOKABLE void openLinkView();
    Q_INVOKABLE void showOverview();
    Q_INVOKABLE void openApps();
    Q_INVOKABLE void copy(bool forKakao = false);
    Q_INVOKABLE void share(bool enabled);
    QCoro::Task<void> copyNow(bool forKakao = false);
    QCoro::Task<void> shareNow(bool enabled);

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void changed();

private:
    Timestamp now() const;
    void tick();
    void setMessage(const QString& projectId, const QString& message);

    QPointer<CustomerController> controller_;
    QMetaObject::Connection controllerChanged_;
    QPointer<QQuickItem> view_;
    const Clock* clock_ = nullptr;
    TimerSource* timers_ = nullptr;
    CustomerClipboardWriter writer_ = systemClipboardWriter();
    std::optional<QString> lastStatus_;
    std::optional<QString> message_;
    std::optional<QString> messageProjectId_;
    bool copying_ = false;
    std::optional<QString> linkProjectId_;
    std::optional<CustomerTimer> expiryTimer_;
};

} // namespace varnel::customer_app
