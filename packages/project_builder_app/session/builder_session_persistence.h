#pragma once
// Where the builder-session store keeps its rows: every session of every project of one scope and
// the active session of each project. The app gives the store its local session database.

#include "base/json.h"

#include <QList>
#include <QString>

namespace varnel::project_builder_app {

class BuilderSessionPersistence {
public:
    virtual ~BuilderSessionPersistence() = default;

    // Every stored row in storage order: the stored object with "id" and "project" taken from their
    // own columns and "active" true exactly for the project's active session.
    virtual QList<Json> readSessions() = 0;
    // Inserts the row, or replaces the row of the same "id" in its place.
    virtual void writeSession(const Json& session) = 0;
    // Records the project's active session (insert or replace).
    virtual void activate(const QString& project, const QString& sessionId) = 0;
    // Closes the storage once; later calls do nothing.
    virtual void close() = 0;
};

} // namespace varnel::project_builder_app
