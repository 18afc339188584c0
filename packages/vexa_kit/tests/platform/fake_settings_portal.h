#pragma once
// A desktop portal's settings interface with values the test sets: `ReadOne` (unless it plays an older
// portal that has only `Read`), `Read` with its value wrapped twice, and the change signal. It can hold
// its answers back to play a slow portal.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>

namespace varnel::vexa_kit::testing {

class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    static constexpr const char* kService = "org.freedesktop.portal.Desktop";
    static constexpr const char* kPath = "/org/freedesktop/portal/desktop";

    // Registers the object and then the portal's name on `bus`; false when either failed.
    bool publish(QDBusConnection bus)
    {
        bus_ = bus;
        return bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
               bus.registerService(kService);
    }

    void set(const QString& nameSpace, const QString& key, const QVariant& value) { values_[{nameSpace, key}] = value; }
    void clear() { values_.clear(); }
    // Stores the value and announces it the way the desktop does.
    void change(const QString& nameSpace, const QString& key, const QVariant& value)
    {
        set(nameSpace, key, value);
        emit SettingChanged(nameSpace, key, QDBusVariant(value));
    }

    bool hasReadOne = true;
    bool holdAnswers = false;
    int answered() const { return answered_; }
    int held() const { return int(held_.size()); }
    // Answers every held read with the values stored now.
    void releaseAnswers()
    {
        const QList<QDBusMessage> held = std::exchange(held_, {});
        for (const QDBusMessage& call : held)
            bus_.send(answer(call));
    }

public slots:
    QDBusVariant ReadOne(const QString& nameSpace, const QString& key)
    {
        if (!hasReadOne) {
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method 'ReadOne'"));
            return {};
        }
        return serve(nameSpace, key);
    }
    QDBusVariant Read(const QString& nameSpace, const QString& key) { return serve(nameSpace, key); }

signals:
    void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    QDBusVariant serve(const QString&, const QString&)
    {
        setDelayedReply(true);
        if (holdAnswers)
            held_ << message();
        else
            bus_.send(answer(message()));
        return {};
    }

    QDBusMessage answer(const QDBusMessage& call)
    {
        ++answered_;
        const QList<QVariant> args = call.arguments();
        const auto found = values_.constFind({args.value(0).toString(), args.value(1).toString()});
        if (found == values_.cend())
            return call.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                         QStringLiteral("Requested setting not found"));
        const QDBusVariant value(*found);
        if (call.member() == QLatin1String("Read"))
            return call.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(value))));
        return call.createReply(QVariant::fromValue(value));
    }

    QDBusConnection bus_{QString()};
    QMap<QPair<QString, QString>, QVariant> values_;
    QList<QDBusMessage> held_;
    int answered_ = 0;
};

} // namespace varnel::vexa_kit::testing
