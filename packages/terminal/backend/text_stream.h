#pragma once
// Decoded terminal output as a stream of text chunks with one listener. Chunks that arrive before the
// listener subscribes are kept and handed over in order, so nothing printed between a start and the
// first subscription is lost.

#include <QList>
#include <QString>
#include <functional>

namespace varnel::terminal {

class TextStream {
public:
    using Listener = std::function<void(const QString&)>;

    // Subscribes the one listener; kept chunks are delivered before this returns. A second
    // subscription raises StateError.
    void listen(Listener onText);
    // Stops delivery for good; later chunks are dropped.
    void cancel();

    // Producer side.
    void add(const QString& text);

private:
    Listener listener_;
    QList<QString> kept_;
    bool listened_ = false;
    bool cancelled_ = false;
};

} // namespace varnel::terminal
