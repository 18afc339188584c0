/*
 * Floods the TCP side of a relay whose Unix-socket side has connected but does not read, and
 * checks that back-pressure reaches the sender instead of the data piling up in memory. The byte
 * count at the stall is then the yardstick for the second half, in which the inside drains its
 * socket and must receive more than had been sent by then. Pumping the event loop between the raw
 * socket calls keeps the Qt side moving.
 */
#include "toolchain/containment/unix_socket_relay.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/testing/flood.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace varnel;
using varnel::testing::pumpUntil;

TEST(UnixSocketRelay, AnInsideReaderThatNeverReadsCannotMakeTheRelayHoldAFlood)
{
    varnel::testing::TempWorkspace workspace;
    QTcpServer outside;
    ASSERT_TRUE(outside.listen(QHostAddress::LocalHost, 0));
    QTcpSocket* peer = nullptr;
    QObject::connect(&outside, &QTcpServer::newConnection, [&] { peer = outside.nextPendingConnection(); });
    toolchain::UnixSocketRelay relay(workspace.path(QStringLiteral("egress.sock")), outside.serverPort());

    // Connects from inside, then never reads: a raw socket, which buffers nothing itself.
    const int inside = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = relay.socketPath().toLocal8Bit();
    // Strictly less, so at least one zero byte of the cleared `sun_path` remains to end the path.
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::connect(inside, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(pumpUntil([&] { return peer != nullptr; }));

    const qint64 before = toolchain::testing::residentBytes();
    toolchain::testing::Flood flood(*peer, qint64(512) << 20);
    const qint64 sent = flood.untilStalled();
    const qint64 growth = toolchain::testing::residentBytes() - before;
    EXPECT_LT(sent, qint64(128) << 20) << "the flow never stalled";
    EXPECT_LT(growth, qint64(8) << 20) << "sent " << sent;

    // Once the inside reads, what was held back arrives and the flow resumes.
    qint64 read = 0;
    char buffer[65536];
    for (int round = 0; round < 100000 && read <= sent + (qint64(1) << 20); ++round) {
        pumpUntil([] { return false; }, std::chrono::milliseconds(1));
        // Non-blocking, so an empty socket gives -1, matches neither test below and merely costs
        // one round; a blocking call would stop the pumping above.
        const ssize_t n = ::recv(inside, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0)
            break;
        if (n > 0)
            read += n;
    }
    EXPECT_GT(read, sent + (qint64(1) << 20));
    ::close(inside);
}
