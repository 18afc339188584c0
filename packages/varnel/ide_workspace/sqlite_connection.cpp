/*
 * Wraps SQLite handles in owning objects and turns failing result codes into exceptions. A
 * connection prepares statements; a statement is bound, stepped, and read while a row is
 * available. The one-shot helpers build on the same path, so their temporary statement is
 * finalised on return or on a throw.
 */
#include "varnel/ide_workspace/sqlite_connection.h"

#include <sqlite3.h>

namespace varnel::app {

namespace {

[[noreturn]] void throwSqliteFailure(sqlite3* db, int code)
{
    // The connection's text describes its latest call, so it must be read before another call
    // replaces it. Without a connection only the code's general text exists.
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw SqliteError(code, QString::fromUtf8(message));
}

} // namespace

SqliteError::SqliteError(int code, QString message) : code_(code), message_(std::move(message)) {}

QString SqliteError::text() const
{
    return QStringLiteral("SqliteException(%1): %2").arg(code_).arg(message_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : db_(other.db_), statement_(other.statement_)
{
    // The source gives up the handle, so its destructor does not finalise it a second time.
    other.statement_ = nullptr;
}

SqliteStatement::~SqliteStatement()
{
    if (statement_)
        sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::bind(int index, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die when this method returns. The length
    // counts UTF-8 bytes, not characters: "é" has length 2.
    const int code = sqlite3_bind_text(statement_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    if (code != SQLITE_OK)
        throwSqliteFailure(db_, code);
    return *this;
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    throwSqliteFailure(db_, code);
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its length, so the length is that of the UTF-8 form. A NULL
    // column gives a null pointer and length 0, hence a null string.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement_, column));
}

qint64 SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

SqliteConnection::SqliteConnection(const QString& path)
{
    const int code = sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // A failed open can still leave a handle. The message is copied first because closing
        // frees the handle that holds it.
        const QString message = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        close();
        throw SqliteError(code, message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection() { close(); }

SqliteStatement SqliteConnection::prepare(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray bytes = sql.toUtf8();
    const int code = sqlite3_prepare_v2(db_, bytes.constData(), int(bytes.size()), &statement, nullptr);
    if (code != SQLITE_OK)
        throwSqliteFailure(db_, code);
    return SqliteStatement(db_, statement);
}

void SqliteConnection::execute(const QString& sql)
{
    SqliteStatement statement = prepare(sql);
    while (statement.step()) {
    }
}

qint64 SqliteConnection::queryInteger(const QString& sql)
{
    SqliteStatement statement = prepare(sql);
    // No row gives 0, which the caller cannot tell from a stored 0.
    return statement.step() ? statement.integer(0) : 0;
}

QString SqliteConnection::queryText(const QString& sql)
{
    SqliteStatement statement = prepare(sql);
    return statement.step() ? statement.text(0) : QString();
}

void SqliteConnection::close()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

} // namespace varnel::app
