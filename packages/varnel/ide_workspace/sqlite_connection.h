#pragma once
// A thin binding of libsqlite3: one connection and its prepared statements, each closed or finalised
// by its destructor. Every failure of the library becomes a SqliteError carrying its result code and
// message, so callers never look at return codes.

#include "base/failures.h"

#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace varnel::app {

// Text: "SqliteException(<code>): <message>".
class SqliteError : public VarnelError {
public:
    SqliteError(int code, QString message);
    int code() const { return code_; }
    const QString& message() const { return message_; }
    QString text() const override;

private:
    int code_;
    QString message_;
};

class SqliteStatement {
public:
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    ~SqliteStatement();

    // Parameters are numbered from 1.
    SqliteStatement& bind(int index, const QString& text);
    // True while a row is available; false once the statement is done.
    bool step();
    QString text(int column) const;
    qint64 integer(int column) const;

private:
    friend class SqliteConnection;
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    sqlite3* db_;
    sqlite3_stmt* statement_;
};

class SqliteConnection {
public:
    // Opens (creating when missing) the file at `path` for reading and writing.
    explicit SqliteConnection(const QString& path);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    SqliteStatement prepare(const QString& sql);
    // Runs one statement to its end, ignoring any rows it gives.
    void execute(const QString& sql);
    // The first column of the statement's first row, as an integer or as text.
    qint64 queryInteger(const QString& sql);
    QString queryText(const QString& sql);
    bool isOpen() const { return db_ != nullptr; }
    // Later calls do nothing; statements must be gone before.
    void close();

private:
    sqlite3* db_ = nullptr;
};

} // namespace varnel::app
