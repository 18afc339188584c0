/*
 * Builds small trees with symbolic links in them and checks that removal takes the links away but
 * leaves their targets whole. The answer tells whether the path is gone afterwards: true also when
 * nothing was there, false when that cannot be found out.
 */
#include "varnel/cleanup/link_safe_removal.h"

#include "core/testing/temp_workspace.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using LinkSafeRemovalTest = varnel::testing::WorkspaceTest;

TEST_F(LinkSafeRemovalTest, RemovesATreeAndTheLinksInItButNothingTheyPointTo)
{
    workspace.write("outside/folder/kept.txt", "kept");
    workspace.write("outside/file.txt", "kept too");
    workspace.write("tree/a/b/c.txt", "c");
    workspace.write("tree/.hidden", "h");
    ASSERT_TRUE(QFile::link(workspace.path("outside/folder"), workspace.path("tree/a/to-folder")));
    ASSERT_TRUE(QFile::link(workspace.path("outside/file.txt"), workspace.path("tree/to-file")));
    // A dangling link does not exist for a check that follows links. Were it skipped for that
    // reason, its folder would not be empty and could not be removed.
    ASSERT_TRUE(QFile::link(workspace.path("nowhere"), workspace.path("tree/a/b/dangling")));
    // On Linux, deleting a file needs write permission on its folder, not on the file, so a
    // read-only file must not stop the removal.
    QFile::setPermissions(workspace.path("tree/a/b/c.txt"), QFile::ReadOwner);

    EXPECT_TRUE(removeTreeWithoutFollowingLinks(workspace.path("tree")));
    EXPECT_FALSE(QFileInfo::exists(workspace.path("tree")));
    EXPECT_EQ(workspace.read("outside/folder/kept.txt"), "kept");
    EXPECT_EQ(workspace.read("outside/file.txt"), "kept too");
}

TEST_F(LinkSafeRemovalTest, AnswersTrueForWhatIsNotThereAndRemovesASingleFileOrLink)
{
    EXPECT_TRUE(removeTreeWithoutFollowingLinks(workspace.path("missing")));
    EXPECT_TRUE(removeTreeWithoutFollowingLinks(workspace.path("missing/below")));
    workspace.write("file", "x");
    // Here the parent is a file rather than a folder, which the system reports differently from a
    // missing name; both count as not there.
    EXPECT_TRUE(removeTreeWithoutFollowingLinks(workspace.path("file/below")));
    EXPECT_TRUE(removeTreeWithoutFollowingLinks(workspace.path("file")));
    EXPECT_FALSE(workspace.exists("file"));
    workspace.write("target/kept.txt", "kept");
    ASSERT_TRUE(QFile::link(workspace.path("target"), workspace.path("link")));
    EXPECT_TRUE(removeTreeWithoutFollowingLinks(workspace.path("link")));
    EXPECT_FALSE(QFileInfo(workspace.path("link")).isSymLink());
    EXPECT_EQ(workspace.read("target/kept.txt"), "kept");
}

TEST_F(LinkSafeRemovalTest, AnswersFalseWhenThePathCannotBeExamined)
{
    // A name of 300 characters is an error of the lookup, not proof of absence, so it must not be
    // answered like a missing path.
    EXPECT_FALSE(removeTreeWithoutFollowingLinks(workspace.path(QString(300, u'x'))));
}

} // namespace
} // namespace varnel::app
