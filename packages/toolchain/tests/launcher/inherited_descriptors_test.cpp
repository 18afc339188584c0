/*
 * Checks that a descriptor left open in the test process does not reach a child, whether the child
 * is started on pipes or on a terminal. Each test plants a descriptor, runs /bin/ls with the
 * shared listing arguments and passes the output to foreignDescriptors, whose result must be
 * empty.
 */
#include "toolchain/launcher/inherited_descriptors.h"

#include "base/testing/run_task.h"
#include "toolchain/launcher/io_launched_process.h"
#include "toolchain/pty/pty_process.h"
#include "toolchain/testing/leaked_descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnel;
using toolchain::IoLaunchedProcess;
using toolchain::PtyProcess;
using toolchain::testing::descriptorListing;
using toolchain::testing::foreignDescriptors;
using toolchain::testing::LeakedDescriptor;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

TEST(InheritedDescriptors, APipedChildGetsOnlyItsStandardStreams)
{
    LeakedDescriptor planted;
    // Numbers 0 to 2 are the standard streams, so a plant below 3 could not be told from what a
    // child is meant to have.
    ASSERT_GE(planted.fd(), 3);
    for (const bool newSession : {false, true}) {
        IoLaunchedProcess::Command command;
        command.program = QStringLiteral("/bin/ls");
        command.arguments = descriptorListing;
        command.environment = {{QStringLiteral("LC_ALL"), QStringLiteral("C")}};
        command.newSession = newSession;
        const auto child = runTask(IoLaunchedProcess::start(command));
        const auto result = child->collectOutput();
        EXPECT_EQ(runTask(child->exitCode()), 0) << result->stderr.toStdString();
        // An empty listing would hold no foreign descriptors either, so the entry for standard
        // input shows that ls really listed something.
        EXPECT_TRUE(result->stdout.contains("0 -> ")) << result->stdout.toStdString();
        EXPECT_EQ(foreignDescriptors(result->stdout), std::vector<std::string>()) << result->stdout.toStdString();
    }
    // Ours stays open here.
    EXPECT_GE(::fcntl(planted.fd(), F_GETFD), 0);
}

TEST(InheritedDescriptors, ATerminalChildGetsOnlyItsTerminal)
{
    LeakedDescriptor planted;
    ASSERT_GE(planted.fd(), 3);
    PtyProcess::Launch launch;
    launch.executable = QStringLiteral("/bin/ls");
    launch.arguments = descriptorListing;
    launch.environment = {{QStringLiteral("LC_ALL"), QStringLiteral("C")}};
    const auto child = PtyProcess::start(launch);
    QByteArray listing;
    bool ended = false;
    // Output and exit arrive separately, so the listing is judged once the stream has reported its
    // end, not as soon as the exit code is known.
    child->output()->listen([&](const QByteArray& chunk) { listing += chunk; }, [&] { ended = true; });
    EXPECT_EQ(runTask(child->exitCode()), 0);
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_TRUE(listing.contains("0 -> /dev/pts/")) << listing.toStdString();
    EXPECT_EQ(foreignDescriptors(listing), std::vector<std::string>()) << listing.toStdString();
}
