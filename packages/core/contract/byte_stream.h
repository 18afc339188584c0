#pragma once
// A child's output as a stream of byte chunks with one listener. Chunks that arrive before anybody
// listens are kept and handed over, in order, when the listener subscribes, so a caller that awaits
// something else between starting a child and listening loses nothing.

#include <QByteArray>
#include <QList>
#include <functional>

namespace varnel::core {

class ByteStream {
public:
    using DataListener = std::function<void(const QByteArray&)>;
    using DoneListener = std::function<void()>;

    // Subscribes the one listener; kept chunks (and the end, when reached) are delivered before this
    // returns. A second subscription raises StateError.
    void listen(DataListener onData, DoneListener onDone = {});
    // Stops delivery; later chunks are dropped.
    void cancel();
    bool isListened() const { return listened_; }

    // Producer side.
    void add(const QByteArray& chunk);
    // Ends the stream; later chunks are ignored.
    void close();
    bool isClosed() const { return closed_; }

private:
    void deliverDone();

    DataListener onData_;
    DoneListener onDone_;
    QList<QByteArray> kept_;
    bool listened_ = false;
    bool cancelled_ = false;
    bool closed_ = false;
    bool doneDelivered_ = false;
};

} // namespace varnel::core
