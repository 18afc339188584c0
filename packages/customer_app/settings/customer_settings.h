#pragma once
// The account settings page's state: the two text fields and the switch, taken from the account at
// their first use and kept for the page's life; the chosen tab; one status line. Every change goes
// through the customer controller, which runs one action at a time; after each wait the page
// touches its state only while it still exists.

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::customer_app {

class CustomerController;
struct CustomerAccount;

// The first grapheme of a business name, "?" for none.
QString customerAvatarLetter(const QString& businessName);
// "가입 M월 D일" of the time as the service gave it; none without one.
std::optional<QString> customerSignUpLine(const CustomerAccount& account);

class CustomerSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* controller READ controller WRITE setController NOTIFY changed)
    // The page's view, which the account dialogs open above.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed)
    // The width the page is given; from 760 it is wide.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(bool wide READ wide NOTIFY changed)
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(int tab READ tab NOTIFY changed)
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QVariant status READ status NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString business READ business WRITE setBusiness NOTIFY changed)
    Q_PROPERTY(bool profileChanged READ profileChanged NOTIFY changed)
    Q_PROPERTY(QString avatarLetter READ avatarLetter NOTIFY changed)
    Q_PROPERTY(QString accountLine READ accountLine NOTIFY changed)
    Q_PROPERTY(QVariant signUpLine READ signUpLine NOTIFY changed)
    Q_PROPERTY(bool notifications READ notifications NOTIFY changed)

public:
    explicit CustomerSettingsModel(QObject* parent = nullptr);
    ~CustomerSettingsModel() override;

    static constexpr double wideFrom = 760;

    QObject* controller() const;
    void setController(QObject* controller);
    CustomerController* customer() const { return controller_; }
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    double width() const { return width_; }
    void setWidth(double width);
    bool wide() const { return width_ >= wideFrom; }

    bool hasAccount() const;
    bool busy() const;
    int tab() const { return tab_; }
    static QStringList tabs();
    QString heading() const { return tabs().value(tab_); }
    QVariant status() const { return status_ ? QVariant(*status_) : QVariant(); }
    const std::optional<QString>& statusText() const { return status_; }
    QString name() const;
    void setName(const QString& name);
    QString business() const;
    void setBusiness(const QString& business);
    // A trimmed field differs from the account.
    bool profileChanged() const;
    QString avatarLetter() const;
    QString accountLine() const;
    QVariant signUpLine() const;
    bool notifications() const;

    // Selecting a tab clears the status line.
    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void saveProfile();
    Q_INVOKABLE void setNotificationsRequested(bool enabled);
    Q_INVOKABLE void exportData();
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void deleteAccount();

    // The awaitable halves, for tests.
    QCoro::Task<void> saveProfileNow();
    QCoro::Task<void> saveNotificationsNow(bool enabled);
    QCoro::Task<void> exportDataNow();

signals:
    void changed();

private:
    const CustomerAccount* account() const;

    QPointer<CustomerController> controller_;
    QPointer<QQuickItem> view_;
    double width_ = 0;
    int tab_ = 0;
    std::optional<QString> status_;
    // Taken from the account at first use; not refreshed when the account changes afterwards.
    mutable std::optional<QString> name_;
    mutable std::optional<QString> business_;
    mutable std::optional<bool> notifications_;
};

} // namespace varnel::customer_app
