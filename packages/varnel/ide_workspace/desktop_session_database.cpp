/*
 * Stores one scope's builder sessions in a SQLite file: a row per session with its JSON snapshot,
 * and a row per project naming its active session. open() checks the scope, prepares folders and
 * file modes and applies the settings before it hands out an object, so a failure on the way
 * yields none. Reads and writes pass through requireOpen(), which throws once close() has run; an
 * object cannot be reopened.
 */
#include "varnel/ide_workspace/desktop_session_database.h"

#include "base/posix_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <unistd.h>

namespace varnel::app {

namespace {

// The scope becomes a folder name in the path, so a slash or a dot must not pass: "team_1-a"
// matches, "../x" and an empty string do not.
bool isSessionDatabaseScope(const QString& scope)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return pattern.match(scope).hasMatch();
}

void applySessionDatabaseSettings(SqliteConnection& connection)
{
    // Set first so that the statements after it wait up to 3000 ms for another connection's lock
    // before they fail.
    connection.execute(QStringLiteral("PRAGMA busy_timeout = 3000"));
    connection.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    // In WAL mode FULL syncs the log at every commit, so a committed session survives a power
    // loss; NORMAL could lose the latest ones.
    connection.execute(QStringLiteral("PRAGMA synchronous = FULL"));
    // Checked before the tables and the version stamp are written, so a newer file's version is
    // not lowered. A new file reads 0.
    if (connection.queryInteger(QStringLiteral("PRAGMA user_version")) > DesktopSessionDatabase::schemaVersion)
        throw FormatError(QStringLiteral("Newer local database version"));
    // IF NOT EXISTS leaves an existing table's columns alone, so a change of columns needs its own
    // step before the version is stamped.
    connection.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS builder_sessions (id TEXT PRIMARY KEY, project TEXT NOT NULL, snapshot TEXT NOT NULL)"));
    connection.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS active_sessions (project TEXT PRIMARY KEY, session_id TEXT NOT NULL)"));
    connection.execute(QStringLiteral("PRAGMA user_version = %1").arg(DesktopSessionDatabase::schemaVersion));
}

// A missing key and a value of another type both throw: an id of 7 is refused, not turned into
// "7".
QString sessionColumn(const Json& session, const char* key)
{
    const auto it = session.find(key);
    if (it == session.end() || !it->is_string())
        throw FormatError(QStringLiteral("Invalid local session"));
    return fromStd(it->get<std::string>());
}

} // namespace

QString DesktopSessionDatabase::pathFor(const QString& supportFolder, const QString& scope)
{
    return QDir(supportFolder).filePath(QStringLiteral("local-workspaces/%1/sessions.sqlite").arg(scope));
}

std::shared_ptr<DesktopSessionDatabase> DesktopSessionDatabase::open(const QString& supportFolder, const QString& scope)
{
    // Comes before any path is built or folder created from the scope.
    if (!isSessionDatabaseScope(scope))
        throw InvalidArgumentError(QStringLiteral("scope"), scope, QStringLiteral("Invalid local workspace scope"));
    const QString path = pathFor(supportFolder, scope);
    const QString folder = QFileInfo(path).absolutePath();
    // The chats are the user's alone: the support folder and the scope's folder admit nobody else,
    // and the file (whose mode SQLite's journal files copy) is made or narrowed to 0600.
    posix::createPrivateDirectories(QDir::cleanPath(supportFolder));
    posix::createPrivateDirectories(folder);
    // Without O_EXCL a file already there is kept as it is; SQLite reports any failure to open it.
    if (const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600); fd >= 0)
        ::close(fd);
    // The side files can be left over from an earlier run with modes of their own, so they are
    // narrowed too, before SQLite opens them.
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"), path + QStringLiteral("-journal")})
        posix::narrowOwnFile(file);
    // The connection closes itself when a setting fails and the exception leaves this scope.
    auto connection = std::make_unique<SqliteConnection>(path);
    applySessionDatabaseSettings(*connection);
    return std::shared_ptr<DesktopSessionDatabase>(new DesktopSessionDatabase(std::move(connection)));
}

DesktopSessionDatabase::~DesktopSessionDatabase() { close(); }

SqliteConnection& DesktopSessionDatabase::requireOpen()
{
    if (closed_)
        throw StateError(QStringLiteral("The local session database is closed"));
    return *connection_;
}

QList<Json> DesktopSessionDatabase::readSessions()
{
    // The left join keeps sessions whose project has no active row; the comparison then gives 0.
    // With sessions s1 and s2 in one project and s2 active, the rows carry 0 and 1. The project is
    // the key of active_sessions, so the join cannot duplicate a session.
    SqliteStatement statement = requireOpen().prepare(QStringLiteral(
        "SELECT s.snapshot, s.id, s.project, (a.session_id IS NOT NULL AND a.session_id = s.id) "
        "FROM builder_sessions s LEFT JOIN active_sessions a ON a.project = s.project ORDER BY s.rowid"));
    QList<Json> sessions;
    while (statement.step()) {
        // A snapshot that cannot be parsed ends the whole read with an exception; no partial list
        // is returned.
        Json session = parseJson(statement.text(0).toUtf8(), QStringLiteral("builder_sessions.snapshot"));
        if (!session.is_object())
            throw FormatError(QStringLiteral("Invalid local session"));
        // The columns win over fields of the same name in the snapshot, so an "active" value saved
        // there earlier has no effect.
        session["id"] = toStd(statement.text(1));
        session["project"] = toStd(statement.text(2));
        session["active"] = statement.integer(3) == 1;
        sessions.append(std::move(session));
    }
    return sessions;
}

void DesktopSessionDatabase::writeSession(const Json& session)
{
    const QString id = sessionColumn(session, "id");
    const QString project = sessionColumn(session, "project");
    // The upsert updates the row in place and keeps its rowid, so a saved session holds its
    // position in readSessions(); INSERT OR REPLACE would move it to the end.
    SqliteStatement statement = requireOpen().prepare(QStringLiteral(
        "INSERT INTO builder_sessions (id, project, snapshot) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(id) DO UPDATE SET project = excluded.project, snapshot = excluded.snapshot"));
    statement.bind(1, id).bind(2, project).bind(3, QString::fromUtf8(dumpJson(session)));
    statement.step();
}

// Replaces the project's previous choice. The id is not checked against builder_sessions: one that
// matches no session of the project leaves all of them inactive when read.
void DesktopSessionDatabase::activate(const QString& project, const QString& sessionId)
{
    SqliteStatement statement = requireOpen().prepare(QStringLiteral(
        "INSERT INTO active_sessions (project, session_id) VALUES (?1, ?2) "
        "ON CONFLICT(project) DO UPDATE SET session_id = excluded.session_id"));
    statement.bind(1, project).bind(2, sessionId);
    statement.step();
}

void DesktopSessionDatabase::close()
{
    if (closed_)
        return;
    // Set before the connection closes, so that if closing throws, the destructor's call does not
    // try again. Repeated calls are expected, since an opening's release() and the destructor both
    // end up here.
    closed_ = true;
    connection_->close();
}

} // namespace varnel::app
