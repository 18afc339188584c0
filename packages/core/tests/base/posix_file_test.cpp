/*
 * Exercises the posix file helpers against a real folder that the fixture makes afresh for each
 * test. The cases cover symbolic links, the errors thrown on failure, and a round trip of write,
 * append, list and remove.
 */
#include "core/base/failures.h"
#include "core/base/posix_file.h"
#include "core/testing/temp_workspace.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnel;
using varnel::testing::WorkspaceTest;

TEST_F(WorkspaceTest, StatDoesNotFollowLinksAndReportsAbsence)
{
    const QString target = workspace.write(QStringLiteral("a.txt"), "abc");
    const QString link = workspace.path(QStringLiteral("link"));
    ASSERT_EQ(::symlink(target.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    // One link is examined both ways: statNoFollow describes the link itself, while statFollow
    // reaches a.txt and so gives the size of "abc", 3 bytes.
    EXPECT_EQ(posix::statNoFollow(link).type, posix::EntryType::link);
    EXPECT_EQ(posix::statFollow(link).type, posix::EntryType::file);
    EXPECT_EQ(posix::statFollow(link).size, 3);
    // Even the parent folder is missing here, and the answer is still a plain absence, not an
    // exception.
    EXPECT_FALSE(posix::statNoFollow(workspace.path(QStringLiteral("missing/x"))).exists());
    EXPECT_EQ(posix::realPath(link), posix::realPath(target));
}

TEST_F(WorkspaceTest, FailuresKeepErrno)
{
    const QString file = workspace.write(QStringLiteral("a.txt"), "abc");
    try {
        posix::createExclusive(file);
        FAIL();
    } catch (const FileSystemError& e) {
        ASSERT_TRUE(e.osError());
        // The file already exists, so exclusive creation must fail with EEXIST.
        EXPECT_EQ(e.osError()->code, EEXIST);
        EXPECT_EQ(e.path(), file);
    }
    EXPECT_THROW(posix::readFile(workspace.path(QStringLiteral("nope"))), FileSystemError);
}

TEST_F(WorkspaceTest, WritesAppendsListsAndRemoves)
{
    const QString file = workspace.path(QStringLiteral("d/e/f.txt"));
    posix::createDirectories(workspace.path(QStringLiteral("d/e")));
    posix::writeFileSynced(file, "one\n");
    posix::appendFileSynced(file, "two\n");
    EXPECT_EQ(posix::readFile(file), QByteArray("one\ntwo\n"));
    EXPECT_EQ(posix::listNames(workspace.path(QStringLiteral("d/e"))), QList<QString>{QStringLiteral("f.txt")});
    EXPECT_TRUE(posix::removeFile(file));
    // Removing an absent file is reported as false and does not throw.
    EXPECT_FALSE(posix::removeFile(file));
}
