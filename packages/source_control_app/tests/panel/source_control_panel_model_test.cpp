/*
 * Checks the file list's model without git or a controller: each test hands it a status value and
 * reads back what a view would show. Rows come out as variant maps, which rowOf() looks up by
 * path. Actions go the other way, through callbacks that the tests replace with counters or lists,
 * so a refused action shows up as a missing entry. Two parameterized suites cover the folder
 * labels and the body shown for each status.
 */
#include "source_control_app/panel/source_control_panel_model.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

using workspace::GitChangeKind;
using workspace::GitStatusChanges;
using workspace::GitStatusEntry;

// The defaults describe a modified file, the plainest entry, so that a test spells out only what
// matters to it.
GitStatusEntry changedEntry(const char* path, GitChangeKind kind = GitChangeKind::modified, bool isDirectory = false)
{
    return GitStatusEntry{.isDirectory = isDirectory, .kind = kind, .path = QString::fromUtf8(path)};
}

// Gives an empty map when no row has the path. Its values then read as "" or false, so a check for
// an empty value proves something only beside one that needs the row to exist, such as its name or
// key.
QVariantMap rowOf(const SourceControlPanelModel& model, const QString& path)
{
    for (const QVariant& row : model.rows()) {
        if (row.toMap().value("path").toString() == path)
            return row.toMap();
    }
    return {};
}

struct RowFolderCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and made of
    // letters, digits or underscores.
    const char* name;
    QList<GitStatusEntry> entries;
    // Each path's folder part as shown, empty when none shows.
    QList<std::pair<QString, QString>> folders;
};

class SourceControlRowFolders : public ::testing::TestWithParam<RowFolderCase> {};

TEST_P(SourceControlRowFolders, ShowTheFolderOnlyWhereNamesCollide)
{
    SourceControlPanelModel model;
    model.setStatus(GitStatusChanges{.entries = GetParam().entries});
    for (const auto& [path, folder] : GetParam().folders) {
        const QVariantMap row = rowOf(model, path);
        EXPECT_EQ(row.value("folder").toString(), folder) << path.toStdString();
        // For "app/pubspec.yaml" the last slash is at 3, so the name starts at 4. For "README.md"
        // lastIndexOf() gives -1, so mid(0) keeps the whole path.
        EXPECT_EQ(row.value("name").toString(), path.mid(path.lastIndexOf('/') + 1));
        // The key carries the full path rather than the name, so two files of the same name still
        // get different keys.
        EXPECT_EQ(row.value("key").toString(), "varnel.source_control.row." + path);
    }
}

// Two files named pubspec.yaml each show their folder, while main.dart in the same list shows
// none, so the label is decided per name and not per list. A file at the top level that has a twin
// shows ".", since an empty folder means that none is shown.
INSTANTIATE_TEST_SUITE_P(
    Lists, SourceControlRowFolders,
    ::testing::Values(
        RowFolderCase{"TwoPubspecs",
                   {changedEntry("app/pubspec.yaml"), changedEntry("packages/core/pubspec.yaml"), changedEntry("app/lib/main.dart")},
                   {{"app/pubspec.yaml", "app"}, {"packages/core/pubspec.yaml", "packages/core"}, {"app/lib/main.dart", ""}}},
        RowFolderCase{"TopLevelTwin", {changedEntry("README.md"), changedEntry("docs/README.md")}, {{"README.md", "."}, {"docs/README.md", "docs"}}},
        RowFolderCase{"Unique", {changedEntry("a/b.txt"), changedEntry("c.txt")}, {{"a/b.txt", ""}, {"c.txt", ""}}}),
    [](const ::testing::TestParamInfo<RowFolderCase>& info) { return std::string(info.param.name); });

TEST(SourceControlPanelModel, OpensOnlyRowsThatHaveSomethingToOpen)
{
    SourceControlPanelModel model;
    QStringList opened;
    model.setCallbacks({.refresh = {}, .open = [&opened](QString path) { opened.append(path); }});
    // Covers both reasons for a row that cannot be opened: the file is deleted, or the entry is a
    // directory. new.txt is untracked like build but opens, so being untracked is not what blocks
    // it.
    model.setStatus(GitStatusChanges{.entries = {changedEntry("gone.txt", GitChangeKind::deleted),
                                                 changedEntry("build", GitChangeKind::untracked, true),
                                                 changedEntry("src/a.txt", GitChangeKind::modified),
                                                 changedEntry("new.txt", GitChangeKind::untracked)}});
    const struct {
        const char* path;
        bool pressable;
        bool isDirectory;
    } rows[] = {{"gone.txt", false, false}, {"build", false, true}, {"src/a.txt", true, false}, {"new.txt", true, false}};
    for (const auto& row : rows) {
        EXPECT_EQ(rowOf(model, row.path).value("pressable").toBool(), row.pressable) << row.path;
        EXPECT_EQ(rowOf(model, row.path).value("isDirectory").toBool(), row.isDirectory) << row.path;
        // Called for the rows that cannot be pressed as well, so the list checked at the end shows
        // that the model itself refuses them and does not leave that to the view.
        model.open(row.path);
    }
    EXPECT_EQ(opened, (QStringList{"src/a.txt", "new.txt"}));
}

struct BodyCase {
    const char* name;
    // No value means that the status has not been read yet, which differs from a status without
    // entries: the first is "loading", the second "clean".
    std::optional<workspace::GitStatus> status;
    const char* kind;
    const char* key;
    const char* title;
    const char* description;
    const char* action;
};

class SourceControlBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(SourceControlBody, FollowsTheStatus)
{
    const BodyCase& c = GetParam();
    SourceControlPanelModel model;
    // Set even when there is no value, so the unread case takes the same path as the others.
    model.setStatus(c.status);
    EXPECT_EQ(model.bodyKind(), QString::fromUtf8(c.kind));
    EXPECT_EQ(model.emptyKey(), QString::fromUtf8(c.key));
    EXPECT_EQ(model.emptyTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(model.emptyDescription(), QString::fromUtf8(c.description));
    EXPECT_EQ(model.emptyAction(), QString::fromUtf8(c.action));
}

// The loading and list bodies have no empty-state texts, so their five remaining fields are blank.
// For an unavailable git the description is the message carried by the status, while the title is
// fixed.
INSTANTIATE_TEST_SUITE_P(
    Statuses, SourceControlBody,
    ::testing::Values(
        BodyCase{"Unread", std::nullopt, "loading", "", "", "", ""},
        BodyCase{"NotRepository", workspace::GitStatus(workspace::GitStatusNotRepository{}), "notRepository",
                 "varnel.source_control.not_repository", "git 저장소가 아닙니다",
                 "이 폴더는 git 으로 관리되지 않아 변경 사항을 보여 줄 수 없습니다", "다시 확인"},
        BodyCase{"Unavailable", workspace::GitStatus(workspace::GitStatusUnavailable{.message = "git: 명령을 찾을 수 없음"}),
                 "unavailable", "varnel.source_control.unavailable", "git 을 실행할 수 없습니다", "git: 명령을 찾을 수 없음",
                 "다시 시도"},
        BodyCase{"Clean", workspace::GitStatus(GitStatusChanges{}), "clean", "varnel.source_control.clean", "변경 사항 없음",
                 "작업 트리가 마지막 커밋과 같습니다", "새로 고침"},
        BodyCase{"Changes", workspace::GitStatus(GitStatusChanges{.entries = {changedEntry("a.txt")}}), "list", "", "", "", ""}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST(SourceControlPanelModel, ReadsWhileUnreadAndRefreshesOnlyWithACallbackAndWhenIdle)
{
    SourceControlPanelModel model;
    EXPECT_EQ(model.loadingText(), "변경 사항을 읽는 중…");
    EXPECT_FALSE(model.canRefresh());
    int refreshes = 0;
    // The open callback stays empty, which shows that refreshing depends on its own callback
    // alone.
    model.setCallbacks({.refresh = [&refreshes] { ++refreshes; }, .open = {}});
    EXPECT_TRUE(model.canRefresh());
    model.setRefreshing(true);
    EXPECT_FALSE(model.canRefresh());
    // A refresh asked for during another is dropped, not queued: the count ends at 1, from the
    // call made once the model is idle again.
    model.refresh();
    model.setRefreshing(false);
    model.refresh();
    EXPECT_EQ(refreshes, 1);
}

TEST(SourceControlPanelModel, StageButtonsFollowTheStagedSetAndTheToggle)
{
    SourceControlPanelModel model;
    model.setHasComposer(true);
    model.setStatus(GitStatusChanges{.entries = {changedEntry("a.txt"), changedEntry("b.txt", GitChangeKind::added)}});
    // Staging is told apart from the status: b.txt gets the minus because its path is in this set,
    // not because its kind is added.
    model.setStaged({"b.txt"});
    // Counts staged and unstaged entries together, here one of each.
    EXPECT_EQ(model.changedCountText(), "변경 2");
    const QVariantMap a = rowOf(model, "a.txt");
    const QVariantMap b = rowOf(model, "b.txt");
    EXPECT_EQ(a.value("stageKey").toString(), "varnel.git.stage.a.txt");
    EXPECT_EQ(std::pair(a.value("stageIcon").toString(), a.value("stageTooltip").toString()),
              std::pair(QString("plus"), QString("스테이지에 추가")));
    EXPECT_EQ(std::pair(b.value("stageIcon").toString(), b.value("stageTooltip").toString()),
              std::pair(QString("minus"), QString("스테이지에서 해제")));

    QStringList toggled;
    // Without a toggle callback this does nothing, and it is not kept for later: the list below
    // holds a.txt once, from the second call.
    model.toggleStage("a.txt");
    EXPECT_FALSE(model.canToggleStage());
    model.setToggleStage([&toggled](QString path) { toggled.append(path); });
    EXPECT_TRUE(model.canToggleStage());
    model.toggleStage("a.txt");
    EXPECT_EQ(toggled, (QStringList{"a.txt"}));
}

// The limit itself belongs to the dark side: 0.5 gives the ordinary picture and 0.51 the light
// one. The ordinary file picture is the plain file.svg, without the source-control prefix of the
// others.
TEST(SourceControlPanel, PicksTheLightPicturesOnlyAboveHalfLuminance)
{
    EXPECT_EQ(sourceControlRefreshPicture(0.9), "assets/workspace/source-control-refresh-light.svg");
    EXPECT_EQ(sourceControlRefreshPicture(0.5), "assets/workspace/source-control-refresh.svg");
    EXPECT_EQ(sourceControlFilePicture(0.51), "assets/workspace/source-control-file-light.svg");
    EXPECT_EQ(sourceControlFilePicture(0.02), "assets/workspace/file.svg");
}

} // namespace
} // namespace varnel::source_control_app
