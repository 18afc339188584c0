/*
 * Runs the case-sensitivity probe against real folders, once where it can write and once where it
 * cannot. When the measurement is impossible, the result falls back to case-insensitive and keeps
 * the failure text.
 */
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/layout/volume_case_sensitivity.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varnel::workspace;
using varnel::testing::runTask;
using varnel::testing::WorkspaceTest;

TEST_F(WorkspaceTest, ProbeMeasuresThisVolumeAndLeavesNoProbeFile)
{
    const QString dir = workspace.path(QStringLiteral(".varnel"));
    const auto result = runTask(VolumeCaseSensitivity::probe(dir));
    // This holds only on a case-sensitive volume, so the test expects the temporary workspace to
    // be on one.
    EXPECT_EQ(result, VolumeCaseSensitivity(false, true));
    EXPECT_EQ(result.toString(), QStringLiteral("VolumeCaseSensitivity(caseInsensitive: false, measured: true)"));
    // Hidden entries are included, so a leftover probe file whose name starts with a dot would be
    // found too.
    EXPECT_TRUE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(WorkspaceTest, ProbeOfAnUnwritableFolderCountsAsCaseInsensitive)
{
    const QString blocker = workspace.write(QStringLiteral("file"), "x");
    // A folder under a regular file can never be created, even for root.
    const auto result = runTask(VolumeCaseSensitivity::probe(blocker + QStringLiteral("/.varnel")));
    EXPECT_TRUE(result.caseInsensitive());
    EXPECT_FALSE(result.measured());
    ASSERT_TRUE(result.failure());
    // On Linux 20 is ENOTDIR: a component of the path is not a folder.
    EXPECT_TRUE(result.failure()->contains(QStringLiteral("errno = 20"))) << result.failure()->toStdString();
}
