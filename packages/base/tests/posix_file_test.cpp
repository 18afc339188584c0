/*
 * Checks the posix file layer against a real temporary folder, with links, a fifo, modes and
 * owners set up by direct system calls. Each test gets its own fixture and so its own folder, and
 * does not see another's files. The permission tests fix the umask first, because it decides the
 * modes that new files and folders start with, and read the results back through modeOf.
 */
#include "base/failures.h"
#include "base/posix_file.h"

#include <QTemporaryDir>
#include <algorithm>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnel;

namespace {

// A temporary folder per test, laid out through the layer under test.
class PosixFileTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return dir_.filePath(relative); }
    QString write(const QString& relative, const QByteArray& bytes) const
    {
        const QString file = path(relative);
        posix::writeFileSynced(file, bytes);
        return file;
    }

private:
    QTemporaryDir dir_;
};

} // namespace

TEST_F(PosixFileTest, StatDoesNotFollowLinksAndReportsAbsence)
{
    const QString target = write(QStringLiteral("a.txt"), "abc");
    const QString link = path(QStringLiteral("link"));
    ASSERT_EQ(::symlink(target.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    // The link reports itself here; following it gives the target's type and its 3 bytes.
    EXPECT_EQ(posix::statNoFollow(link).type, posix::EntryType::link);
    EXPECT_EQ(posix::statFollow(link).type, posix::EntryType::file);
    EXPECT_EQ(posix::statFollow(link).size, 3);
    // The parent is absent as well, and that too is reported as absence instead of a throw.
    EXPECT_FALSE(posix::statNoFollow(path(QStringLiteral("missing/x"))).exists());
    EXPECT_EQ(posix::realPath(link), posix::realPath(target));
}

TEST_F(PosixFileTest, FailuresKeepErrno)
{
    const QString file = write(QStringLiteral("a.txt"), "abc");
    try {
        // The file exists already, so the exclusive create has to fail, and its error keeps both
        // EEXIST and the path for a caller to tell the cause.
        posix::createExclusive(file);
        FAIL();
    } catch (const FileSystemError& e) {
        ASSERT_TRUE(e.osError());
        EXPECT_EQ(e.osError()->code, EEXIST);
        EXPECT_EQ(e.path(), file);
    }
    EXPECT_THROW(posix::readFile(path(QStringLiteral("nope"))), FileSystemError);
}

TEST_F(PosixFileTest, WritesAppendsListsAndRemoves)
{
    const QString file = path(QStringLiteral("d/e/f.txt"));
    posix::createDirectories(path(QStringLiteral("d/e")));
    posix::writeFileSynced(file, "one\n");
    posix::appendFileSynced(file, "two\n");
    EXPECT_EQ(posix::readFile(file), QByteArray("one\ntwo\n"));
    EXPECT_EQ(posix::listNames(path(QStringLiteral("d/e"))), QList<QString>{QStringLiteral("f.txt")});
    EXPECT_TRUE(posix::removeFile(file));
    EXPECT_FALSE(posix::removeFile(file));
}

TEST_F(PosixFileTest, ListsEntriesWithTheTypesStatWouldGive)
{
    write(QStringLiteral("f.txt"), "x");
    posix::createDirectories(path(QStringLiteral("sub")));
    // A relative target is resolved from the link's own folder, so this one points at sub.
    ASSERT_EQ(::symlink("sub", path(QStringLiteral("link")).toLocal8Bit().constData()), 0);
    ASSERT_EQ(::mkfifo(path(QStringLiteral("fifo")).toLocal8Bit().constData(), 0600), 0);
    QList<posix::NamedEntry> entries = posix::listEntries(path(QString()));
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 4);
    // The link has to be listed as a link, not as the folder behind it, because statNoFollow
    // supplies the expected type.
    for (const posix::NamedEntry& entry : entries)
        EXPECT_EQ(entry.type, posix::statNoFollow(path(entry.name)).type) << entry.name.toStdString();
    EXPECT_THROW(posix::listEntries(path(QStringLiteral("missing"))), FileSystemError);
}

namespace {
mode_t modeOf(const QString& path)
{
    struct stat st {};
    // The mask keeps the permission, set-id and sticky bits and drops the file type. On failure
    // the all-ones value matches no masked mode.
    return ::lstat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}
} // namespace

// Private folders are made 0700 level by level; an existing folder is narrowed only when it is the
// one asked for and this user's own, never a parent, a link's target or another user's folder.
TEST_F(PosixFileTest, MakesPrivateFoldersAndNarrowsOnlyItsOwn)
{
    // With 022 a folder asked for as 0777 becomes 0755 and a file asked for as 0666 becomes 0644.
    // The umask belongs to the whole process, so the old value is put back at the end.
    const mode_t previous = ::umask(022);
    posix::createPrivateDirectories(path("new/data/varnel"));
    for (const char* level : {"new", "new/data", "new/data/varnel"})
        EXPECT_EQ(modeOf(path(level)), 0700u) << level;

    ASSERT_EQ(::mkdir(path("shared").toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(::mkdir(path("shared/wide").toLocal8Bit().constData(), 0755), 0);
    // An existing folder that is asked for goes from 0755 to 0700; its parent stays 0755 even when
    // a new folder is made inside it.
    posix::createPrivateDirectories(path("shared/wide"));
    posix::createPrivateDirectories(path("shared/inner"));
    EXPECT_EQ(modeOf(path("shared")), 0755u);
    EXPECT_EQ(modeOf(path("shared/wide")), 0700u);
    EXPECT_EQ(modeOf(path("shared/inner")), 0700u);

    ASSERT_EQ(::mkdir(path("target").toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(::symlink(path("target").toLocal8Bit().constData(), path("link").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::mkdir(path("others").toLocal8Bit().constData(), 0755), 0);
    // Giving a folder to another user needs privilege; without it the ASSERT ends the test here.
    ASSERT_EQ(::chown(path("others").toLocal8Bit().constData(), 65534, 65534), 0);
    posix::createPrivateDirectories(path("link"));
    posix::createPrivateDirectories(path("others"));
    EXPECT_EQ(modeOf(path("target")), 0755u);
    EXPECT_EQ(modeOf(path("others")), 0755u);
    // write() makes a regular file, and a folder cannot be made at a path that a file holds.
    EXPECT_THROW(posix::createPrivateDirectories(write("file", "x")), FileSystemError);

    const QString own = write("own.sqlite", "x");
    const QString foreign = write("foreign.sqlite", "x");
    ASSERT_EQ(::chown(foreign.toLocal8Bit().constData(), 65534, 65534), 0);
    posix::narrowOwnFile(own);
    posix::narrowOwnFile(foreign);
    // A missing file is passed over without an error.
    posix::narrowOwnFile(path("missing"));
    EXPECT_EQ(modeOf(own), 0600u);
    EXPECT_EQ(modeOf(foreign), 0644u);
    ::umask(previous);
}

// Below the program's own folder every level is the program's: an earlier version's wide "varnel"
// folder is narrowed on the way to a new folder inside it, the XDG folder above it is not, and a
// link or another user's folder on the way is left as it is.
TEST_F(PosixFileTest, NarrowsEveryLevelFromTheProgramsOwnFolderDown)
{
    const mode_t previous = ::umask(022);
    for (const char* level : {"state", "state/varnel", "state/varnel/old"})
        ASSERT_EQ(::mkdir(path(level).toLocal8Bit().constData(), 0755), 0);
    // The second argument names the folder from which narrowing starts: state lies above it and
    // stays 0755, while varnel and old are narrowed and new is created at 0700.
    posix::createPrivateDirectories(path("state/varnel/old/new"), path("state/varnel"));
    EXPECT_EQ(modeOf(path("state")), 0755u);
    for (const char* level : {"state/varnel", "state/varnel/old", "state/varnel/old/new"})
        EXPECT_EQ(modeOf(path(level)), 0700u) << level;

    ASSERT_EQ(::mkdir(path("elsewhere").toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(::symlink(path("elsewhere").toLocal8Bit().constData(), path("state/varnel/link").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::mkdir(path("state/varnel/others").toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(::chown(path("state/varnel/others").toLocal8Bit().constData(), 65534, 65534), 0);
    // The new folder is made through the link, so it appears as elsewhere/inner with 0700, while
    // elsewhere keeps 0755.
    posix::createPrivateDirectories(path("state/varnel/link/inner"), path("state/varnel"));
    posix::createPrivateDirectories(path("state/varnel/others/inner"), path("state/varnel"));
    EXPECT_EQ(modeOf(path("elsewhere")), 0755u);
    EXPECT_EQ(modeOf(path("state/varnel/others")), 0755u);
    EXPECT_EQ(modeOf(path("elsewhere/inner")), 0700u);

    // Outside the program's folder only the folder asked for is narrowed, as without one.
    ASSERT_EQ(::mkdir(path("wide").toLocal8Bit().constData(), 0755), 0);
    posix::createPrivateDirectories(path("wide/inner"), path("state/varnel"));
    EXPECT_EQ(modeOf(path("wide")), 0755u);
    ::umask(previous);
}

