#include "toolchain/launcher/inherited_descriptors.h"

#include "base/testing/run_task.h"
#include "toolchain/launcher/io_launched_process.h"
#include "toolchain/pty/pty_process.h"

#include <QRegularExpression>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnel;
using toolchain::IoLaunchedProcess;
using toolchain::PtyProcess;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// A descriptor of ours that a library might have opened without close-on-exec.
class PlantedDescriptor {
public:
    PlantedDescriptor() : fd_(::open("/dev/null", O_RDONLY)) {}
    ~PlantedDescriptor() { ::close(fd_); }
    int fd() const { return fd_; }

private:
    int fd_;
};

// What `ls -l /proc/self/fd` printed beyond the standard streams and the listing's own descriptor of
// the folder it reads.
QStringList foreignDescriptors(const QByteArray& listing)
{
    static const QRegularExpression entry(QStringLiteral(R"((\d+) -> (\S+))"));
    QStringList foreign;
    for (auto it = entry.globalMatch(QString::fromUtf8(listing)); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(1).toInt() > 2 && !match.captured(2).startsWith(QStringLiteral("/proc/")))
            foreign.append(match.captured(0));
    }
    return foreign;
}

const QStringList listFolder{QStringLiteral("-l"), QStringLiteral("/proc/self/fd")};

TEST(InheritedDescriptors, APipedChildGetsOnlyItsStandardStreams)
{
    PlantedDescriptor planted;
    ASSERT_GE(planted.fd(), 3);
    for (const bool newSession : {false, true}) {
        IoLaunchedProcess::Command command;
        command.program = QStringLiteral("/bin/ls");
        command.arguments = listFolder;
        command.environment = {{QStringLiteral("LC_ALL"), QStringLiteral("C")}};
        command.newSession = newSession;
        const auto child = runTask(IoLaunchedProcess::start(command));
        const auto result = child->collectOutput();
        EXPECT_EQ(runTask(child->exitCode()), 0) << result->stderr.toStdString();
        EXPECT_TRUE(result->stdout.contains("0 -> ")) << result->stdout.toStdString();
        EXPECT_EQ(foreignDescriptors(result->stdout), QStringList()) << result->stdout.toStdString();
    }
    // Ours stays open here.
    EXPECT_GE(::fcntl(planted.fd(), F_GETFD), 0);
}

TEST(InheritedDescriptors, ATerminalChildGetsOnlyItsTerminal)
{
    PlantedDescriptor planted;
    ASSERT_GE(planted.fd(), 3);
    PtyProcess::Launch launch;
    launch.executable = QStringLiteral("/bin/ls");
    launch.arguments = listFolder;
    launch.environment = {{QStringLiteral("LC_ALL"), QStringLiteral("C")}};
    const auto child = PtyProcess::start(launch);
    QByteArray listing;
    bool ended = false;
    child->output()->listen([&](const QByteArray& chunk) { listing += chunk; }, [&] { ended = true; });
    EXPECT_EQ(runTask(child->exitCode()), 0);
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_TRUE(listing.contains("0 -> /dev/pts/")) << listing.toStdString();
    EXPECT_EQ(foreignDescriptors(listing), QStringList()) << listing.toStdString();
}

} // namespace
