#pragma once
// The local store of one scope's workspace-chat sessions: "sessions.sqlite" in the scope's folder of
// "local-workspaces" under the application-support folder, in write-ahead-log mode with full syncs.
// Every operation runs synchronously on the caller's thread; every value is a bound parameter.

#include "project_builder_app/session/builder_session_persistence.h"
#include "varnel/ide_workspace/sqlite_connection.h"

#include <QString>
#include <memory>

namespace varnel::app {

class DesktopSessionDatabase final : public project_builder_app::BuilderSessionPersistence {
public:
    static constexpr int schemaVersion = 1;

    // The scope must be one or more of A-Z, a-z, 0-9, "_" and "-" (InvalidArgumentError "scope"
    // otherwise, before the disk is touched). A file of a newer schema is refused with FormatError
    // "Newer local database version" and left as it was. Any failure closes the connection.
    static std::shared_ptr<DesktopSessionDatabase> open(const QString& supportFolder, const QString& scope);
    // The scope's file: <support>/local-workspaces/<scope>/sessions.sqlite.
    static QString pathFor(const QString& supportFolder, const QString& scope);

    ~DesktopSessionDatabase() override;

    QList<Json> readSessions() override;
    void writeSession(const Json& session) override;
    void activate(const QString& project, const QString& sessionId) override;
    void close() override;
    bool isClosed() const { return closed_; }

private:
    explicit DesktopSessionDatabase(std::unique_ptr<SqliteConnection> connection) : connection_(std::move(connection)) {}
    SqliteConnection& requireOpen();

    std::unique_ptr<SqliteConnection> connection_;
    bool closed_ = false;
};

} // namespace varnel::app
