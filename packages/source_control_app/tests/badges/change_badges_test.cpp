/*
 * Checks what changeBadgesOf() derives from a git status: the set of folders above the changes and
 * the status of each changed path. Small path trees run through one parameterized test, and two
 * plain tests cover the kinds of change and the statuses that hold no change.
 */
#include "source_control_app/badges/change_badges.h"

#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

using ui::VarnelChangeStatus;
using workspace::GitChangeKind;
using workspace::GitStatusChanges;
using workspace::GitStatusEntry;

// The defaults make a modified file, so the folder cases need to give only a path.
GitStatusEntry entry(const char* path, GitChangeKind kind = GitChangeKind::modified, bool isDirectory = false)
{
    return GitStatusEntry{.isDirectory = isDirectory, .kind = kind, .path = QString::fromUtf8(path)};
}

struct FolderCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    QList<GitStatusEntry> entries;
    QSet<QString> folders;
};

class ChangeBadgeFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ChangeBadgeFolders, MarksEveryFolderAboveAChangeOnce)
{
    const FolderCase& c = GetParam();
    const ChangeBadges badges = changeBadgesOf(GitStatusChanges{.entries = c.entries});
    // Sets compare without order, so a case may list its folders in any order, but a missing or an
    // extra one fails.
    EXPECT_EQ(badges.folders, c.folders);
    // One status per entry, which holds only while the paths within a case differ, as a hash keeps
    // one value per key.
    EXPECT_EQ(badges.statuses.size(), c.entries.size());
}

// "/x.txt" marks nothing, because the part before its slash is empty, while "/a/b.txt" marks "/a".
// A folder entry marks its parent but not itself. In DeepChain the first path brings all four
// folders and the second adds none.
INSTANTIATE_TEST_SUITE_P(
    Trees, ChangeBadgeFolders,
    ::testing::Values(
        FolderCase{"SharedParent", {entry("a/b/c.txt"), entry("a/d.txt")}, {"a/b", "a"}},
        // The walk stops at a folder already marked, yet a deeper sibling still marks its own folder.
        FolderCase{"DeeperAfterShallower", {entry("a/d.txt"), entry("a/b/c.txt")}, {"a/b", "a"}},
        FolderCase{"TopLevelFile", {entry("README.md")}, {}},
        FolderCase{"LeadingSlash", {entry("/x.txt"), entry("/a/b.txt")}, {"/a"}},
        FolderCase{"FolderEntry", {entry("build/out", GitChangeKind::untracked, true)}, {"build"}},
        FolderCase{"DeepChain", {entry("a/b/c/d/e.txt"), entry("a/b/x.txt")}, {"a", "a/b", "a/b/c", "a/b/c/d"}}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(ChangeBadges, GivesEachPathTheStatusOfItsKind)
{
    // Each kind has a path of its own, so two kinds mixed up fail at their own keys.
    const ChangeBadges badges = changeBadgesOf(GitStatusChanges{.entries = {
        entry("m.txt", GitChangeKind::modified), entry("a.txt", GitChangeKind::added),
        entry("d.txt", GitChangeKind::deleted), entry("u.txt", GitChangeKind::untracked),
        entry("c.txt", GitChangeKind::conflicted)}});
    const QHash<QString, VarnelChangeStatus> expected{
        {"m.txt", VarnelChangeStatus::modified}, {"a.txt", VarnelChangeStatus::added},
        {"d.txt", VarnelChangeStatus::deleted}, {"u.txt", VarnelChangeStatus::untracked},
        {"c.txt", VarnelChangeStatus::conflicted}};
    // Compares the whole hash, so a path that should not be there fails as well.
    EXPECT_EQ(badges.statuses, expected);
}

TEST(ChangeBadges, IsEmptyForEveryStatusWithoutChanges)
{
    // The last one does hold a list of changes, but an empty one, and must give the same empty
    // badges as the two without a list.
    const QList<workspace::GitStatus> statuses{
        workspace::GitStatusUnavailable{.message = QStringLiteral("git: not found")},
        workspace::GitStatusNotRepository{}, GitStatusChanges{}};
    // The variant's index is printed on failure, since all three run in the same test.
    for (const workspace::GitStatus& status : statuses)
        EXPECT_EQ(changeBadgesOf(status), ChangeBadges{}) << status.index();
}

} // namespace
} // namespace varnel::source_control_app
