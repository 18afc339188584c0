#pragma once
// A view's live region: its text is said through the screen reader when the view is shown and
// whenever the text changes while it is, since Qt Quick 6.4 has no live-region role of its own.

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerLiveRegion : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int announced READ announced NOTIFY textChanged)

public:
    using QObject::QObject;

    QString text() const { return text_; }
    void setText(const QString& text);
    // How many times it has spoken; for tests.
    int announced() const { return announced_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void textChanged();

private:
    void announce();

    QString text_;
    bool complete_ = false;
    int announced_ = 0;
};

} // namespace varnel::customer_app
