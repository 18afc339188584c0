#pragma once
// A peer that sends as fast as the other side takes its bytes, never holding much unsent itself, and
// this process's resident memory, so tests can show that a stalled reader does not make the program
// hold what a flooding writer sends.

#include <QIODevice>
#include <chrono>

namespace varnel::toolchain::testing {

// Resident memory of this process in bytes.
qint64 residentBytes();

class Flood {
public:
    // Starts writing to `device` at once; stops after `limit` bytes.
    Flood(QIODevice& device, qint64 limit);
    ~Flood() { QObject::disconnect(connection_); }
    // Runs the event loop until nothing more was taken for `quiet` (or `limit` was sent); the bytes sent.
    qint64 untilStalled(std::chrono::milliseconds quiet = std::chrono::milliseconds(500));
    qint64 sent() const { return sent_; }

private:
    void write();

    QIODevice& device_;
    QMetaObject::Connection connection_;
    qint64 limit_;
    qint64 sent_ = 0;
};

// A listening socket on 127.0.0.1 whose accept queue is full, so further connection attempts get no
// answer at all, like an address that drops packets.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    quint16 port() const { return port_; }

private:
    int listener_ = -1;
    int filler_[2] = {-1, -1};
    quint16 port_ = 0;
};

} // namespace varnel::toolchain::testing
