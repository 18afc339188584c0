/*
 * Checks the session database at the level of its file: names, schema, row order, locking, closing
 * and permissions. The class under test is opened in a temporary folder, and a second plain SQLite
 * connection looks into the same file or puts it into states the class would not write itself.
 * That connection does not create the schema, so the tests open the database through the class
 * first. Reads are then compared with what was stored, or must fail with a particular error type.
 */
#include "varnel/ide_workspace/desktop_session_database.h"

#include "base/testing/fake_time.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace varnel::app {
namespace {

class DesktopSessionDatabaseTest : public ::testing::Test {
protected:
    QString support() const { return folder.path(); }
    std::shared_ptr<DesktopSessionDatabase> open(const QString& scope = QStringLiteral("scope-1"))
    {
        return DesktopSessionDatabase::open(support(), scope);
    }
    // Builds the smallest session the tests use, then lays extra over it key by key: row("s1",
    // "/p", {{"n", 1}}) has version, id, project and n. A key that is already there would be
    // overwritten.
    static Json row(const char* id, const char* project, Json extra = Json::object())
    {
        Json session{{"version", 1}, {"id", id}, {"project", project}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            session[it.key()] = it.value();
        return session;
    }
    // A second connection on the same file, outside the class under test.
    sqlite3* rawConnection(const QString& scope = QStringLiteral("scope-1")) const
    {
        // The caller closes the handle. SQLite creates a missing file, so the class has to have
        // opened the scope before.
        sqlite3* db = nullptr;
        sqlite3_open(DesktopSessionDatabase::pathFor(support(), scope).toUtf8().constData(), &db);
        return db;
    }

    QTemporaryDir folder;
};

TEST_F(DesktopSessionDatabaseTest, RefusesScopeNamesBeforeTouchingTheDisk)
{
    // A slash, a dot and an empty name, none of which may become part of a path.
    for (const QString& scope : {QStringLiteral("a/b"), QStringLiteral("a.b"), QString()}) {
        SCOPED_TRACE(scope.toStdString());
        try {
            open(scope);
            FAIL() << "opened";
        } catch (const InvalidArgumentError& error) {
            EXPECT_EQ(error.name(), u"scope");
            EXPECT_EQ(error.value(), scope);
        }
        // The name is checked before the first folder is made, so a refusal leaves no trace.
        EXPECT_FALSE(QDir(support()).exists(QStringLiteral("local-workspaces")));
    }
}

TEST_F(DesktopSessionDatabaseTest, NewFileIsVersionOneInWalModeWithBothTablesAndReopensUnchanged)
{
    // The first round creates the file and the second opens an existing one; both must give the
    // same answers.
    for (int round = 0; round < 2; ++round) {
        open()->close();
        sqlite3* db = rawConnection();
        sqlite3_stmt* statement = nullptr;
        // One row carries all three facts. The inner query sorts the names, so the joined text
        // does not depend on the order in which the tables were created.
        sqlite3_prepare_v2(db,
                           "SELECT (SELECT user_version FROM pragma_user_version), (SELECT journal_mode FROM pragma_journal_mode),"
                           " (SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name))",
                           -1, &statement, nullptr);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(statement, 0), 1);
        // Write-ahead logging is recorded in the file itself, which is why a different connection
        // sees it.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), "wal");
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)), "active_sessions,builder_sessions");
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
}

TEST_F(DesktopSessionDatabaseTest, RefusesANewerFileAndLeavesItsBytes)
{
    open()->close();
    sqlite3* db = rawConnection();
    // A newer program's file, in the write-ahead-log mode every version of it uses.
    sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr);
    // Closing the last connection moves the log into the main file. Without that, the bytes read
    // next could lack the new version number.
    sqlite3_close(db);
    QFile file(DesktopSessionDatabase::pathFor(support(), QStringLiteral("scope-1")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    try {
        open();
        FAIL() << "opened";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), u"Newer local database version");
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The refusal has to come before any write, or a newer program would find its file altered.
    EXPECT_EQ(file.readAll(), before);
}

// The second write of s1 changes its project from /p to /q and n from 1 to 2, yet the row stays
// ahead of s2. The order follows the first write of an id, not the latest.
TEST_F(DesktopSessionDatabaseTest, RewritingAnIdKeepsOneRowInItsPlace)
{
    auto database = open();
    database->writeSession(row("s1", "/p", {{"n", 1}}));
    database->writeSession(row("s2", "/p"));
    database->writeSession(row("s1", "/q", {{"n", 2}}));
    const QList<Json> rows = database->readSessions();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["id"], "s1");
    EXPECT_EQ(rows[0]["project"], "/q");
    EXPECT_EQ(rows[0]["n"], 2);
    EXPECT_EQ(rows[1]["id"], "s2");
}

TEST_F(DesktopSessionDatabaseTest, ColumnsWinOverTheSnapshotAndActiveFollowsTheActiveRow)
{
    auto database = open();
    database->writeSession(row("s1", "/p"));
    database->writeSession(row("s2", "/p"));
    database->writeSession(row("s3", "/r"));
    sqlite3* db = rawConnection();
    // Gives the snapshot an id and a project that contradict the row's columns; the read must
    // still return s3 and /r.
    sqlite3_exec(db, "UPDATE builder_sessions SET snapshot = '{\"id\":\"x\",\"project\":\"y\"}' WHERE id = 's3'", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_FALSE(database->readSessions()[0]["active"].get<bool>());
    database->activate(QStringLiteral("/p"), QStringLiteral("s2"));
    // Activating an id without a session is accepted, and it leaves s3 inactive although s3
    // belongs to the same project.
    database->activate(QStringLiteral("/r"), QStringLiteral("other"));
    const QList<Json> rows = database->readSessions();
    EXPECT_EQ(rows[0]["active"], false);
    EXPECT_EQ(rows[1]["active"], true);
    EXPECT_EQ(rows[2]["id"], "s3");
    EXPECT_EQ(rows[2]["project"], "/r");
    EXPECT_EQ(rows[2]["active"], false);
}

// The text [1] is valid JSON but an array. One such row fails the whole read; it is not skipped.
TEST_F(DesktopSessionDatabaseTest, ASnapshotThatIsNotAnObjectFailsTheRead)
{
    auto database = open();
    database->writeSession(row("s1", "/p"));
    sqlite3* db = rawConnection();
    sqlite3_exec(db, "UPDATE builder_sessions SET snapshot = '[1]'", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_THROW(database->readSessions(), FormatError);
}

TEST_F(DesktopSessionDatabaseTest, AWriteBehindAnotherWritersLockFailsAfterTheBusyTimeout)
{
    auto database = open();
    sqlite3* db = rawConnection();
    // Takes the write lock without writing. The database was opened earlier, so only the write
    // below has to wait, and being on the same thread it cannot see the lock released meanwhile.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(database->writeSession(row("s1", "/p")), SqliteError);
    // The lower bound shows that the write waited and did not fail at once, the upper one that the
    // wait ends.
    EXPECT_GE(timer.elapsed(), 2500);
    EXPECT_LT(timer.elapsed(), 20000);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(DesktopSessionDatabaseTest, ClosingTwiceIsHarmlessAndUseAfterCloseFails)
{
    auto database = open();
    database->close();
    database->close();
    EXPECT_TRUE(database->isClosed());
    // A closed database answers with an error of its own, so a caller can tell this from a failing
    // query.
    EXPECT_THROW(database->readSessions(), StateError);
}

// The chats are readable by nobody else, also where an earlier version made the folders 0755 and
// the file 0644.
TEST_F(DesktopSessionDatabaseTest, FoldersAreTheUsersAloneAndTheFilesToo)
{
    // Qt reports the current user's rights next to the owner's. The User flags are masked out, so
    // only owner, group and others are compared.
    const auto modeOf = [](const QString& path) { return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser); };
    const QFile::Permissions ownerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
    const QString path = DesktopSessionDatabase::pathFor(support(), QStringLiteral("scope-1"));
    // Loosens a folder that already exists, so the opening has to tighten it and not merely create
    // new ones with the right mode.
    ASSERT_TRUE(QFile::setPermissions(support(), ownerOnlyFolder | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    auto database = open();
    database->writeSession(row("s-1", "/p"));
    for (const QString& folder : {support(), QFileInfo(path).path()})
        EXPECT_EQ(modeOf(folder), ownerOnlyFolder) << folder.toStdString();
    EXPECT_EQ(modeOf(path), ownerOnlyFile);
    // The log is checked while the database is open, because closing the last connection normally
    // removes it.
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_EQ(modeOf(path + QStringLiteral("-wal")), ownerOnlyFile);
    database->close();

    // Loosens the file and its folder while nothing has them open; merely opening and closing
    // again must narrow both.
    ASSERT_TRUE(QFile::setPermissions(path, ownerOnlyFile | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(QFileInfo(path).path(), ownerOnlyFolder | QFile::ReadOther | QFile::ExeOther));
    open()->close();
    EXPECT_EQ(modeOf(path), ownerOnlyFile);
    EXPECT_EQ(modeOf(QFileInfo(path).path()), ownerOnlyFolder);
}

} // namespace
} // namespace varnel::app
