#pragma once
// What the sign-in screen shows, read from the customer controller: the title and subtitle, which
// content the state has, each button's text and whether it is enabled, the field's error look and
// the resend countdown. The screen owns the address field's text, taken from the controller's
// e-mail when the screen is made. Opening the provider's page or the mail app goes through the
// hosted-service client's opener; a failure while the screen is shown becomes the error text.

#include "base/lifetime.h"
#include "customer_app/controller/customer_controller.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerLoginModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* controller READ controllerObject WRITE setControllerObject NOTIFY changed)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(Content content READ content NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool smallTitle READ smallTitle NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(bool formEnabled READ formEnabled NOTIFY changed)
    Q_PROPERTY(bool fieldError READ fieldError NOTIFY changed)
    Q_PROPERTY(QString continueText READ continueText NOTIFY changed)
    Q_PROPERTY(bool errorShown READ errorShown NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString resendText READ resendText NOTIFY changed)
    Q_PROPERTY(bool resendEnabled READ resendEnabled NOTIFY changed)
    Q_PROPERTY(QString providerName READ providerName NOTIFY changed)
    Q_PROPERTY(QString waitingStep READ waitingStep NOTIFY changed)
    Q_PROPERTY(bool reopenEnabled READ reopenEnabled NOTIFY changed)
    Q_PROPERTY(bool noteShown READ noteShown NOTIFY changed)

public:
    // Which content stands under the title: the choices (idle and checking), the mail panel or the
    // browser steps.
    enum Content { Choices, EmailSent, Browser };
    Q_ENUM(Content)

    static inline const QString openFailedText = QStringLiteral("창을 열지 못했어요. 다시 열기를 눌러 주세요.");

    explicit CustomerLoginModel(QObject* parent = nullptr);

    CustomerController* controller() const { return controller_; }
    void setController(CustomerController* controller);
    // False once the screen goes away: late results then change nothing.
    bool shown() const { return shown_; }
    void setShown(bool shown);
    const QString& email() const { return email_; }
    void setEmail(const QString& email);

    Content content() const;
    QString title() const;
    bool smallTitle() const { return content() == Browser; }
    QString subtitle() const;
    bool checking() const;
    // The field, the main button, GitHub, Google and the guest tour.
    bool formEnabled() const { return !checking(); }
    bool fieldError() const;
    QString continueText() const;
    bool errorShown() const { return controller_ && controller_->errorText().has_value(); }
    QString errorText() const { return errorShown() ? *controller_->errorText() : QString(); }
    QString resendText() const;
    bool resendEnabled() const;
    QString providerName() const;
    QString waitingStep() const { return providerName() + QStringLiteral(" 승인 기다리는 중"); }
    bool reopenEnabled() const;
    bool noteShown() const { return content() == Choices; }

    // The sign-in with the address field's text; after it, while the screen is shown and the
    // controller waits for the browser, the provider's page is opened once.
    QCoro::Task<void> login(LoginProvider provider);
    QCoro::Task<void> open(QUrl address);

    // For QML: the same, run to their end on their own.
    Q_INVOKABLE void loginWithEmail();
    Q_INVOKABLE void loginWithGithub();
    Q_INVOKABLE void loginWithGoogle();
    Q_INVOKABLE void resend();
    Q_INVOKABLE void reopen();
    Q_INVOKABLE void openMail();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void browse();

signals:
    void changed();
    void emailChanged();

private:
    QObject* controllerObject() const { return controller_; }
    void setControllerObject(QObject* controller) { setController(qobject_cast<CustomerController*>(controller)); }
    void run(QCoro::Task<void> task, const char* what);

    QPointer<CustomerController> controller_;
    QMetaObject::Connection notifications_;
    QString email_;
    bool emailTaken_ = false;
    bool shown_ = true;
    Lifetime lifetime_{QStringLiteral("the sign-in screen")};
};

} // namespace varnel::customer_app
