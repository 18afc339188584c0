/*
 * Checks that a policy bound to one root allows writing below that root but not to the root
 * itself, judging paths after ".." is resolved and by whole segments.
 */
#include "workspace/gate/write_path_policy.h"

#include <gtest/gtest.h>

using namespace varnel::workspace;

TEST(WorkspaceInteriorOnlyPolicy, AllowsExactlyThePathsStrictlyInsideTheRoot)
{
    const WorkspaceInteriorOnlyPolicy policy("/w/root");
    // "/w/root/x/../a" resolves to "/w/root/a" and is inside; "/w/rootless/a" merely shares
    // leading characters with the root.
    const QList<std::pair<QString, bool>> cases = {
        {"/w/root/a.txt", true},   {"/w/root/deep/b", true},   {"/w/root/x/../a", true}, {"/w/root", false},
        {"/w/root/", false},       {"/w/root/..", false},      {"/w/rootless/a", false}, {"/w/root/../other/a", false},
        {"/elsewhere/a", false},
    };
    for (const auto& [path, writable] : cases)
        EXPECT_EQ(policy.isWritable(path), writable) << path.toStdString();
    // Root plus a slash would be "//" here, a prefix that "/a" lacks, so this root needs its own
    // check.
    EXPECT_TRUE(WorkspaceInteriorOnlyPolicy("/").isWritable("/a"));
    EXPECT_FALSE(WorkspaceInteriorOnlyPolicy("/").isWritable("/"));
    EXPECT_EQ(policy.toString(), "WorkspaceInteriorOnlyPolicy(/w/root)");
    EXPECT_EQ(policy, WorkspaceInteriorOnlyPolicy("/w/root"));
    EXPECT_NE(policy, WorkspaceInteriorOnlyPolicy("/w/other"));
}
