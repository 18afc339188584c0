// Starting, finding and chatting in a project's sessions, and writing them back.

#include "project_builder_app/session/builder_session_store.h"

#include "base/failures.h"

#include <QRandomGenerator>

namespace varnel::project_builder_app {

namespace {

// Four 32-bit words give 16 random bytes, written as 32 hex digits. Ids are not compared with
// existing ones; uniqueness rests on the 128 random bits.
QString newSessionId()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex());
}

} // namespace

BuilderSession BuilderSessionStore::activeFor(const QString& project)
{
    if (closed_)
        throw StateError(QStringLiteral("The session store is closed"));
    const QList<BuilderSession> sessions = sessions_.value(project);
    // A recorded id that matches no loaded session is passed over, and the last session is used.
    if (const auto id = activeIdFor(project)) {
        for (const BuilderSession& session : sessions) {
            if (session.id() == *id)
                return session;
        }
    }
    if (!sessions.isEmpty())
        return sessions.last();
    // No revision is raised here, so looking up the active session does not itself trigger a
    // refresh.
    return add(project, false);
}

BuilderSession BuilderSessionStore::startNew(const QString& project)
{
    const BuilderSession active = activeFor(project);
    if (active.hasNoTurns() && active.draft().isEmpty())
        return active;
    return add(project, true);
}

BuilderSession BuilderSessionStore::add(const QString& project, bool notice)
{
    BuilderSession session(newSessionId(), nowTimestamp(), BuilderSession::defaultBuilder(), std::nullopt);
    if (!sessions_.contains(project))
        projects_.append(project);
    // The session must be listed before save runs, because save finds the project through
    // projectOf and skips sessions it cannot find.
    sessions_[project].append(session);
    active_.insert(project, session.id());
    // The session lives on in memory when a write fails; the save error offers the retry.
    save(session);
    persist([&] { persistence_->activate(project, session.id()); });
    if (notice)
        raiseRevision();
    return session;
}

std::optional<QString> BuilderSessionStore::projectOf(const QString& sessionId) const
{
    for (const QString& project : std::as_const(projects_)) {
        for (const BuilderSession& known : sessions_.value(project)) {
            if (known.id() == sessionId)
                return project;
        }
    }
    return std::nullopt;
}

void BuilderSessionStore::save(const BuilderSession& session)
{
    if (closed_)
        return;
    const std::optional<QString> project = projectOf(session.id());
    if (!project)
        return;
    const Json row = session.toRow(*project);
    persist([&] { persistence_->writeSession(row); });
}

WorkspaceChatController* BuilderSessionStore::workspaceChatFor(const BuilderSession& session, core::ProcessLauncher* launcher)
{
    if (closed_)
        throw StateError(QStringLiteral("The session store is closed"));
    if (WorkspaceChatController* chat = session.controller())
        return chat;
    project_builder::WorkspaceEditor* editor = nullptr;
    // editors_ is a list because the chat keeps this pointer, and list elements stay put when more
    // are added. Without an editor the chat still opens, but sending fails.
    if (completer_ && launcher)
        editor = &editors_.emplace_back(*completer_, *launcher);
    auto* chat = new WorkspaceChatController(editor, session.chat(), projectOf(session.id()).value_or(QString()), session.id(), this);
    session.data_->controller = chat;
    // Dropped only after the controller was built, so a snapshot that fails validation leaves the
    // session as it was.
    session.data_->chat.reset();
    connect(chat, &WorkspaceChatController::changed, this, [this, session, chat] {
        if (closed_)
            return;
        if (chat->draftOnlyChange()) {
            if (!pendingDrafts_.contains(session))
                pendingDrafts_.append(session);
            // A running timer is not restarted, or steady typing would postpone the save forever.
            // Keystrokes at 0, 100 and 250 ms lead to one write at about 300 ms, holding the text
            // of that moment.
            if (!draftTimer_->isActive())
                draftTimer_->start([this] { writePendingDrafts(); });
        } else {
            // A keystroke just before this change is written first, so rows land in change order.
            pendingDrafts_.removeAll(session);
            // Only other sessions' drafts are left in the list; this session's row, saved next,
            // already holds its own draft.
            writePendingDrafts();
            save(session);
        }
        raiseRevision();
    });
    return chat;
}

void BuilderSessionStore::writePendingDrafts()
{
    draftTimer_->stop();
    // The list is emptied before writing, so a draft queued during the writes waits for the next
    // round.
    const QList<BuilderSession> pending = std::exchange(pendingDrafts_, {});
    for (const BuilderSession& session : pending)
        save(session);
}

} // namespace varnel::project_builder_app
