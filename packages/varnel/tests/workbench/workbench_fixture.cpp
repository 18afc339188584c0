/*
 * Builds the workbench a test runs against and, at the end, waits for the child processes it
 * started. The constructor fills a registry with a launcher that counts and then passes requests
 * to the real one. `inputs` hands that registry on, and `open` constructs and starts the bench
 * from it. Tests read the counters or hold a git request through them, and the destructor watches
 * the count of running children.
 */
#include "varnel/tests/workbench/workbench_fixture.h"

#include "base/async.h"
#include "toolchain/pty/native_pty_spawner.h"
#include "toolchain/testing/stand_in.h"

#include <QDir>
#include <cerrno>
#include <csignal>

namespace varnel::app::workbench_testing {

QCoro::Task<core::RawProcessRunResult> CountingLauncher::runRaw(core::ProcessLaunchRequest request)
{
    ++launches;
    // The count rises before the wait, so a test can pump until it moves and then knows the read
    // has arrived.
    if (request.arguments.contains(QStringLiteral("status"))) {
        ++statusReads;
        if (holdNextStatus) {
            // Emptied before the wait, so one hold stops one read: of two reads, the first waits,
            // the second goes straight through, and `statusReads` is 2.
            const Completer<> hold = *std::exchange(holdNextStatus, std::nullopt);
            co_await hold.future();
        }
    }
    if (request.arguments.contains(QStringLiteral("rev-parse"))) {
        ++probes;
        if (holdNextProbe) {
            const Completer<> hold = *std::exchange(holdNextProbe, std::nullopt);
            co_await hold.future();
        }
    }
    co_return co_await inner_->runRaw(std::move(request));
}

namespace {
// Shares ownership of the counter, so a child that outlasts the launcher still has a count to
// lower.
QCoro::Task<void> countUntilExit(QCoro::Task<int> exit, std::shared_ptr<int> running)
{
    // A QCoro task runs at its call up to the first wait, so the child is counted before `start`
    // returns it.
    ++*running;
    try {
        co_await std::move(exit);
    } catch (...) {
        // Whatever the wait's end, the child no longer counts.
    }
    --*running;
}
} // namespace

QCoro::Task<std::shared_ptr<core::LaunchedProcess>> CountingLauncher::start(core::ProcessLaunchRequest request)
{
    ++launches;
    // If this throws, `launches` has grown but `running` has not.
    std::shared_ptr<core::LaunchedProcess> process = co_await inner_->start(std::move(request));
    // Only the exit is awaited: holding the process here would keep alive what its owner dropped.
    QCoro::Task<int> exit = process->exitCode();
    varnel::detach(countUntilExit(std::move(exit), running), QStringLiteral("counting a child"));
    co_return process;
}

WorkbenchTest::WorkbenchTest()
{
    QDir().mkpath(tools.filePath(QStringLiteral("home")));
    registry = std::make_shared<core::ContractRegistry>();
    registryLauncher = std::make_shared<CountingLauncher>(launcher());
    registry->registerContract<core::ProcessLauncher>(registryLauncher);
    registry->registerContract<core::DiagnosticsSink>(sink);
    registry->registerContract<core::SemanticTokenSink>(std::make_shared<editor::VarnelSemanticTokenSink>());
}

WorkbenchTest::~WorkbenchTest()
{
    // Reset by hand so the bench ends while the registry, dialogs and quit request it was given
    // still exist, and before its children are counted.
    bench.reset();
    // Every child the workbench started is gone with it, and freed before the next test.
    EXPECT_TRUE(pumpUntil([this] { return *registryLauncher->running == 0; })) << "a child outlived its workbench";
    // Detached stops and disposals finish before the folder goes.
    varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(50));
}

void WorkbenchTest::silentDart()
{
    // `exec` puts the sleep in the shell's place, so killing the child leaves no second process
    // behind.
    toolchain::testing::writeStandIn(tools.filePath(QStringLiteral("dart")), "exec sleep 600\n");
}

std::shared_ptr<toolchain::ToolchainProcessLauncher> WorkbenchTest::launcher()
{
    toolchain::ToolchainProcessLauncher::Options options;
    options.ptySpawner = std::make_shared<toolchain::NativePtySpawner>();
    core::EnvironmentMap environment;
    environment.set(QStringLiteral("PATH"), tools.path() + QStringLiteral(":/usr/bin:/bin"));
    // Login shells read HOME's start-up files; an empty HOME keeps the user's out of the tests.
    environment.set(QStringLiteral("HOME"), tools.filePath(QStringLiteral("home")));
    options.hostEnvironment = environment;
    return std::make_shared<toolchain::ToolchainProcessLauncher>(std::move(options));
}

VarnelWorkbenchStateInputs WorkbenchTest::inputs(bool withRoot)
{
    VarnelWorkbenchStateInputs out;
    if (withRoot)
        out.root = workspace.root();
    out.registry = registry;
    out.initialMode = VarnelShellMode::code;
    out.quitRequest = &quit;
    out.dialogs = &dialogs;
    out.closeAppFeatures = [this]() -> QCoro::Task<void> {
        ++closeAppFeaturesRuns;
        co_return;
    };
    core::EnvironmentMap environment;
    environment.set(QStringLiteral("SHELL"), QStringLiteral("/bin/bash"));
    out.environment = environment;
    return out;
}

VarnelWorkbenchState& WorkbenchTest::open(const std::function<void(VarnelWorkbenchStateInputs&)>& adjust)
{
    VarnelWorkbenchStateInputs made = inputs();
    if (adjust)
        adjust(made);
    // On a second call the new bench is constructed before the old one is destroyed, and the
    // reference from the first call is then dead.
    bench = std::make_unique<VarnelWorkbenchState>(std::move(made));
    bench->start();
    return *bench;
}

std::shared_ptr<editor::EditorDocument> WorkbenchTest::openDocument(const QString& relative, const QByteArray& text)
{
    workspace.write(relative, text);
    EXPECT_TRUE(varnel::testing::runTask(bench->editorSession()->openDocument(relative, relative)));
    return bench->buffers()->find(relative);
}

bool processGroupGone(qint64 pid)
{
    // A negative pid addresses the whole group and signal 0 only asks whether it exists: for 4321
    // the call is kill(-4321, 0). Other errors, such as EPERM, mean the group is still there, so
    // ESRCH alone counts as gone. `pid` must be the group's leader.
    return ::kill(-pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace varnel::app::workbench_testing
