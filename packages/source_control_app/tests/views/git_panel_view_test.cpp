// The git panel and the source-control panel in a scene: the panel over a real controller on a
// temporary repository with an input method composing in the message field, the empty states and the
// rows' icons, and screenshots of the panel with staged and unstaged rows, its composer and footer.

#include "source_control_app/panel/git_workspace_panel_model.h"

#include "base/testing/run_task.h"
#include "source_control_app/tests/support/git_workspace_fixture.h"
#include "source_control_app/tests/support/held_git_service.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "workspace/git/git_status_service.h"

#include <QInputMethodEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

using varnel::testing::runTask;

// Each loader stays inactive until its model is set, so neither panel is ever built over a null
// model. One host thus serves both the git panel tests and the tests of the plain list.
const QString gitPanelHost = QStringLiteral(R"(
    Item {
        id: host
        objectName: "host"
        property QtObject gitModel: null
        property QtObject listModel: null
        anchors.fill: parent
        Loader {
            anchors.fill: parent
            active: host.gitModel !== null
            sourceComponent: VarnelGitWorkspacePanel { model: host.gitModel }
        }
        Loader {
            anchors.fill: parent
            active: host.listModel !== null
            sourceComponent: VarnelSourceControlPanel { model: host.listModel }
        }
    })");

// Depth-first search that gives up on a hidden item together with everything below it. A null
// result therefore means either that the item does not exist or that it is not visible, and the
// tests use it for both.
QQuickItem* shownIn(QQuickItem* item, const QString& key)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == key)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = shownIn(child, key))
            return found;
    }
    return nullptr;
}

// Sends a press and a release to the window at the item's centre, mapped to scene coordinates, so
// the scene's own hit testing decides what receives the click. An item 300 wide and 28 high is hit
// at its local point (150, 14). The item must not be null.
void clickCentre(vexa_kit::KitScene& scene, QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &down);
    // The release carries NoButton as its held buttons, because that argument describes the state
    // after the event.
    QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &up);
    scene.grab();
}

// Whether the application's button under `key` takes presses.
bool buttonActive(QQuickItem* button)
{
    // The key sits on an inner item, while `active` is a property of its parent. A missing button
    // or parent counts as not active.
    return button && button->parentItem() && button->parentItem()->property("active").toBool();
}

// Adds a scene and the two panel models to the repository fixture. A test fills the models, calls
// start() with the one it wants shown, and looks items up with shown().
class GitPanelScene : public testing::GitWorkspaceFixture {
protected:
    // Either model may be null, and its loader then stays empty. Icons are registered before the
    // models are set, since setting a model builds its panel. The final grab renders the scene so
    // that lookups find the items.
    bool start(QObject* gitModel, QObject* listModel = nullptr)
    {
        if (!scene.ok())
            return false;
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        scene.item("host")->setProperty("gitModel", QVariant::fromValue(gitModel));
        scene.item("host")->setProperty("listModel", QVariant::fromValue(listModel));
        scene.grab();
        return true;
    }
    QQuickItem* shown(const QString& key) { return shownIn(scene.item("host"), key); }

    // Declared before the scene, so they outlive the views over them.
    vexa_kit::ManualAnimationDriver animations;
    // Also ahead of `panel`, which is given a plain pointer to it: members are destroyed in
    // reverse order, so the controller goes after the model that uses it.
    std::unique_ptr<GitWorkspaceController> controller;
    GitWorkspacePanelModel panel;
    SourceControlPanelModel list;
    vexa_kit::KitScene scene{gitPanelHost, {QStringLiteral("varnel.ui"), QStringLiteral("varnel.source_control_app")}, {340, 560}};
};

TEST_F(GitPanelScene, KeepsCommitOffWhileAnInputMethodComposesInTheMessage)
{
    pushedRepository();
    write("a.txt", "changed");
    controller = std::make_unique<GitWorkspaceController>(std::make_unique<GitWorkspaceService>(launcher, repo()),
                                                          [] { return true; }, []() -> QCoro::Task<void> { co_return; });
    panel.setController(controller.get());
    // The panel takes its rows from this status, while the controller reads its own snapshot in
    // refresh(). Both are needed before the stage below, which gives the commit something to
    // contain.
    panel.setStatus(runTask(workspace::GitStatusService(launcher, repo()).read()));
    runTask(controller->refresh());
    runTask(controller->stage("a.txt"));
    ASSERT_TRUE(start(&panel)) << scene.errors();

    QQuickItem* input = scene.item("varnel.vexa_kit.textField.input");
    ASSERT_TRUE(input);
    // Typed keys go to the focused item, so the field needs focus before type().
    input->forceActiveFocus();
    scene.type("fix");
    scene.grab();
    EXPECT_EQ(panel.message(), "fix");
    EXPECT_TRUE(buttonActive(shown("varnel.git.commit")));

    // An event with preedit text and no commit string leaves the composition open. Committing now
    // would miss the unfinished character, so the button has to be inactive although "fix" is
    // already there.
    QInputMethodEvent composing(QStringLiteral("ㅎ"), {});
    QCoreApplication::sendEvent(input, &composing);
    scene.grab();
    EXPECT_TRUE(panel.composing());
    EXPECT_FALSE(buttonActive(shown("varnel.git.commit")));

    // An empty preedit with a commit string ends the composition and inserts the text: "fix"
    // followed by "한" gives "fix한", and the button becomes active again.
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("한"));
    QCoreApplication::sendEvent(input, &committed);
    scene.grab();
    EXPECT_FALSE(panel.composing());
    EXPECT_EQ(panel.message(), "fix한");
    EXPECT_TRUE(buttonActive(shown("varnel.git.commit")));
}

// The status read and a stage arrive while the panel shows, as in the workbench: the changed-count
// line appears and the message field is switched off and on for the write.
TEST_F(GitPanelScene, AStatusReadAndAStageWhileItShowsPrintNoBindingLoop)
{
    pushedRepository();
    write("a.txt", "changed");
    controller = std::make_unique<GitWorkspaceController>(std::make_unique<GitWorkspaceService>(launcher, repo()),
                                                          [] { return true; }, []() -> QCoro::Task<void> { co_return; });
    panel.setController(controller.get());
    // Here the panel is shown before any status or snapshot exists, so the changes below reach
    // live bindings rather than a finished state.
    ASSERT_TRUE(start(&panel)) << scene.errors();
    panel.setStatus(runTask(workspace::GitStatusService(launcher, repo()).read()));
    runTask(controller->refresh());
    scene.grab();
    runTask(controller->stage("a.txt"));
    scene.grab();
    // The same path a second time takes it out of the index again, so the bindings go through both
    // directions.
    runTask(controller->stage("a.txt"));
    scene.grab();
    EXPECT_TRUE(shown("varnel.source_control.changed_count"));
    EXPECT_TRUE(scene.item("varnel.git.message")->isEnabled());
    // Only binding loop warnings matter to this test. The others are taken from the scene too but
    // filtered out.
    const QStringList loops = scene.takeWarnings().filter(QStringLiteral("Binding loop"));
    EXPECT_TRUE(loops.isEmpty()) << loops.join(u'\n').toStdString();
}

TEST_F(GitPanelScene, StagingUnstagingAndACommitThatEmptiesTheListPrintNothing)
{
    // Each write re-reads the status, which removes rows under delegates that are still bound.
    pushedRepository();
    write("a.txt", "changed");
    write("b.txt", "new");
    write("c.txt", "new");
    // One reader is kept for the whole test, since the status is read again after every write.
    const workspace::GitStatusService status(launcher, repo());
    controller = std::make_unique<GitWorkspaceController>(std::make_unique<GitWorkspaceService>(launcher, repo()),
                                                          [] { return true; }, []() -> QCoro::Task<void> { co_return; });
    panel.setController(controller.get());
    panel.setStatus(runTask(status.read()));
    runTask(controller->refresh());
    ASSERT_TRUE(start(&panel)) << scene.errors();
    // Hands the new status to the panel and renders at once, so each change of the rows meets the
    // delegates left from the previous one.
    const auto reread = [&] {
        panel.setStatus(runTask(status.read()));
        scene.grab();
    };
    // stage() toggles, and b.txt comes twice: it is staged in the second round and unstaged in the
    // fourth. That leaves a.txt and c.txt in the index.
    for (const char* path : {"a.txt", "b.txt", "c.txt", "b.txt"}) {
        runTask(controller->stage(QString::fromUtf8(path)));
        reread();
    }
    EXPECT_EQ(controller->snapshot()->staged, (QList<QString>{"a.txt", "c.txt"}));
    // The commit takes the two staged files, so they drop out of the status, while b.txt stays as
    // an untracked file and keeps its row.
    ASSERT_TRUE(runTask(controller->commit(QStringLiteral("a and c"))));
    reread();
    EXPECT_TRUE(shown("varnel.source_control.row.b.txt"));
    EXPECT_FALSE(shown("varnel.source_control.row.a.txt"));
    // b.txt was never committed, so deleting it leaves no change at all and the list gives way to
    // the clean state. `path` is the fixture's function here, as the loop variable of that name is
    // out of scope.
    QFile::remove(path("repo/b.txt"));
    reread();
    EXPECT_TRUE(shown("varnel.source_control.clean"));
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

TEST_F(GitPanelScene, ScreenshotsOfStagedAndUnstagedRowsWithTheComposerAndTheFooter)
{
    // A held service replaces the real repository, so the branch, index and push target are
    // exactly those written below. The pointer is taken before the controller becomes the owner.
    auto held = std::make_unique<testing::HeldGitService>();
    testing::HeldGitService* service = held.get();
    controller = std::make_unique<GitWorkspaceController>(std::move(held), [] { return true; },
                                                          []() -> QCoro::Task<void> { co_return; });
    panel.setController(controller.get());
    panel.setSelectedPath(QStringLiteral("lib/main.dart"));
    panel.setUnsavedCount(2);
    using workspace::GitChangeKind;
    // The entries cover different row forms: several change kinds, a directory, and two files both
    // named pubspec.yaml in different folders. The shared name is what the folder label is checked
    // with.
    panel.setStatus(workspace::GitStatusChanges{.entries = {
            {.kind = GitChangeKind::modified, .path = "lib/main.dart"},
            {.kind = GitChangeKind::added, .path = "app/pubspec.yaml"},
            {.kind = GitChangeKind::modified, .path = "packages/core/pubspec.yaml"},
            {.kind = GitChangeKind::deleted, .path = "old.txt"},
            {.isDirectory = true, .kind = GitChangeKind::untracked, .path = "build"},
            {.kind = GitChangeKind::conflicted, .path = "README.md"}}});
    // Started before the answer and run after it, because the held read completes only once
    // answerRead() supplies the snapshot.
    auto refresh = controller->refresh();
    service->answerRead(GitWorkspaceSnapshot{
            .branch = "main",
            .head = "abc1234def",
            .staged = {"app/pubspec.yaml"},
            .pushTarget = GitPushTarget{.remote = "origin", .merge = "refs/heads/main", .urls = {"https://github.com/varnel/app.git"}}});
    runTask(std::move(refresh));
    // With a message and a staged file present the commit button is active, which is checked
    // below.
    panel.messageController()->setText(QStringLiteral("pubspec 정리"));
    ASSERT_TRUE(start(&panel)) << scene.errors();

    // Row keys contain the path as it is, with its dots and slashes, so "old.txt" gives
    // "varnel.source_control.row.old.txt.file_icon".
    for (const char* key : {"varnel.source_control.title", "varnel.source_control.refresh_button", "varnel.git.message",
                            "varnel.git.commit", "varnel.source_control.changed_count", "varnel.git.staged_count",
                            "varnel.git.push", "varnel.git.unsaved", "varnel.git.note", "varnel.git.stage.app/pubspec.yaml",
                            "varnel.source_control.row.build.folder_icon", "varnel.source_control.row.old.txt.file_icon",
                            "varnel.source_control.row.app/pubspec.yaml.folder"})
        EXPECT_TRUE(shown(key)) << key;
    // main.dart occurs once and needs no folder label, unlike the pubspec.yaml rows. The build row
    // is a directory and shows a folder icon in place of the file icon.
    EXPECT_FALSE(shown("varnel.source_control.row.lib/main.dart.folder"));
    EXPECT_FALSE(shown("varnel.source_control.row.build.file_icon"));
    EXPECT_FALSE(shown("varnel.git.read_failure"));
    EXPECT_TRUE(buttonActive(shown("varnel.git.commit")));
    scene.saveScreenshots(QStringLiteral("source-control-git-panel"), animations);
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

TEST_F(GitPanelScene, EmptyStatesOfferTheirActionAndTheReadingLineShowsUntilTheStatusIsRead)
{
    int refreshes = 0;
    // The counter shows whether the empty state's button reaches the refresh callback. `open`
    // stays empty because no row is clicked in this test.
    list.setCallbacks({.refresh = [&refreshes] { ++refreshes; }, .open = {}});
    // A null git model leaves the first loader inactive, so only the plain list panel is built. No
    // status has been set yet, which is the state that shows the loading line.
    ASSERT_TRUE(start(nullptr, &list)) << scene.errors();
    EXPECT_TRUE(shown("varnel.source_control.loading"));
    EXPECT_FALSE(shown("varnel.source_control.list"));

    list.setStatus(workspace::GitStatusNotRepository{});
    scene.grab();
    EXPECT_FALSE(shown("varnel.source_control.loading"));
    ASSERT_TRUE(shown("varnel.source_control.not_repository"));
    QQuickItem* action = shown("varnel.source_control.empty_state_action");
    ASSERT_TRUE(action);
    EXPECT_EQ(action->property("text").toString(), "다시 확인");
    // Raises the button's signal by name instead of sending a mouse click, so this checks the
    // wiring to the callback and not the hit area.
    QMetaObject::invokeMethod(action, "pressed");
    EXPECT_EQ(refreshes, 1);
    scene.saveScreenshots(QStringLiteral("source-control-not-repository"));

    // While a refresh is running its line is visible and the refresh button is switched off.
    list.setRefreshing(true);
    scene.grab();
    EXPECT_TRUE(shown("varnel.source_control.refreshing"));
    EXPECT_FALSE(shown("varnel.source_control.refresh_button")->property("isEnabled").toBool());
}

TEST_F(GitPanelScene, AClickOpensARowExceptDeletedAndFolderRowsAndTheStageButtonToggles)
{
    QStringList opened;
    QStringList toggled;
    // Both callbacks only record the path they get, so the lists below show exactly which clicks
    // came through and in what order.
    list.setCallbacks({.refresh = {}, .open = [&opened](QString path) { opened.append(path); }});
    list.setHasComposer(true);
    list.setToggleStage([&toggled](QString path) { toggled.append(path); });
    using workspace::GitChangeKind;
    list.setStatus(workspace::GitStatusChanges{.entries = {{.kind = GitChangeKind::modified, .path = "src/a.txt"},
                                                           {.kind = GitChangeKind::deleted, .path = "gone.txt"},
                                                           {.isDirectory = true, .kind = GitChangeKind::untracked, .path = "build"}}});
    ASSERT_TRUE(start(nullptr, &list)) << scene.errors();
    // The rows that must not open are clicked first and the ordinary file last. A list holding
    // only src/a.txt then proves both that the first two clicks did nothing and that clicks do
    // arrive.
    for (const char* path : {"gone.txt", "build", "src/a.txt"}) {
        QQuickItem* row = shown(QStringLiteral("varnel.source_control.row.%1.content").arg(QString::fromUtf8(path)));
        ASSERT_TRUE(row) << path;
        clickCentre(scene, row);
    }
    EXPECT_EQ(opened, QStringList{"src/a.txt"});
    // A folder row does not open, yet its stage button works, and a click on it reports the path
    // "build" to the toggle callback.
    clickCentre(scene, shown("varnel.git.stage.build"));
    EXPECT_EQ(toggled, QStringList{"build"});
}

} // namespace
} // namespace varnel::source_control_app
