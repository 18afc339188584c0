// The workbench's side of the shell's commands: which handler each id runs, which ids still run
// while local work is withheld, the native menu's dispatch, and the terminal, language-server,
// split and quit actions behind the handlers.

#include "varnel/workbench/varnel_workbench_state.h"

#include "shell_app/menu/native_menus.h"
#include "shell_app/menu/shell_commands.h"

#include <QCoreApplication>

namespace varnel::app {

// Builds the registry on the first call and returns that same object afterwards. The handlers
// capture the workbench and read its members when they run, so a registry made before a folder is
// open still acts on the root, editor session and terminals present at the moment of the press.
const ui::VarnelCommandRegistry& VarnelWorkbenchState::commands()
{
    if (commands_)
        return *commands_;
    using Tab = terminal_app::BottomPaneTab;
    // Handlers that wait run detached; each checks the workbench again after its waits.
    const auto later = [this](QCoro::Task<void> (VarnelWorkbenchState::*action)(), const QString& what) {
        // The member is called inside the returned function, so each press starts a task of its
        // own. The action and its description are captured by copy because the returned function
        // outlives the parameters of this helper.
        return [this, action, what] { detach((this->*action)(), what); };
    };
    // The ids are the link between the parts: onNativeMenuSelected() looks commands up by the same
    // strings, so renaming one here means renaming it wherever the menu and the shell name it. Two
    // ids may share a handler, as view.search and search.workspace do.
    const shell_app::ShellCommandHandlers handlers{
        {QStringLiteral("workspace.open"),
         [this] {
             // The host may leave this callback unset; the command then does nothing.
             if (inputs_.openFolder)
                 inputs_.openFolder();
         }},
        {QStringLiteral("workspace.close"),
         [this] {
             if (root_ && inputs_.closeWorkspace)
                 inputs_.closeWorkspace();
         }},
        {QStringLiteral("editor.save"), later(&VarnelWorkbenchState::saveActive, QStringLiteral("saving the active document"))},
        {QStringLiteral("editor.saveAll"), later(&VarnelWorkbenchState::saveAll, QStringLiteral("saving every document"))},
        {QStringLiteral("editor.closeTab"), later(&VarnelWorkbenchState::closeActiveTab, QStringLiteral("closing the active tab"))},
        {QStringLiteral("editor.splitRight"), later(&VarnelWorkbenchState::splitActiveRight, QStringLiteral("splitting the editor"))},
        {QStringLiteral("app.quit"), later(&VarnelWorkbenchState::requestQuit, QStringLiteral("the quit request"))},
        {QStringLiteral("app.checkForUpdates"),
         [this] {
             // The counts go out as functions, not numbers, so the dialog reads the figures of the
             // moment it asks, even if a document is saved or a session ends while it is open.
             const UpdateCount unsaved = [this] { return unsavedDocumentCount(); };
             const UpdateCount running = [this] { return runningSessionCount(); };
             // A dialog function set on the workbench takes the place of the built-in dialog and
             // receives the same two counts.
             if (updateDialog_)
                 updateDialog_(unsaved, running);
             else
                 detach(update_app::showVarnelUpdateDialog(inputs_.dialogContext, unsaved, {.runningSessionCount = running}),
                        QStringLiteral("the update dialog"));
         }},
        {QStringLiteral("view.navigation"), [this] { focusExplorer(); }},
        {QStringLiteral("view.search"), [this] { showWorkspaceSearch(); }},
        {QStringLiteral("search.workspace"), [this] { showWorkspaceSearch(); }},
        {QStringLiteral("view.problems"), [this] { showBottomPane(Tab::problems); }},
        {QStringLiteral("view.terminal"), [this] { showBottomPane(Tab::terminal); }},
        {QStringLiteral("terminal.new"), later(&VarnelWorkbenchState::openTerminal, QStringLiteral("opening a terminal"))},
        {QStringLiteral("terminal.closeTab"),
         later(&VarnelWorkbenchState::closeActiveTerminal, QStringLiteral("closing the active terminal"))},
        {QStringLiteral("terminal.kill"), later(&VarnelWorkbenchState::killActiveTerminal, QStringLiteral("ending the active terminal"))},
        {QStringLiteral("language.restart"),
         later(&VarnelWorkbenchState::restartLanguageServer, QStringLiteral("restarting the language server"))},
        {QStringLiteral("run.start"), [this] { runPrimary(); }},
        {QStringLiteral("run.rerun"), [this] { rerunActive(); }},
        {QStringLiteral("run.stop"), [this] { stopActiveRun(); }},
        {QStringLiteral("crossing.showTask"), [this] { showFirstMarkedTask(); }},
        {QStringLiteral("preview.inspect"), [this] { togglePreviewInspect(); }},
    };
    // The permission rule is passed as a function too, so a change of the host's answer counts
    // without building the registry again.
    commands_.emplace(shell_app::buildShellCommands([this](const QString& id) { return localCommandAllowed(id); }, handlers));
    return *commands_;
}

bool VarnelWorkbenchState::localCommandAllowed(const QString& id) const
{
    // An unset callback counts as a no. The id must then be in the shell's list of commands that
    // need no local work, or it is refused.
    if (inputs_.localAllowed && inputs_.localAllowed())
        return true;
    return shell_app::commandsAllowedWithoutLocalWork().contains(id);
}

// The permission check has to stay first: previews and run targets below go past the registry, and
// so past the enabled rule that guards the other commands.
void VarnelWorkbenchState::onNativeMenuSelected(const QString& id)
{
    // 1.
    if (!localCommandAllowed(id))
        return;
    // 2.
    if (id == QStringLiteral("run.preview")) {
        openPreview();
        return;
    }
    // 3.
    if (id.startsWith(shell_app::kRunTargetIdPrefix)) {
        // The bare target id is handed on, without the prefix. The permission check above has seen
        // the id with its prefix.
        runTargetById(id.mid(shell_app::kRunTargetIdPrefix.size()));
        return;
    }
    // 4. The command asks its enabled rule once more itself.
    const ui::VarnelCommand* command = commands().lookup(id);
    // An id the registry does not know gives a null command and is ignored.
    if (command && command->isEnabled())
        command->invokeAllowed();
}

QList<shell_app::NativeMenu> VarnelWorkbenchState::nativeMenus()
{
    // Nothing is cached here: the menus reflect the run targets and the open root at the time of
    // the call, so the caller has to ask again when those change.
    return shell_app::buildNativeShellMenus(commands(), runTargets_, root_.has_value());
}

void VarnelWorkbenchState::showBottomPane(terminal_app::BottomPaneTab tab)
{
    // The layout is a value, and withShown() returns the changed one, so the result must be
    // assigned. Layout and tab are both set before the single signal; listeners never see the pane
    // opened on the previous tab.
    layout_ = layout_.withShown();
    bottomTab_ = tab;
    emit changed();
}

void VarnelWorkbenchState::hideBottomPane()
{
    layout_ = layout_.withHidden(ui::VarnelPaneId::terminal);
    emit changed();
}

QCoro::Task<void> VarnelWorkbenchState::splitActiveRight()
{
    // This copy of the pointer keeps the session alive through the wait below, even if the
    // workbench lets go of it meanwhile.
    const std::shared_ptr<editor_app::EditorSessionBloc> session = editorSession_;
    if (!session)
        co_return;
    const editor_app::EditorLayout& layout = session->state().layout();
    const std::optional<editor_app::EditorTabId> active = layout.activeTab();
    if (!active)
        co_return;
    // Tab and group are copied out before the wait, because layout is only a reference into the
    // session's state, which may change while this is suspended.
    const editor_app::EditorTabId tab = *active;
    const qint64 groupId = layout.activeGroupId();
    if (const auto* file = std::get_if<editor_app::EditorFileTabId>(&tab)) {
        // The fallback lives in the coroutine's frame, so the pointer to it stays valid across the
        // wait.
        VarnelMonacoHistoryHandoff fallback;
        VarnelMonacoHistoryHandoff* handoff = historyHandoff_ ? historyHandoff_ : &fallback;
        QCoro::Task<void> capturing = handoff->capture(file->pathKey, groupId);
        co_await std::move(capturing);
    }
    // The session may have been closed during the capture; a closed one gets no event.
    if (session->isClosed())
        co_return;
    // The request is sent after the capture has ended, and both group arguments are the group that
    // was active before the wait, so moving the focus meanwhile does not redirect the split.
    session->add(editor_app::SplitTabRequested{tab, groupId, editor_app::EditorSplitDirection::right, groupId});
}

QCoro::Task<void> VarnelWorkbenchState::openTerminal()
{
    if (!terminals_)
        co_return;
    // The tab is chosen and the old run text cleared before the shell is started, so the pane does
    // not wait for the shell to come up.
    setBottomTab(terminal_app::BottomPaneTab::terminal);
    setRunStatusText({});
    QCoro::Task<terminal_app::TerminalSessionManager::EntryPtr> opening = terminals_->openShell();
    // No member is read after this wait, which is why no lifetime guard is taken. A step added
    // below it would need one; the same goes for closing and ending a terminal.
    co_await std::move(opening);
}

QCoro::Task<void> VarnelWorkbenchState::closeActiveTerminal()
{
    if (!terminals_)
        co_return;
    const terminal_app::TerminalSessionManager::EntryPtr active = terminals_->active();
    if (!active)
        co_return;
    QCoro::Task<void> closing = terminals_->close(active->id);
    co_await std::move(closing);
}

QCoro::Task<void> VarnelWorkbenchState::killActiveTerminal()
{
    if (!terminals_)
        co_return;
    const terminal_app::TerminalSessionManager::EntryPtr active = terminals_->active();
    if (!active)
        co_return;
    QCoro::Task<void> ending = terminals_->terminate(active->id);
    co_await std::move(ending);
}

QCoro::Task<void> VarnelWorkbenchState::restartLanguageServer()
{
    const std::shared_ptr<language_app::LanguageServerService> server = languageServer_;
    if (!server)
        co_return;
    // The old reason is removed and the view told before the wait, so it does not stay on screen
    // while the server restarts.
    restartFailure_.reset();
    emit changed();
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<void> restarting = server->restart();
    co_await std::move(restarting);
    // The guard is asked first: mounted_ is itself a member and may be read only while the
    // workbench still exists.
    if (!(guard.alive() && mounted_))
        co_return;
    // Cleared once more, since something else may have set it during the wait. From here only an
    // absent server leaves a reason; with another status the failure stays empty.
    restartFailure_.reset();
    // The sink the problems state reads, not the state itself: the state takes it over only after
    // its refresh delay, and would still show the status from before the restart.
    if (problems_ && diagnostics_) {
        const core::LanguageServerStatus status = diagnostics_->status();
        if (const auto* absent = std::get_if<core::LanguageServerAbsent>(&status))
            restartFailure_ = absent->reason;
    }
    emit changed();
}

QCoro::Task<void> VarnelWorkbenchState::requestQuit()
{
    if (!inputs_.quitRequest)
        co_return;
    // The answer may tear this workbench down; the exit must not need it afterwards.
    const std::function<void(int)> exit = applicationExit_ ? applicationExit_ : [](int status) { QCoreApplication::exit(status); };
    QCoro::Task<HostQuitReply> asking = inputs_.quitRequest->ask();
    const HostQuitReply reply = co_await std::move(asking);
    // Only the reply and the copied exit function are used here. A reply other than exit leaves
    // the program running.
    if (reply == HostQuitReply::exit)
        exit(0);
}

int VarnelWorkbenchState::unsavedDocumentCount() const
{
    return buffers_ ? int(buffers_->dirtyPathKeys().size()) : 0;
}

int VarnelWorkbenchState::runningSessionCount() const
{
    return terminals_ ? int(terminals_->runningNames().size()) : 0;
}

void VarnelWorkbenchState::setRunStatusText(QString text)
{
    // An unchanged text raises no signal, so openTerminal() can clear it each time without making
    // the view read everything again.
    if (text == runStatusText_)
        return;
    runStatusText_ = std::move(text);
    emit changed();
}

// This and the run methods below only forward to callbacks in runOperations_. A callback that is
// not set makes the press do nothing.
void VarnelWorkbenchState::runPrimary()
{
    if (runOperations_.runPrimary)
        runOperations_.runPrimary();
}

void VarnelWorkbenchState::rerunActive()
{
    if (runOperations_.rerunActive)
        runOperations_.rerunActive();
}

void VarnelWorkbenchState::stopActiveRun()
{
    if (runOperations_.stopActiveRun)
        runOperations_.stopActiveRun();
}

void VarnelWorkbenchState::runTargetById(const QString& id)
{
    if (runOperations_.runTargetById)
        runOperations_.runTargetById(id);
}

void VarnelWorkbenchState::run(const runner::RunTarget& target)
{
    if (runOperations_.run)
        runOperations_.run(target);
}

void VarnelWorkbenchState::openPreview()
{
    if (runOperations_.openPreview)
        runOperations_.openPreview();
}

void VarnelWorkbenchState::togglePreviewInspect()
{
    if (runOperations_.togglePreviewInspect)
        runOperations_.togglePreviewInspect();
}

} // namespace varnel::app
