/*
 * Builds a snapshot of what the terminal tab shows from the session manager, the run targets and
 * the callbacks. The setters and the manager's change signal lead to the same refresh, which
 * signals only when the snapshot differs from the last one. The view key is compared and signalled
 * apart from it, so a mere change of label or status does not look like a new session to the view.
 * Actions leave the snapshot alone: they go to the manager or a callback, and their effect shows
 * at a later refresh.
 */
#include "terminal_app/bottom_pane/varnel_terminal_body_controller.h"

#include "base/async.h"
#include "terminal_app/view/varnel_xterm_view.h"

namespace varnel::terminal_app {

namespace {

// Shared by the button list and the index check in run(), so both cover the same targets.
constexpr qsizetype runButtonLimit = 4;

} // namespace

// Starting and failed are tested first; an entry that is neither and has no session counts as
// exited, as does one whose session has an exit code.
QString sessionStatusName(const TerminalSessionEntry& entry)
{
    if (entry.isStarting())
        return QStringLiteral("starting");
    if (entry.isFailed())
        return QStringLiteral("failed");
    const auto* session = entry.session();
    return session && !session->exitCode() ? QStringLiteral("running") : QStringLiteral("exited");
}

// Derived from the status name, so the accessible text and the dot cannot disagree.
QString sessionStatusText(const TerminalSessionEntry& entry)
{
    const QString name = sessionStatusName(entry);
    if (name == u"starting")
        return QStringLiteral("시작 중");
    if (name == u"failed")
        return QStringLiteral("실패");
    return name == u"running" ? QStringLiteral("실행 중") : QStringLiteral("종료됨");
}

VarnelTerminalBodyController::VarnelTerminalBodyController(QObject* parent) : QObject(parent) {}

void VarnelTerminalBodyController::setManager(TerminalSessionManager* manager)
{
    if (manager_ == manager)
        return;
    // Without this the former manager would go on triggering refreshes. On the first call the link
    // is empty and disconnecting it does nothing.
    disconnect(managerLink_);
    manager_ = manager;
    if (manager_)
        managerLink_ = connect(manager_, &TerminalSessionManager::changed, this, &VarnelTerminalBodyController::refresh);
    refresh();
}

void VarnelTerminalBodyController::setRunTargets(QList<RunTarget> targets)
{
    runTargets_ = std::move(targets);
    refresh();
}

void VarnelTerminalBodyController::setActions(TerminalBodyActions actions)
{
    actions_ = std::move(actions);
    // Callbacks cannot be compared with each other, so every call refreshes; the snapshot
    // comparison keeps it silent unless the new-terminal callback came or went.
    refresh();
}

TerminalSessionManager::EntryPtr VarnelTerminalBodyController::activeEntry() const
{
    return manager_ ? manager_->active() : nullptr;
}

void VarnelTerminalBodyController::refresh()
{
    Shown next;
    next.hasManager = manager_ != nullptr;
    next.canOpenTerminal = bool(actions_.onNewTerminal);
    const auto active = activeEntry();
    QString nextViewKey;
    if (manager_) {
        for (const auto& entry : manager_->entries()) {
            next.sessions.append(QVariantMap{
                    {QStringLiteral("id"), entry->id},
                    {QStringLiteral("label"), entry->displayLabel()},
                    {QStringLiteral("active"), active && entry->id == active->id},
                    {QStringLiteral("status"), sessionStatusName(*entry)},
                    {QStringLiteral("statusText"), sessionStatusText(*entry)},
            });
        }
        // With six targets this makes buttons for indices 0 to 3; with two, for 0 and 1. Without a
        // manager there are none.
        for (qsizetype index = 0; index < std::min(runButtonLimit, runTargets_.size()); ++index) {
            const RunTarget& target = runTargets_[index];
            next.runButtons.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("varnel.terminal.run.") + target.id()},
                                               {QStringLiteral("label"), QStringLiteral("▶ ") + target.label()}});
        }
    }
    if (active) {
        const auto* session = active->session();
        // "attached" covers everything that is neither starting nor failed, so an entry whose
        // process has exited keeps this status.
        next.activeStatus = active->isStarting() ? QStringLiteral("starting")
                          : active->isFailed()   ? QStringLiteral("failed")
                                                 : QStringLiteral("attached");
        // A run session is one that runs a target: the failure title and the rerun and stop
        // buttons go by the same test.
        const bool runSession = active->runTargetId.has_value();
        if (const auto* failed = std::get_if<TerminalSessionFailed>(&active->status)) {
            next.failureTitle = runSession ? QStringLiteral("실행할 수 없습니다") : QStringLiteral("터미널을 열 수 없습니다");
            next.failureMessage = failed->message;
        }
        // Offered only for a shell whose session has no exit code yet.
        next.showsKill = active->kind == TerminalSessionKind::shell && session && !session->exitCode();
        next.showsRerun = runSession;
        // Rerun stays available after the run ends, while stop needs it to be running.
        next.showsStop = next.showsRerun && active->isRunning();
        // An id of "a" with its session at address 0x1f gives "a|1f". Without a session the key
        // stays empty.
        if (session)
            nextViewKey = active->id + u'|' + QString::number(quintptr(session), 16);
    }
    // Compared before the move, which leaves the new snapshot unusable, and stored before the
    // signal, so that handlers read the new values.
    const bool shownChanged = !(next == shown_);
    shown_ = std::move(next);
    if (shownChanged)
        emit changed();
    if (nextViewKey != viewKey_) {
        viewKey_ = nextViewKey;
        emit viewKeyChanged();
    }
}

void VarnelTerminalBodyController::activate(const QString& id)
{
    if (manager_)
        manager_->activate(id);
}

void VarnelTerminalBodyController::closeSession(const QString& id)
{
    // Nothing here waits for the close to finish; the tabs follow when the manager signals a
    // change.
    if (manager_)
        varnel::detach(manager_->close(id), QStringLiteral("closing a terminal tab"));
}

void VarnelTerminalBodyController::kill()
{
    // Terminates by the id of the entry active at this moment, not the one last shown.
    const auto active = activeEntry();
    if (manager_ && active)
        varnel::detach(manager_->terminate(active->id), QStringLiteral("terminating a terminal tab"));
}

void VarnelTerminalBodyController::newTerminal()
{
    if (actions_.onNewTerminal)
        actions_.onNewTerminal();
}

void VarnelTerminalBodyController::preview()
{
    if (actions_.onPreview)
        actions_.onPreview();
}

void VarnelTerminalBodyController::rerun()
{
    if (actions_.onRerun)
        actions_.onRerun();
}

void VarnelTerminalBodyController::stopRun()
{
    if (actions_.onStopRun)
        actions_.onStopRun();
}

void VarnelTerminalBodyController::run(int index)
{
    // The index comes from QML, so it is checked against the current targets, which may be fewer
    // than when the button was made.
    if (actions_.onRun && index >= 0 && index < std::min(runButtonLimit, runTargets_.size()))
        actions_.onRun(runTargets_[index]);
}

void VarnelTerminalBodyController::attach(QQuickItem* view) const
{
    // The cast gives null for a null item or another type, and the call then does nothing.
    auto* terminal = qobject_cast<VarnelXtermView*>(view);
    // Reads the manager directly, not the snapshot; with no active entry the view is given a null
    // session.
    const auto active = activeEntry();
    if (terminal)
        terminal->setSession(active ? active->session() : nullptr);
}

} // namespace varnel::terminal_app
