// Starting, finding and chatting in a project's sessions.

#include "project_builder_app/session/builder_session_store.h"

#include "base/failures.h"

#include <QUuid>

namespace varnel::project_builder_app {

BuilderSession BuilderSessionStore::activeFor(const QString& project)
{
    if (closed_)
        throw StateError(QStringLiteral("The session store is closed"));
    if (const auto id = activeIdFor(project)) {
        for (const BuilderSession& session : sessions_.value(project)) {
            if (session.id() == *id)
                return session;
        }
    }
    return startNew(project);
}

BuilderSession BuilderSessionStore::startNew(const QString& project)
{
    if (closed_)
        throw StateError(QStringLiteral("The session store is closed"));
    BuilderSession session(QUuid::createUuid().toString(QUuid::WithoutBraces), nowTimestamp(),
                           BuilderSession::defaultBuilder(), std::nullopt);
    if (!sessions_.contains(project))
        projects_.append(project);
    sessions_[project].append(session);
    active_.insert(project, session.id());
    // The session lives on in memory when a write fails; the save error offers the retry.
    const Json row = session.toRow(project);
    persist([&] { persistence_->writeSession(row); });
    persist([&] { persistence_->activate(project, session.id()); });
    raiseRevision();
    return session;
}

WorkspaceChatController* BuilderSessionStore::workspaceChatFor(const BuilderSession& session, core::ProcessLauncher* launcher)
{
    if (closed_)
        throw StateError(QStringLiteral("The session store is closed"));
    if (WorkspaceChatController* chat = chats_.value(session.id()))
        return chat;
    QString project;
    for (const QString& candidate : std::as_const(projects_)) {
        for (const BuilderSession& known : sessions_.value(candidate)) {
            if (known.id() == session.id())
                project = candidate;
        }
    }
    auto* chat = new WorkspaceChatController(project, session.id(), launcher, this);
    chats_.insert(session.id(), chat);
    return chat;
}

} // namespace varnel::project_builder_app
