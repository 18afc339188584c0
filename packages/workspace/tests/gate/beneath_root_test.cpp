/*
 * Exercises BeneathRoot, which addresses files by paths relative to a root folder. The
 * parameterized tests run the same operations in both modes, and the later ones use the default
 * mode to see how links and a pipe are refused. Results are compared with the disk through the
 * workspace or plain Qt and POSIX calls, so BeneathRoot is not its own witness. Tests that depend
 * on openat2 skip themselves where the kernel lacks it.
 */
#include "workspace/gate/beneath_root.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/journal/replace_retry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varnel::workspace;
using varnel::FileSystemError;
using varnel::posix::EntryType;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

namespace {

class BeneathRootTest : public varnel::testing::WorkspaceTest, public ::testing::WithParamInterface<BeneathRoot::Mode> {
protected:
    void SetUp() override
    {
        if (GetParam() == BeneathRoot::Mode::automatic && !BeneathRoot::openat2Available())
            GTEST_SKIP() << "no openat2 on this kernel";
    }
    // Built after the base class's workspace, which it needs, and before SetUp runs. The canonical
    // path resolves links in the temporary folder's own location.
    BeneathRoot root{QDir(workspace.root()).canonicalPath(), GetParam()};
};

// Gives the last part of the test name, as in
// Modes/BeneathRootTest.ReadsWritesRenamesListsAndRemoves/CheckedPath; gtest accepts only letters,
// digits and underscores here.
std::string modeName(const ::testing::TestParamInfo<BeneathRoot::Mode>& info)
{
    return info.param == BeneathRoot::Mode::automatic ? "Descriptors" : "CheckedPath";
}

} // namespace

TEST_P(BeneathRootTest, ReadsWritesRenamesListsAndRemoves)
{
    root.replaceAtomically("a/b/c.txt", "c");
    EXPECT_EQ(workspace.read("a/b/c.txt"), "c");
    EXPECT_EQ(root.read("a/b/c.txt"), "c");
    EXPECT_EQ(root.status("a/b/c.txt").type, EntryType::file);
    // A missing parent, and on the next line a parent that is a file, both count as absent instead
    // of failing.
    EXPECT_EQ(root.status("a/missing/x").type, EntryType::absent);
    EXPECT_EQ(root.status("a/b/c.txt/under-a-file").type, EntryType::absent);

    ::chmod(workspace.path("a/b/c.txt").toLocal8Bit(), 0640);
    // The replacement must carry over 0640, the mode just set on the old file.
    root.replaceAtomically("a/b/c.txt", "c2");
    struct stat st {};
    ::stat(workspace.path("a/b/c.txt").toLocal8Bit(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_TRUE(QDir(workspace.path("a/b")).entryList(QDir::Files | QDir::Hidden).size() == 1) << "no staging file left";

    root.createDirectories("z/y");
    root.rename("a/b/c.txt", "z/y/c.txt");
    EXPECT_EQ(workspace.read("z/y/c.txt"), "c2");
    QList<QString> listed;
    for (const BeneathRoot::Entry& e : root.listRecursively("z"))
        listed.append(e.relativePath);
    // A folder comes before its content, the listed folder itself is left out, and paths are
    // relative to the root, not to "z".
    EXPECT_EQ(listed, (QList<QString>{"z/y", "z/y/c.txt"}));

    // Refused while c.txt is still inside; the same call succeeds below once only folders are
    // left.
    EXPECT_FALSE(root.removeTreeOfFolders("z"));
    EXPECT_TRUE(root.remove("z/y/c.txt"));
    // Removing what is already gone answers false and does not throw, even where the parent folder
    // is missing.
    EXPECT_FALSE(root.remove("z/y/c.txt"));
    EXPECT_FALSE(root.remove("nowhere/c.txt"));
    EXPECT_TRUE(root.removeTreeOfFolders("z"));
    EXPECT_FALSE(workspace.exists("z"));
}

TEST_P(BeneathRootTest, WriteIntoAFolderThatIsAFileIsAConflict)
{
    workspace.write("a", "file");
    // "a" cannot become a folder, and the retrying writer reports that as a conflict that carries
    // the absolute path.
    const ReplaceFailure failure = expectFailure<ReplaceFailure>(replaceWithRetryFromBeneath(root, "a/b.txt", "b"));
    EXPECT_EQ(failure.kind(), ReplaceFailureKind::conflict);
    EXPECT_EQ(failure.path(), root.absoluteOf("a/b.txt"));
}

INSTANTIATE_TEST_SUITE_P(Modes, BeneathRootTest, ::testing::Values(BeneathRoot::Mode::automatic, BeneathRoot::Mode::checkedPath), modeName);

TEST(BeneathRoot, NeverFollowsALinkOutOfTheRoot)
{
    if (!BeneathRoot::openat2Available())
        GTEST_SKIP() << "no openat2 on this kernel";
    varnel::testing::TempWorkspace workspace;
    QTemporaryDir outside;
    {
        QFile secret(outside.path() + "/secret.txt");
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("secret");
    }
    // Two kinds of link: a folder in the middle of a path, and the last name of a path.
    ASSERT_TRUE(QFile::link(outside.path(), workspace.path("out")));
    ASSERT_TRUE(QFile::link(outside.path() + "/secret.txt", workspace.path("file-link")));
    const BeneathRoot root(QDir(workspace.root()).canonicalPath());

    // `read` throws directly while expectFailure takes a task, so the small coroutine turns the
    // exception into a failed task.
    expectFailure<FileSystemError>([&]() -> QCoro::Task<void> {
        root.read("out/secret.txt");
        co_return;
    }());
    expectFailure<FileSystemError>([&]() -> QCoro::Task<void> {
        root.read("file-link");
        co_return;
    }());
    EXPECT_EQ(expectFailure<ReplaceFailure>(replaceWithRetryFromBeneath(root, "out/secret.txt", "overwritten")).kind(),
              ReplaceFailureKind::conflict);
    // Creating a new file, moving one out and removing one must fail like the overwrite, as each
    // would have to pass the link.
    expectFailure<ReplaceFailure>(replaceWithRetryFromBeneath(root, "out/new.txt", "planted"));
    workspace.write("mine.txt", "mine");
    expectFailure<ReplaceFailure>(replaceWithRetryBeneath(root, "mine.txt", "out/mine.txt"));
    expectFailure<ReplaceFailure>(removeWithRetryBeneath(root, "out/secret.txt"));
    // Asking for the status describes the link itself, not the file it points to.
    EXPECT_EQ(root.status("file-link").type, EntryType::link);

    QFile secret(outside.path() + "/secret.txt");
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
    EXPECT_EQ(secret.readAll(), "secret");
    // The exact listing, with hidden files, also rules out a staging file or new.txt left in the
    // outside folder.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"secret.txt"});
    EXPECT_EQ(workspace.read("mine.txt"), "mine");

    // The checked path, used where openat2 is missing, follows the same link.
    const BeneathRoot checked(QDir(workspace.root()).canonicalPath(), BeneathRoot::Mode::checkedPath);
    EXPECT_EQ(checked.read("out/secret.txt"), "secret");
}

TEST(BeneathRoot, ReadRefusesAPipeWithoutWaitingOnIt)
{
    varnel::testing::TempWorkspace workspace;
    // Nobody opens the pipe for writing, so an ordinary blocking open for reading would hang the
    // test here.
    ASSERT_EQ(::mkfifo(workspace.path("pipe").toLocal8Bit(), 0600), 0);
    const BeneathRoot root(QDir(workspace.root()).canonicalPath());
    if (!root.usesDescriptors())
        GTEST_SKIP() << "no openat2 on this kernel";
    expectFailure<FileSystemError>([&]() -> QCoro::Task<void> {
        root.read("pipe");
        co_return;
    }());
}
