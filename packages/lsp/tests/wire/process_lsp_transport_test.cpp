#include "lsp/wire/process_lsp_transport.h"

#include "base/testing/run_task.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <gtest/gtest.h>

using namespace varnel;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

TEST(ProcessLspTransport, WritesFramesInOrderAndCloseKillsTheServer)
{
    toolchain::ToolchainProcessLauncher launcher;
    core::ProcessLaunchRequest request;
    // The server echoes its input once, then lingers: close must end it without waiting for it.
    request.executable = QStringLiteral("/bin/sh");
    request.arguments = {QStringLiteral("-c"), QStringLiteral("head -c 6; exec sleep 30")};
    auto process = runTask(launcher.start(request));
    lsp::ProcessLspTransport transport(process);

    QByteArray echoed;
    bool ended = false;
    transport.incoming()->listen([&](const QByteArray& chunk) { echoed += chunk; }, [&] { ended = true; });
    transport.send("abc");
    transport.send("def");
    ASSERT_TRUE(pumpUntil([&] { return echoed == "abcdef"; }));

    runTask(transport.close());
    EXPECT_EQ(runTask(process->exitCode()), -15);
    EXPECT_TRUE(pumpUntil([&] { return ended; }));
    transport.send("nowhere"); // a closed server swallows frames without failing
    runTask(transport.close());
}
