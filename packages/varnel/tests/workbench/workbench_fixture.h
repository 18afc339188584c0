#pragma once
// A workbench over a real temporary folder: the real launcher (pseudo-terminals included), writer,
// watcher, terminal manager and language-server service, with stand-in executables on the launcher's
// PATH and a scripted disposition dialog.

#include "varnel/workbench/host_quit_request.h"
#include "varnel/workbench/varnel_workbench_state.h"

#include "base/completer.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "editor/diagnostics/varnel_semantic_token_sink.h"
#include "editor_app/disposition/close_disposition.h"
#include "settings_app/terminal/terminal_shell_profile.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace varnel::app::workbench_testing {

// Answers the disposition dialogs through a script and records what they asked.
class ScriptedDialogs final : public editor_app::DispositionPresenter {
public:
    void present(editor_app::SingleDispositionHost& host) override
    {
        ++shown;
        singleAsked.append(host.request().path);
        if (onSingle)
            onSingle(host);
    }
    void present(editor_app::BatchDispositionHost& host) override
    {
        ++shown;
        batchAsked.append(host.request());
        if (onBatch)
            onBatch(host);
    }

    int shown = 0;
    QList<QString> singleAsked;
    QList<ui::VarnelBatchDisposition> batchAsked;
    std::function<void(editor_app::SingleDispositionHost&)> onSingle;
    std::function<void(editor_app::BatchDispositionHost&)> onBatch;
};

// Hands every request to the real launcher; counts the git status reads and can hold them.
class CountingLauncher final : public core::ProcessLauncher {
public:
    explicit CountingLauncher(std::shared_ptr<core::ProcessLauncher> inner) : inner_(std::move(inner)) {}
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override
    {
        return inner_->startPty(std::move(request));
    }

    int statusReads = 0;
    int launches = 0;
    // Children started through `start` that have not exited yet.
    std::shared_ptr<int> running = std::make_shared<int>(0);
    // While set, the next status read waits for it before it runs.
    std::optional<Completer<>> holdNextStatus;
    // Work-tree probes (the ignore rules' "rev-parse"); while set, the next one waits for it.
    int probes = 0;
    std::optional<Completer<>> holdNextProbe;

private:
    std::shared_ptr<core::ProcessLauncher> inner_;
};

class WorkbenchTest : public varnel::testing::WorkspaceTest {
protected:
    WorkbenchTest();
    ~WorkbenchTest() override;

    // A `dart` on the launcher's PATH that never answers.
    void silentDart();
    std::shared_ptr<toolchain::ToolchainProcessLauncher> launcher();
    VarnelWorkbenchStateInputs inputs(bool withRoot = true);
    // Made and started with `inputs()` (changed by `adjust` first).
    VarnelWorkbenchState& open(const std::function<void(VarnelWorkbenchStateInputs&)>& adjust = {});
    void opened() { varnel::testing::runTask(bench->servicesOpened()); }
    // Waits for the start-up's tree reading and the git status read that ends it.
    void treeRead()
    {
        ASSERT_TRUE(pumpUntil([this] { return (bench->treeLoaded() || bench->treeError()) && !bench->gitLoading(); }));
    }
    // Opens `relative` (written first with `text`) in the editor session.
    std::shared_ptr<editor::EditorDocument> openDocument(const QString& relative, const QByteArray& text);
    bool pumpUntil(const std::function<bool()>& done) { return varnel::testing::pumpUntil(done, std::chrono::seconds(15)); }

    QString standIns() const { return tools.path(); }

    std::shared_ptr<core::ContractRegistry> registry;
    // The launcher the registry holds: the real one, counted.
    std::shared_ptr<CountingLauncher> registryLauncher;
    std::shared_ptr<editor::VarnelDiagnosticsSink> sink = std::make_shared<editor::VarnelDiagnosticsSink>();
    ScriptedDialogs dialogs;
    HostQuitRequest quit;
    // Stand-in executables and the terminals' HOME, outside the workspace.
    QTemporaryDir tools;
    std::unique_ptr<VarnelWorkbenchState> bench;
    int closeAppFeaturesRuns = 0;
};

// A terminal's process group has ended.
bool processGroupGone(qint64 pid);

} // namespace varnel::app::workbench_testing
