/*
 * Drives the explorer's view model without a scene and reads back the strings and flags that a
 * view would show. The fixture plays the owner: its callbacks record what the model asks for and
 * hand a requested mode back to it. Each test starts with a workspace directory but with no file
 * index and no tree.
 */
#include "search_app/explorer/explorer_view_model.h"

#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

class ExplorerViewModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The refresh and collapse callbacks are left out, which the last test relies on to see
        // those actions unavailable.
        model.setCallbacks({
            .switchMode = [this](ExplorerFindMode mode) { model.setMode(mode); },
            .findChanged = [this](QString text) { finds.append(text); },
            .selectNode = [this](ui::VarnelTreeNode node) { selected.append(node.path + u':' + node.kindName()); },
            .pickFiles = [this] { ++picks; },
        });
        model.setWorkspaceDirectory(QStringLiteral("/home/me/app"));
    }

    ExplorerViewModel model;
    QStringList finds, selected;
    int picks = 0;
};

TEST_F(ExplorerViewModelTest, TheBodyFollowsTheModeAndTheTrimmedFindText)
{
    const struct {
        ExplorerFindMode mode;
        QString find;
        QString body;
        bool findBlockUnfocused;
    } cases[] = {
        {ExplorerFindMode::name, "", "tree", false},
        {ExplorerFindMode::name, "   ", "tree", true},
        {ExplorerFindMode::name, "ma", "nameResults", true},
        {ExplorerFindMode::content, "", "content", true},
    };
    for (const auto& testCase : cases) {
        model.setMode(testCase.mode);
        model.setFindText(testCase.find);
        EXPECT_EQ(model.bodyKind(), testCase.body) << testCase.find.toStdString();
        EXPECT_EQ(model.findBlockShown(false), testCase.findBlockUnfocused);
        EXPECT_TRUE(model.findBlockShown(true));
    }
}

TEST_F(ExplorerViewModelTest, EnterOpensTheFirstMatchOnlyWhenThereIsOne)
{
    model.editFind("main");
    EXPECT_EQ(finds, QStringList{"main"});
    // There is no file index yet, so the matches are still unknown and Enter must select nothing.
    EXPECT_EQ(model.nameResultsKind(), "reading");
    model.submitFind();
    EXPECT_TRUE(selected.isEmpty());

    model.setFileIndex(QStringList{"src/domain.txt", "bin/main"});
    EXPECT_EQ(model.nameResultsKind(), "results");
    model.submitFind();
    // bin/main is given second but wins, as its file name equals the query.
    EXPECT_EQ(selected, QStringList{"bin/main:file"});

    model.editFind("zzz");
    EXPECT_EQ(model.nameResultsKind(), "none");
    model.submitFind();
    // Still the one selection from before: Enter without a match adds none.
    EXPECT_EQ(selected.size(), 1);
}

TEST_F(ExplorerViewModelTest, NoticeShowsInNameModeAndActionsFollowTheirCallbacks)
{
    model.setNotice(QStringLiteral("순서를 저장하지 못했습니다"), true);
    EXPECT_TRUE(model.showsNotice());
    model.chooseMode("content");
    EXPECT_TRUE(model.contentMode());
    EXPECT_FALSE(model.showsNotice());

    EXPECT_FALSE(model.canRefresh());
    EXPECT_FALSE(model.canCollapseAll());
    EXPECT_TRUE(model.canPickFiles());
    model.setBusy(true);
    EXPECT_FALSE(model.canPickFiles());
    // Calls the action directly: being busy must stop the call itself, not only turn canPickFiles
    // false.
    model.pickFiles();
    EXPECT_EQ(picks, 0);

    EXPECT_EQ(model.treeKind(), "preparing");
    model.setTreeError(QStringLiteral("권한 없음"));
    EXPECT_EQ(model.treeKind(), "error");
    model.setTreeReady(true);
    // The error is still set here, so a ready tree takes precedence over it.
    EXPECT_EQ(model.treeKind(), "tree");
    // The name is the last part of /home/me/app.
    EXPECT_EQ(model.workspaceName(), "app");
}

} // namespace
} // namespace varnel::search_app
