#pragma once
// What the company usage card and page share: the offline flag, the refresh triggers (first shown,
// every 60 seconds, the application's return to the foreground, a change of client or offline flag,
// by hand) and the load rules. A load generation makes a result that comes back after the inputs
// changed or the view went away fall on the floor. Each view builds its QML over itself once shown.

#include "base/clock.h"

#include <QCoroTask>
#include <QQuickItem>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::customer_app {

class CustomerServerService;

struct CustomerUsageTexts {
    QString offline;
    QString notConfigured;
    QString failed;
};

class CustomerUsageView : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool offline READ offline WRITE setOffline NOTIFY offlineChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)

public:
    ~CustomerUsageView() override;

    CustomerServerService* service() const { return service_; }
    // Another client or flag than before starts over without data.
    void setService(CustomerServerService* service);
    bool offline() const { return offline_; }
    void setOffline(bool offline);
    // Before the view is first shown; the real timers by default.
    void setTimerSource(TimerSource* timers) { timers_ = timers; }

    bool loading() const { return loading_; }
    bool hasMessage() const { return message_.has_value(); }
    QString messageText() const { return message_.value_or(QString()); }
    const std::optional<QString>& message() const { return message_; }
    quint64 loadGeneration() const { return loadGeneration_; }

    Q_INVOKABLE void load();
    QCoro::Task<void> loadNow();

    static constexpr std::chrono::seconds refreshInterval{60};

signals:
    void changed();
    void offlineChanged();

protected:
    CustomerUsageView(CustomerServerService* service, bool offline, CustomerUsageTexts texts, QString viewUrl, QQuickItem* parent);

    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool mounted() const { return mounted_; }
    // The card is as high as its view (its sidebar slot is as high as what it holds); the page fills
    // what it is given.
    void keepOwnHeight() { ownHeight_ = true; }
    void setMessage(std::optional<QString> message);

    // Awaits the service and, while `current` holds, keeps what it answered; true when the service
    // has company usage configured. Throws on failure.
    virtual QCoro::Task<bool> fetch(std::function<bool()> current) = 0;
    virtual void dropData() = 0;
    // The inputs changed: the page also forgets a running export.
    virtual void startedOver() {}

private:
    void mount();
    void unmount();
    void startOver();
    void buildView();
    QCoro::Task<void> refreshEvery(quint64 round);

    CustomerServerService* service_;
    bool offline_;
    CustomerUsageTexts texts_;
    QString viewUrl_;
    TimerSource* timers_;
    std::optional<QString> message_;
    bool loading_ = false;
    bool mounted_ = false;
    bool ownHeight_ = false;
    quint64 loadGeneration_ = 0;
    quint64 timerRound_ = 0;
    QQuickItem* view_ = nullptr;
};

} // namespace varnel::customer_app
