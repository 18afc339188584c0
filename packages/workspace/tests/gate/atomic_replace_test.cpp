/*
 * Runs replaceFileAtomically on real files in a temporary workspace and compares what is on disk
 * afterwards: the bytes, the mode and the parents made on the way. Both a successful and a failed
 * replacement must leave no staging file beside the target. Each call is driven to its end by
 * runTask before anything is checked.
 */
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/gate/atomic_replace.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace varnel::workspace;
using varnel::testing::runTask;
using varnel::testing::WorkspaceTest;
namespace posix = varnel::posix;

namespace {
// The pattern starts with a dot, so without QDir::Hidden the list would be empty whatever was left
// behind.
QStringList leftovers(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral(".*varnel-tmp-*")}, QDir::Files | QDir::Hidden);
}
} // namespace

TEST_F(WorkspaceTest, ReplaceKeepsTheModeOfAWritableFile)
{
    const QString file = workspace.write(QStringLiteral("lib/a.txt"), "old");
    posix::setMode(file, 0644);
    runTask(replaceFileAtomically(file, "new"));
    EXPECT_EQ(workspace.read(QStringLiteral("lib/a.txt")), QByteArray("new"));
    EXPECT_EQ(posix::statFollow(file).mode, 0644u);
    // A second, narrower mode shows that the mode comes from the file being replaced and not from
    // a default.
    posix::setMode(file, 0600);
    runTask(replaceFileAtomically(file, "newer"));
    EXPECT_EQ(posix::statFollow(file).mode, 0600u);
    EXPECT_TRUE(leftovers(workspace.path(QStringLiteral("lib"))).isEmpty());
}

TEST_F(WorkspaceTest, ReplacingAReadOnlyFileSucceedsWithTheDefaultMode)
{
    const QString file = workspace.write(QStringLiteral("ro.txt"), "old");
    posix::setMode(file, 0444);
    EXPECT_FALSE(isOwnerWritable(file));
    runTask(replaceFileAtomically(file, "new"));
    EXPECT_EQ(workspace.read(QStringLiteral("ro.txt")), QByteArray("new"));
    // The umask can only be read by setting it, so it is put back at once. With a mask of 022 the
    // expected mode is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(posix::statFollow(file).mode, 0666u & ~mask);
    EXPECT_TRUE(isOwnerWritable(file));
}

TEST_F(WorkspaceTest, ReplaceCreatesMissingParents)
{
    runTask(replaceFileAtomically(workspace.path(QStringLiteral("x/y/z.txt")), "z"));
    EXPECT_EQ(workspace.read(QStringLiteral("x/y/z.txt")), QByteArray("z"));
}

TEST_F(WorkspaceTest, FailedReplaceLeavesNoTemporaryFileAndKeepsTheTarget)
{
    // A folder standing at the target's name makes the final rename fail.
    QDir().mkpath(workspace.path(QStringLiteral("d/target")));
    // The file inside keeps the folder from being empty and shows afterwards that its content was
    // not touched.
    workspace.write(QStringLiteral("d/target/inside"), "keep");
    EXPECT_THROW(runTask(replaceFileAtomically(workspace.path(QStringLiteral("d/target")), "new")), varnel::FileSystemError);
    EXPECT_TRUE(leftovers(workspace.path(QStringLiteral("d"))).isEmpty());
    EXPECT_EQ(workspace.read(QStringLiteral("d/target/inside")), QByteArray("keep"));
}
