#pragma once
// Counts the emissions of one signal, for tests that only need how often a notifier spoke.

#include <QObject>

namespace varnel::editor {

class SignalCounter {
public:
    template <class Sender, class Signal>
    SignalCounter(Sender* sender, Signal signal)
        : connection_(QObject::connect(sender, signal, sender, [this] { ++count_; }))
    {
    }
    ~SignalCounter() { QObject::disconnect(connection_); }
    SignalCounter(const SignalCounter&) = delete;
    SignalCounter& operator=(const SignalCounter&) = delete;

    int size() const { return count_; }

private:
    int count_ = 0;
    QMetaObject::Connection connection_;
};

} // namespace varnel::editor
