#pragma once
// Session rows kept in memory, recording what the store writes; writes can be made to fail.

#include "project_builder_app/session/builder_session_store.h"

#include "base/failures.h"

namespace varnel::project_builder_app::testing {

class MemorySessionRows final : public BuilderSessionPersistence {
public:
    QList<Json> readSessions() override { return rows; }
    void writeSession(const Json& session) override
    {
        if (failWrites)
            throw StateError(QStringLiteral("disk full"));
        written.append(session);
    }
    void activate(const QString& project, const QString& sessionId) override
    {
        if (failWrites)
            throw StateError(QStringLiteral("disk full"));
        activations.append(project + u'=' + sessionId);
    }
    void close() override { ++closes; }

    QList<Json> rows;
    QList<Json> written;
    QStringList activations;
    bool failWrites = false;
    int closes = 0;
};

} // namespace varnel::project_builder_app::testing
