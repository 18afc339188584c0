/*
 * Checks how a path on disk is classed as absent, not regular, or regular with the hash of its
 * content, and how its spelling is compared with the names on disk.
 */
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/history/path_state.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::core::ContentHash;
using varnel::testing::runTask;

using PathStateTest = varnel::testing::WorkspaceTest;

TEST_F(PathStateTest, ProbeTellsAbsentNotRegularAndRegular)
{
    workspace.write("a/file.txt", "내용");
    // The target is a regular file, so the link counts as not regular only if the probe looks at
    // the link itself instead of following it.
    QFile::link(workspace.path("a/file.txt"), workspace.path("a/link.txt"));

    EXPECT_EQ(runTask(probePathState(workspace.path("a/missing.txt"))), PathState::absent());
    // A path below a file cannot exist, so this counts as absent and not as a failure.
    EXPECT_EQ(runTask(probePathState(workspace.path("a/file.txt/below"))), PathState::absent());
    EXPECT_EQ(runTask(probePathState(workspace.path("a"))), PathState::notRegular());
    EXPECT_EQ(runTask(probePathState(workspace.path("a/link.txt"))), PathState::notRegular());
    EXPECT_EQ(runTask(probePathState(workspace.path("a/file.txt"))), PathState::regular(ContentHash::ofBytes("내용")));
    EXPECT_EQ(runTask(probePathState(workspace.path("a/file.txt"), true, workspace.root())),
              PathState::regular(ContentHash::ofBytes("내용")));
}

TEST_F(PathStateTest, TextForms)
{
    EXPECT_EQ(PathState::absent().toString(), QStringLiteral("PathState.absent"));
    EXPECT_EQ(PathState::notRegular().toString(), QStringLiteral("PathState.notRegular"));
    // The digest is the SHA-256 of zero bytes.
    EXPECT_EQ(PathState::regular(ContentHash::ofBytes({})).toString(),
              QStringLiteral("PathState(sha256:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855)"));
}

TEST_F(PathStateTest, ExactSpellingComparesEverySegmentBelowTheStart)
{
    workspace.write("Src/Main.txt", "x");
    EXPECT_TRUE(exactSpellingExists(workspace.path("Src/Main.txt"), workspace.root()));
    // On a volume that ignores case a plain existence check would accept this and the next path;
    // one differs in the folder, the other in the file name.
    EXPECT_FALSE(exactSpellingExists(workspace.path("src/Main.txt"), workspace.root()));
    EXPECT_FALSE(exactSpellingExists(workspace.path("Src/main.txt"), workspace.root()));
}
