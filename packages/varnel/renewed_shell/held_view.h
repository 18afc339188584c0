#pragma once
// An empty view that holds what a neighbouring feature's view is built with, standing in for that
// view until it lands; tests and the lead read the inputs back.

#include <QQuickItem>

namespace varnel::app {

template <class T>
class HeldView : public QQuickItem {
public:
    HeldView(T value, const QString& key, QQuickItem* parent) : QQuickItem(parent), value_(std::move(value)) { setObjectName(key); }
    const T& value() const { return value_; }

private:
    T value_;
};

} // namespace varnel::app
