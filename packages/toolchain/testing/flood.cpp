#include "toolchain/testing/flood.h"

#include "base/testing/run_task.h"

#include <QFile>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace varnel::toolchain::testing {

namespace {
constexpr qint64 chunkBytes = 64 * 1024;
constexpr qint64 ownUnsentBytes = 256 * 1024;
} // namespace

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

Flood::Flood(QIODevice& device, qint64 limit) : device_(device), limit_(limit)
{
    connection_ = QObject::connect(&device_, &QIODevice::bytesWritten, &device_, [this] { write(); });
    write();
}

void Flood::write()
{
    static const QByteArray chunk(chunkBytes, 'x');
    while (device_.bytesToWrite() < ownUnsentBytes && sent_ < limit_) {
        device_.write(chunk);
        sent_ += chunk.size();
    }
}

qint64 Flood::untilStalled(std::chrono::milliseconds quiet)
{
    qint64 seen = -1;
    for (int round = 0; round < 120 && seen != sent_ && sent_ < limit_; ++round) {
        seen = sent_;
        varnel::testing::pumpUntil([] { return false; }, quiet);
    }
    return sent_;
}

SilentListener::SilentListener()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(listener_, 0);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Never accepted: they fill the queue, and the kernel drops later attempts' first packets.
    for (int& filler : filler_) {
        filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), length);
    }
    varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(50));
}

SilentListener::~SilentListener()
{
    for (int filler : filler_)
        ::close(filler);
    ::close(listener_);
}

} // namespace varnel::toolchain::testing
