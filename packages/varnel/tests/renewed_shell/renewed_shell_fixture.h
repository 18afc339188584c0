/*
 * Replaces the parts around the renewed shell with recording ones and keeps handles to them for
 * the tests. A test first calls makeRenewedState, whose workbench builder creates the recording
 * benches, and then wiring, which sets up the shell over that state. Ownership of benches,
 * sessions and host passes to the code that asked for them; the fixture keeps raw pointers, which
 * are valid only while those owners live. What the shell asks of a bench is mostly written as text
 * into its calls list, so tests can check order as well as content.
 */
#pragma once
// The app state of the app-state tests, with the scope's real managed sessions over a scriptable
// host, a workbench that also answers the main window's calls, and the renewed shell's wiring whose
// dialogs are scripted: the new-session dialog records its inputs and can be held open or started.
#include "varnel/app_state/desktop_managed_sessions.h"
#include "varnel/renewed_shell/varnel_renewed_shell.h"
#include "varnel/tests/app_state/varnel_ade_app_fixture.h"

#include "project_builder_app/testing/fake_managed_agent_host.h"

namespace varnel::app::testing {

class RenewedFeatures : public FakeFeatures {
public:
    // Builds the real managed sessions but swaps the host factory for one that makes a fake. The
    // factory captures this object, so the object must outlive the sessions. Until the factory
    // runs, host stays null.
    std::unique_ptr<AppManagedSessions> managedSessions(ManagedSessionInputs inputs) override
    {
        project_builder_app::ManagedAgentParts parts{
            [this](project_builder_app::ManagedAgentHostSetup setup) -> std::unique_ptr<project_builder_app::ManagedAgentHost> {
                auto made = std::make_unique<project_builder_app::testing::FakeManagedAgentHost>(std::move(setup));
                host = made.get();
                return made;
            },
            &project_builder_app::makeManagedFileBridge};
        auto made = std::make_unique<DesktopManagedSessions>(std::move(inputs), nullptr,
                                                             parts);
        // The caller owns the sessions; this pointer only observes them and is replaced on the
        // next call.
        real = made.get();
        return made;
    }
    DesktopManagedSessions* real = nullptr;
    project_builder_app::testing::FakeManagedAgentHost* host = nullptr;
};

class RenewedFakeWorkbench : public FakeWorkbench, public RenewedWorkbenchActions {
public:
    // The view item is created without a parent, since the window frame takes it in later.
    RenewedFakeWorkbench(VarnelWorkbenchInputs inputs, Journal* journal) : FakeWorkbench(std::move(inputs), journal)
    {
        item = new QQuickItem;
        item->setObjectName(QStringLiteral("varnel.workbench.stand_in"));
    }
    // The item may already be gone together with a parent it was placed in; the QPointer is null
    // then and nothing is deleted twice. Otherwise the deletion waits for the event loop.
    ~RenewedFakeWorkbench() override
    {
        if (item)
            item->deleteLater();
    }
    QQuickItem* view() const override { return item; }
    // The entry ends in " chat" only when the code chat is shown, so both arguments can be read
    // from one string.
    void showMode(VarnelShellMode mode, bool codeChatShown) override
    {
        calls << QStringLiteral("showMode ") + enumName(mode) + (codeChatShown ? QStringLiteral(" chat") : QString());
    }
    void _saveAll() override { calls << QStringLiteral("saveAll"); }
    void _toggleSidebar() override { calls << QStringLiteral("toggleSidebar"); }
    void _openAgentSettings() override { calls << QStringLiteral("openAgentSettings"); }
    void _onRemoveProjectRequested(QString path) override { calls << QStringLiteral("remove ") + path; }
    void _showShortcuts() override { calls << QStringLiteral("showShortcuts"); }
    void _onProjectPicked(QString path) override { calls << QStringLiteral("picked ") + path; }
    QCoro::Task<bool> _runAddProjectDialog() override
    {
        calls << QStringLiteral("addProjectDialog");
        co_return false;
    }
    void _showWorkspaceSearch() override { calls << QStringLiteral("workspaceSearch"); }
    // Keeps both callbacks so that a test can close the page or change its section as a user
    // would. The page belongs to the given parent.
    QQuickItem* _settingsPage(std::function<void()> close, std::function<void(QString, QString)> sectionChanged, QQuickItem* parent) override
    {
        settingsClose = std::move(close);
        settingsSection = std::move(sectionChanged);
        auto* page = new QQuickItem(parent);
        page->setObjectName(QStringLiteral("varnel.settings.page"));
        return page;
    }
    void setAccountSection(RenewedAccountSection section) override { accountSection = std::move(section); }
    // The call is recorded before the failure, so a test sees the attempt either way. As this is a
    // coroutine, the error reaches the caller when it awaits the task, not at the call itself.
    QCoro::Task<std::optional<project_builder_app::ManagedEditorContext>> _captureManagedEditorContext() override
    {
        calls << QStringLiteral("capture");
        if (failCapture)
            throw StateError(QStringLiteral("편집기가 닫혔어요"));
        co_return captured;
    }
    QCoro::Task<void> _validateManagedEditorContext(project_builder_app::ManagedEditorContext) override
    {
        calls << QStringLiteral("validate");
        co_return;
    }
    void _openPreview() override { calls << QStringLiteral("openPreview"); }
    QCoro::Task<void> _openAtLocation(QString path, int line, int column, std::function<bool()> isCurrent) override
    {
        calls << QStringLiteral("open %1:%2:%3%4").arg(path).arg(line).arg(column).arg(isCurrent() ? QString() : QStringLiteral(" stale"));
        co_return;
    }
    QList<std::shared_ptr<terminal_app::TerminalSessionEntry>> terminalEntries() const override { return terminals; }
    void terminateTerminal(QString id) override { calls << QStringLiteral("terminate ") + id; }
    std::optional<QString> gitBranch() const override { return QStringLiteral("main"); }

    QPointer<QQuickItem> item;
    QStringList calls;
    bool failCapture = false;
    std::optional<project_builder_app::ManagedEditorContext> captured;
    QList<std::shared_ptr<terminal_app::TerminalSessionEntry>> terminals;
    std::function<void()> settingsClose;
    std::function<void(QString, QString)> settingsSection;
    // Empty until a section is handed over, which lets tests tell a bench that never got one from
    // a bench that did.
    std::optional<RenewedAccountSection> accountSection;
};

class RenewedShellFixture : public VarnelAdeAppFixture {
protected:
    // One object is held under two types: the base fixture uses it as its features, while the
    // tests reach the sessions and the host through renewed.
    RenewedShellFixture()
    {
        renewed = std::make_shared<RenewedFeatures>();
        features = renewed;
    }

    void makeRenewedState(std::optional<QString> root)
    {
        VarnelAdeAppInputs in = appInputs(std::move(root));
        in.workbenchBuilder = [this](VarnelWorkbenchInputs made) -> std::unique_ptr<VarnelWorkbenchPort> {
            auto bench = std::make_unique<RenewedFakeWorkbench>(std::move(made), &features->journal);
            // The pointers are noted before ownership goes to the app state. Nothing here removes
            // them again, so an older entry may point to a destroyed bench.
            renewedBenches.append(bench.get());
            workbenches.append(bench.get());
            return bench;
        };
        state = std::make_unique<VarnelAdeAppState>(std::move(in));
    }
    // The newest bench; at least one must have been built, as last() on an empty list is not
    // allowed.
    RenewedFakeWorkbench* renewedBench() const { return renewedBenches.last(); }

    // Reads the last context and the host's controller, so the state must have been made first.
    // The callbacks capture the fixture and must not outlive it.
    VarnelRenewedShellInputs shellInputs()
    {
        return VarnelRenewedShellInputs{
            .projects = contexts.last().projects,
            .service = service.get(),
            .account = nullptr,
            .accountRecord = customer_app::CustomerAccount{.email = "admin@example.test", .displayName = "관리자", .businessName = "바넬"},
            .workspaceController = host->controller(),
            .showNewSessionDialog = [this](QQuickItem*, project_builder_app::ManagedNewSessionDialogInputs inputs) -> QCoro::Task<void> {
                // Recorded before the first wait, so a test can inspect the inputs while the
                // dialog is still held open.
                shownDialogs.append(inputs);
                if (beforeStart)
                    co_await beforeStart();
                // Without a draft the dialog closes without starting anything. The draft is
                // copied, so the same one serves the next dialog too.
                if (startDraft) {
                    project_builder_app::ManagedSessionDraft draft = *startDraft;
                    try {
                        // Each attempt that succeeds or fails with one of the two caught errors
                        // adds one entry: an empty string for success, the error's text otherwise.
                        // Other exceptions pass on to the code that opened the dialog.
                        co_await inputs.onStart(std::move(draft));
                        dialogFailures.append(QString());
                    } catch (const StateError& error) {
                        dialogFailures.append(error.message());
                    } catch (const VarnelError& error) {
                        dialogFailures.append(error.text());
                    }
                }
                // Holds the dialog open after the start has finished, until the test completes the
                // gate.
                if (dialogGate)
                    co_await dialogGate->future();
            },
            .showPreparationFailure = [this](QQuickItem*) -> QCoro::Task<void> {
                ++preparationFailures;
                co_return;
            },
        };
    }
    VarnelRenewedShell& wiring() { return VarnelRenewedShell::of(*state, shellInputs()); }

    std::shared_ptr<RenewedFeatures> renewed;
    QList<RenewedFakeWorkbench*> renewedBenches;
    QList<project_builder_app::ManagedNewSessionDialogInputs> shownDialogs;
    QStringList dialogFailures;
    std::function<QCoro::Task<void>()> beforeStart;
    std::optional<project_builder_app::ManagedSessionDraft> startDraft;
    std::optional<varnel::Completer<>> dialogGate;
    int preparationFailures = 0;
};

} // namespace varnel::app::testing
