#pragma once
// A component whose items are made in C++: the views the app state hands on that hold inputs QML
// cannot carry (the client, a saver). Each `create` makes a new item in the given context.

#include <QQmlComponent>
#include <QQuickItem>
#include <functional>

namespace varnel::app {

class HeldItemComponent : public QQmlComponent {
    Q_OBJECT

public:
    HeldItemComponent(QQmlEngine* engine, std::function<QQuickItem*()> make, QObject* parent = nullptr);

    QObject* create(QQmlContext* context = nullptr) override;

private:
    std::function<QQuickItem*()> make_;
};

} // namespace varnel::app
