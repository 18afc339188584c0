#pragma once
// The state of one `Icon`: the data of its id, asked of the resolver on the view's engine. When the
// resolver does not know the id yet the data is none and a preload of that id starts; when it ends
// and the icon still shows the same id, the data is asked for again (it may still be none). An
// invalid id is logged and leaves the data none: the failure must not cross the event loop.

#include "base/lifetime.h"
#include "vexa_kit/icons/icon_style.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class IconResolver;

class IconController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(varnel::vexa_kit::IconDataValue icon READ icon NOTIFY iconChanged)

public:
    explicit IconController(QObject* parent = nullptr);

    const QString& name() const { return name_; }
    void setName(const QString& name);
    const IconDataValue& icon() const { return icon_; }

    void classBegin() override {}
    // The resolver is the one of the engine that made the controller, known from here on.
    void componentComplete() override;

signals:
    void nameChanged();
    void iconChanged();

private:
    void resolve();
    QCoro::Task<void> load(QString id);
    void show(const IconDataValue& icon);

    QString name_;
    IconDataValue icon_;
    bool complete_ = false;
    varnel::Lifetime lifetime_{QStringLiteral("the icon")};
};

} // namespace varnel::vexa_kit
