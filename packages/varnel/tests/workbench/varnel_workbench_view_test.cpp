// The workbench window in QML over a real workbench, offscreen: what shows without a folder, in code
// and in chat mode, the shortcuts dialog and the settings page over the frame, with screenshots.

#include "varnel/tests/workbench/workbench_view_fixture.h"

#include "core/testing/in_memory_preferences_store.h"
#include "settings_app/preview/preview_settings_store.h"
#include "settings_app/terminal/terminal_settings_store.h"

#include "projects_app/dialogs/add_project_dialog.h"
#include "vexa_kit/interaction/hover_area.h"
#include "vexa_kit/interaction/hover_controller.h"
#include "vexa_kit/tooltip/tooltip_host.h"

#include <QGuiApplication>
#include <QMouseEvent>

namespace varnel::app::workbench_testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;
using varnel::testing::runTask;


// Records the add-project dialog's openings and dismisses them.
class CountingProjectDialogs final : public projects_app::ProjectDialogPresenter {
public:
    // An empty outcome is what a dismissed dialog gives, so the workbench adds no project and only
    // the count changes.
    QCoro::Task<std::optional<projects_app::AddProjectOutcome>> addProject(QQuickItem*, std::shared_ptr<core::ProcessLauncher>,
                                                                           projects_app::AddProjectMethod,
                                                                           QList<projects_app::ProjectEntry>) override
    {
        ++added;
        co_return std::nullopt;
    }
    // Both confirmations answer no, so no project is removed through this presenter.
    QCoro::Task<bool> confirmRemove(QQuickItem*, bool, projects_app::ProjectEntry) override { co_return false; }
    QCoro::Task<bool> confirmRemoveMissing(QQuickItem*, projects_app::ProjectEntry) override { co_return false; }
    int added = 0;
};

TEST_F(WorkbenchViewTest, WithoutAFolderTheChatAreaOffersAProject)
{
    CountingProjectDialogs projectDialogs;
    open([](VarnelWorkbenchStateInputs& made) {
        made.root.reset();
        made.initialMode = VarnelShellMode::chat;
    });
    // Only the dialogs are given; the other two services stay null, as the button needs just the
    // presenter here. Set before show() so that the first frame already has it.
    bench->setProjectServices({nullptr, nullptr, &projectDialogs});
    show();
    ASSERT_TRUE(visibleOnScreen(QStringLiteral("varnel.chat.no_project_empty_state")));
    QQuickItem* status = scene->item(QStringLiteral("varnel.workbench.status_bar"));
    ASSERT_NE(status, nullptr);
    // Without a folder there is no name to show, and the label falls back to the app's own.
    EXPECT_EQ(status->property("workspaceLabel").toString(), QStringLiteral("varnel"));
    EXPECT_FALSE(visibleOnScreen(QStringLiteral("varnel.workspace.side_panel")));
    scene->saveScreenshots(QStringLiteral("workbench_no_root"), animations);
    QQuickItem* add = shown(QStringLiteral("varnel.chat.add_project"));
    ASSERT_NE(add, nullptr);
    click(add);
    EXPECT_TRUE(pumpUntil([&] { return projectDialogs.added == 1; }));
}

TEST_F(WorkbenchViewTest, CodeModeShowsTwoEditorGroupsAndTheStatusCells)
{
    open();
    opened();
    openDocument(QStringLiteral("lib/main.dart"), "void main() {\n  print('hello');\n}\n");
    openDocument(QStringLiteral("README.md"), "# shop\n");
    // Used only for the arguments of the request below. Once the split is made, the layout is read
    // from the session again.
    const editor_app::EditorLayout& layout = bench->editorSession()->state().layout();
    // Source and target are the same group: README.md leaves it for a new group on its right,
    // while lib/main.dart stays behind, so both groups have a tab.
    bench->editorSession()->add(editor_app::SplitTabRequested{editor_app::EditorFileTabId{QStringLiteral("README.md")},
                                                               layout.activeGroupId(), editor_app::EditorSplitDirection::right,
                                                               layout.activeGroupId(), false});
    ASSERT_TRUE(pumpUntil([&] { return bench->editorSession()->state().layout().groups().size() == 2; }));
    bench->toggleRightPanel();
    runTask(bench->openTerminal());
    // Waits for a running shell so that the window is first shown with a live session.
    ASSERT_TRUE(pumpUntil([&] { return bench->runningSessionCount() == 1; }));
    show();
    // The ids are assigned by the session and form part of the item keys, so they are looked up by
    // position and not assumed.
    const qint64 first = bench->editorSession()->state().layout().groupsInOrder().at(0).id;
    const qint64 second = bench->editorSession()->state().layout().groupsInOrder().at(1).id;
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("varnel.editor.group.") + QString::number(first)));
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("varnel.editor.group.") + QString::number(second)));
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("varnel.workbench.code_sidebar")));
    // The explorer appears only after some turns of the event loop. Each try renders a frame
    // first, because visibility is judged on the drawn scene.
    EXPECT_TRUE(pumpUntil([&] {
        scene->grab();
        return visibleOnScreen(QStringLiteral("varnel.workbench.explorer"));
    }));
    QQuickItem* right = shown(QStringLiteral("varnel.workspace.side_panel"));
    ASSERT_NE(right, nullptr);
    EXPECT_DOUBLE_EQ(right->width(), 380);
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("varnel.workspace.chat_side_panel")));
    // Closed, it takes no width but stays built; open again, it is the same panel.
    bench->toggleRightPanel();
    scene->grab();
    // Comparing the pointer shows that the panel was kept and not rebuilt, so whatever state it
    // holds survives closing.
    EXPECT_EQ(scene->item(QStringLiteral("varnel.workspace.side_panel")), right);
    EXPECT_FALSE(right->isVisible());
    EXPECT_FALSE(right->isEnabled());
    QQuickItem* left = scene->item(QStringLiteral("varnel.chat.left_panel"));
    QQuickItem* work = scene->item(QStringLiteral("varnel.workbench.work_area"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(work, nullptr);
    // The work area includes the right panel's place, so equal widths mean that the left part has
    // taken all of it.
    EXPECT_DOUBLE_EQ(left->width(), work->width()) << "the closed panel takes no width";
    bench->toggleRightPanel();
    scene->grab();
    EXPECT_EQ(scene->item(QStringLiteral("varnel.workspace.side_panel")), right);
    EXPECT_DOUBLE_EQ(right->width(), 380);
    EXPECT_TRUE(pumpUntil([&] {
        scene->grab();
        return shown(languageServerCellKey) != nullptr;
    }));

    // A press in the other group makes it the active one.
    bench->activateGroup(second);
    // The second group must be active first; otherwise the press in the first would prove nothing.
    ASSERT_TRUE(pumpUntil([&] { return bench->editorSession()->state().layout().activeGroupId() == second; }));
    QQuickItem* firstPage = scene->item(QStringLiteral("varnel.editor.group.") + QString::number(first));
    ASSERT_NE(firstPage, nullptr);
    // The press is given in scene coordinates, so the centre of the page is mapped out of the
    // page's own.
    const QPointF inside = firstPage->mapToScene(QPointF(firstPage->width() / 2, firstPage->height() / 2));
    scene->grab();
    clickAt(inside);
    EXPECT_TRUE(pumpUntil([&] { return bench->editorSession()->state().layout().activeGroupId() == first; }));
    scene->saveScreenshots(QStringLiteral("workbench_code"), animations);
}

TEST_F(WorkbenchViewTest, ChatModeShowsTheAppSidebarAndNoRightPanel)
{
    open([](VarnelWorkbenchStateInputs& made) { made.initialMode = VarnelShellMode::chat; });
    // The right panel is opened in the code view before going back to chat. It therefore stays
    // hidden because of the mode, not because it was never opened.
    bench->selectWorkspaceView(shell_app::VarnelWorkspaceView::code);
    bench->toggleRightPanel();
    bench->selectWorkspaceView(shell_app::VarnelWorkspaceView::chat);
    show();
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("varnel.workbench.app_sidebar")));
    EXPECT_FALSE(visibleOnScreen(QStringLiteral("varnel.workspace.side_panel")));
    EXPECT_FALSE(visibleOnScreen(QStringLiteral("varnel.chat.no_project_empty_state")));
    scene->saveScreenshots(QStringLiteral("workbench_chat"), animations);
}

TEST_F(WorkbenchViewTest, TheShortcutsDialogReadsCtrlKeys)
{
    open();
    show();
    bench->showShortcuts();
    scene->grab();
    QQuickItem* dialog = scene->item(QStringLiteral("varnel.workbench.shortcuts"));
    ASSERT_NE(dialog, nullptr);
    // The note belongs to the content that the dialog item loads. The item property is null until
    // that is built, so it is checked before use.
    ASSERT_NE(dialog->property("item").value<QQuickItem*>(), nullptr);
    EXPECT_EQ(dialog->property("item").value<QQuickItem*>()->property("note").toString(),
              QStringLiteral("시스템 메뉴에 등록된 키예요. 흐린 명령은 현재 작업 공간에서 사용할 수 없어요."));
    scene->saveScreenshots(QStringLiteral("workbench_shortcuts"), animations);
}

TEST_F(WorkbenchViewTest, TheSettingsPageCoversTheFrameAndClosesBackToIt)
{
    open();
    opened();
    openDocument(QStringLiteral("a.txt"), "a\n");
    show();
    // Kept from before the settings open, to compare with the frame found after they close.
    QQuickItem* frame = scene->item(QStringLiteral("varnel.workbench.frame"));
    ASSERT_NE(frame, nullptr);
    bench->openAgentSettings();
    scene->grab();
    ASSERT_TRUE(visibleOnScreen(QStringLiteral("varnel.settings.page")));
    ASSERT_TRUE(visibleOnScreen(QStringLiteral("varnel.settings.section.agents")));
    // Hidden but still in the scene, which is what lets the same frame come back.
    EXPECT_FALSE(frame->isVisible());
    scene->saveScreenshots(QStringLiteral("workbench_settings"), animations);
    QObject* page = model->settingsPage();
    ASSERT_NE(page, nullptr);
    // The page is held as a plain QObject here, so close is called by name through the
    // meta-object.
    QMetaObject::invokeMethod(page, "close");
    scene->grab();
    EXPECT_EQ(model->settingsPage(), nullptr);
    EXPECT_EQ(scene->item(QStringLiteral("varnel.workbench.frame")), frame) << "the frame was kept, not rebuilt";
    EXPECT_TRUE(frame->isVisible());
    // The open document also survives the visit to the settings.
    EXPECT_NE(bench->buffers()->find(QStringLiteral("a.txt")), nullptr);
}

TEST_F(WorkbenchViewTest, TheSettingsTerminalAndPreviewEntriesShowTheirSectionsWithTheStoredValues)
{
    auto preferences = std::make_shared<core::testing::InMemoryPreferencesStore>();
    // Both values differ from what an empty store would give the sections to read, and they are
    // stored before the bench opens.
    preferences->values.insert(settings_app::TerminalSettingsStore::scrollbackKey, qint64(20000));
    preferences->values.insert(settings_app::PreviewSettingsStore::reflectTimingKey, QStringLiteral("manual"));
    open([&](VarnelWorkbenchStateInputs& in) { in.preferences = preferences; });
    opened();
    show();
    bench->openAgentSettings();
    scene->grab();
    ASSERT_TRUE(visibleOnScreen(QStringLiteral("varnel.settings.page")));
    click(scene->item(QStringLiteral("varnel.settings.nav.terminal")));
    ASSERT_TRUE(pumpUntil([&] {
        scene->grab();
        // The chip's key ends in its line count, so finding it under 20000 ties it to the stored
        // value. It becomes enabled once the section has loaded.
        QQuickItem* chip = scene->item(QStringLiteral("varnel.settings.terminal.scrollback.20000"));
        return visibleOnScreen(QStringLiteral("varnel.settings.terminal.section")) && chip && chip->isEnabled();
    }));
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("varnel.settings.terminal.shell")));
    scene->saveScreenshots(QStringLiteral("workbench_settings_terminal"), animations);
    click(scene->item(QStringLiteral("varnel.settings.nav.preview")));
    ASSERT_TRUE(pumpUntil([&] {
        scene->grab();
        QQuickItem* keep = scene->item(QStringLiteral("varnel.settings.preview.keep-last-good"));
        // The section can be visible before its values are loaded; fieldEnabled marks the point
        // from which the switches can be read.
        return visibleOnScreen(QStringLiteral("varnel.settings.preview.section")) && keep && keep->property("fieldEnabled").toBool();
    }));
    // The stored timing is manual, which this switch shows as off.
    EXPECT_EQ(scene->item(QStringLiteral("varnel.ui.settings.preview.reflect.filter"))->property("value"), QVariant(false));
    scene->saveScreenshots(QStringLiteral("workbench_settings_preview"), animations);
}

TEST_F(WorkbenchViewTest, ADockedPreviewInANarrowWindowGoesBelowAndTheToolTabOffersToShowItThere)
{
    open();
    opened();
    openDocument(QStringLiteral("a.txt"), "a\n");
    // A window 900 wide leaves 640 for the editor and the preview. Side by side they need 368 +
    // 328 = 696, so 56 are missing.
    show({900, 1100});
    bench->showPreviewTab();
    scene->grab();
    ASSERT_TRUE(pumpUntil([&] {
        scene->grab();
        return visibleOnScreen(QStringLiteral("varnel.workbench.preview_panel"));
    }));
    // In the tab the preview is already where the offer would bring it, so nothing is offered.
    EXPECT_FALSE(visibleOnScreen(QStringLiteral("varnel.workbench.preview_offer")));

    // Docked: 640 wide is less than the editor area's 368 and the preview's 328.
    bench->dockPreview();
    ASSERT_TRUE(pumpUntil([&] {
        scene->grab();
        return visibleOnScreen(QStringLiteral("varnel.workbench.preview_offer"));
    }));
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("varnel.preview.workspace.note")));
    scene->saveScreenshots(QStringLiteral("workbench_preview_below"), animations);
    QQuickItem* here = shown(QStringLiteral("varnel.workbench.preview_here"));
    ASSERT_NE(here, nullptr);
    click(here);
    // The placement changes within the click, while the items follow with the next frame, so the
    // note is checked only after a grab.
    EXPECT_EQ(bench->previewPlacement(), PreviewPlacement::tab);
    scene->grab();
    EXPECT_FALSE(visibleOnScreen(QStringLiteral("varnel.preview.workspace.note")));
}

TEST_F(WorkbenchViewTest, TheRunNoticeTakesTheFreeWidthAndShowsItsWholeTextAboveAfter150ms)
{
    open();
    opened();
    openDocument(QStringLiteral("a.txt"), "a\n");
    // A successful save gives the save-state cell something to show; the notice is measured
    // against that cell.
    ASSERT_TRUE(std::holds_alternative<core::HumanWriteApplied>(runTask(bench->save(QStringLiteral("a.txt")))));
    bench->setRunNotice(QStringLiteral("실행 중"));
    show();
    QQuickItem* notice = shown(noticeCellKey);
    QQuickItem* saved = shown(saveStateCellKey);
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(saved, nullptr);
    QQuickItem* scroll = scene->item(QStringLiteral("varnel.ui.status.scroll"));
    ASSERT_NE(scroll, nullptr);
    // The cells and the scroll area have different parents, so their edges are compared in scene
    // coordinates.
    const auto right = [](QQuickItem* item) { return item->mapToScene(QPointF(item->width(), 0)).x(); };
    const auto left = [](QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).x(); };
    // A short notice stretches over what the other cells leave: the cells end at the bar's end and
    // nothing overflows.
    EXPECT_GT(notice->width(), notice->implicitWidth() + 100);
    EXPECT_LT(right(notice), left(saved));
    // Half a pixel is allowed for rounding in the layout.
    EXPECT_NEAR(right(saved), right(scroll), 0.5);
    EXPECT_NEAR(scroll->property("contentWidth").toDouble(), scroll->width(), 0.5);

    // A long one is cut to that width and its whole text opens above it once the pointer rested
    // there for 150 ms.
    const QString longNotice = QStringLiteral("실행할 수 없습니다: ") + QString(QStringLiteral("아주 긴 이유 ")).repeated(40);
    bench->setRunNotice(longNotice);
    scene->grab();
    // Looked up again, because the new text may have rebuilt the cell and left the old pointer
    // dead.
    notice = shown(noticeCellKey);
    ASSERT_NE(notice, nullptr);
    // The implicit width is what the whole text would need; a smaller actual width means that it
    // is cut.
    EXPECT_LT(notice->width(), notice->implicitWidth());
    EXPECT_TRUE(notice->property("truncated").toBool());
    EXPECT_NEAR(scroll->property("contentWidth").toDouble(), scroll->width(), 0.5);
    QQuickItem* tip = notice;
    // Climbs from the cell to the nearest item that has a tooltip host as a direct child.
    // Searching deeper would also find hosts of other cells further down the tree.
    while (tip && !tip->findChild<vexa_kit::TooltipHost*>(QString(), Qt::FindDirectChildrenOnly))
        tip = tip->parentItem();
    ASSERT_NE(tip, nullptr);
    auto* host = tip->findChild<vexa_kit::TooltipHost*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(host->message(), longNotice);
    EXPECT_EQ(host->position(), QStringLiteral("top"));
    EXPECT_EQ(host->hoverDelay(), model->noticeTooltipDelay());
    vexa_kit::HoverController& hover = tip->findChild<vexa_kit::HoverArea*>()->controller();
    // The controller is entered directly, so no real pointer or window position affects the test.
    hover.enter();
    // The test moves this time itself: closed after 149 ms, open after one more, so the delay is
    // exactly 150 ms and not just roughly that.
    scene->time().advance(149ms);
    EXPECT_FALSE(host->isOpen());
    scene->time().advance(1ms);
    EXPECT_TRUE(host->isOpen());
    scene->saveScreenshots(QStringLiteral("workbench_run_notice"), animations);
    // The open bubble, once its opening ran its course.
    hover.exit();
    // Leaving and entering again starts the delay afresh, so the full 150 ms are needed once more.
    hover.enter();
    scene->time().advance(150ms);
    scene->step(0ms);
    // The delay runs on the scene's time and the opening on the animation clock. Both are moved
    // on, or the picture would catch the bubble half open.
    animations.advance(200);
    scene->step(150ms);
    animations.advance(200);
    scene->grab().save(QStringLiteral("screenshots/workbench_run_notice_tooltip.png"));
    hover.exit();
}

// The workbench over managed sessions whose host and bridges the test scripts.

TEST_F(WorkbenchManagedViewTest, EditorPagesGetTheFilesAgentsWriteOnlyUnderTheShowAgentFilesPreference)
{
    const auto writing = conversation(QStringLiteral("c1"));
    // Only a conversation that is answering counts as writing; an idle one would leave the list
    // empty even with the preference on.
    writing->phase_ = project_builder_app::ManagedAgentPhase::responding;
    // The last bridge is the one of the conversation just made, so the conversation has to be
    // created first.
    bridges.bridges.last()->setProposals({proposal(QStringLiteral("c1"), QStringLiteral("lib/main.dart"),
                                                   project_builder_app::ManagedEditPhase::applying)});
    struct Case {
        const char* name;
        bool showAgentFiles;
        bool withSessions;
        // No value means that activity is not offered at all, which differs from an empty list,
        // where nobody is writing.
        std::optional<QStringList> expected;
    };
    // The same write is under way in each case, so the outcome depends on the two flags alone. The
    // expected entries read as path@agent.
    const QList<Case> cases{
        {"preference on", true, true, QStringList{QStringLiteral("lib/main.dart@Varnel AI")}},
        {"preference off", false, true, std::nullopt},
        {"no managed sessions", true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        openWith(c.showAgentFiles, c.withSessions);
        opened();
        openDocument(QStringLiteral("a.txt"), "a\n");
        const editor_app::EditorGroup group = bench->editorSession()->state().layout().activeGroup();
        const std::optional<QList<ui::VarnelAgentFileActivityEntry>> activity = bench->editorGroupPageFields(group).agentActivity;
        // Presence is compared first and the paths only where some are expected, since there is no
        // list to read otherwise.
        EXPECT_EQ(activity.has_value(), c.expected.has_value()) << c.name;
        if (c.expected) {
            EXPECT_EQ(pathsOf(activity), *c.expected) << c.name;
        }
    }
    // Without a root there is no activity either.
    bench.reset();
    // The sessions are still handed over here, so the missing root alone accounts for the missing
    // activity.
    open([&](VarnelWorkbenchStateInputs& in) {
        in.root.reset();
        in.managedSessions = sessions.get();
    });
    EXPECT_EQ(bench->agentActivity(), std::nullopt);
}

TEST_F(WorkbenchManagedViewTest, TheGroupPageShowsTheFilesBeingWrittenAndFollowsTheSessions)
{
    const auto writing = conversation(QStringLiteral("c1"));
    openWith(true, true);
    opened();
    openDocument(QStringLiteral("lib/main.dart"), "void main() {}\n");
    show();
    // A conversation that is not answering writes nothing: the view is there but shows no banner.
    ASSERT_NE(scene->item(QStringLiteral("varnel.editor.agent_activity")), nullptr);
    EXPECT_FALSE(visibleOnScreen(QStringLiteral("varnel.editor.agent_file_activity")));

    // Set before the proposals: assigning the phase tells nobody, and it is the new proposals that
    // make the page look again.
    writing->phase_ = project_builder_app::ManagedAgentPhase::responding;
    // An edit that is already applied still counts while the conversation is answering; the test
    // above covers one being applied.
    bridges.bridges.last()->setProposals({proposal(QStringLiteral("c1"), QStringLiteral("lib/main.dart"),
                                                   project_builder_app::ManagedEditPhase::applied)});
    scene->grab();
    ASSERT_TRUE(visibleOnScreen(QStringLiteral("varnel.editor.agent_file_activity")));
    QQuickItem* sentence = scene->item(QStringLiteral("varnel.ui.agent_file_activity.text"));
    ASSERT_NE(sentence, nullptr);
    // The sentence is checked by its start and the file's name only, so its wording can change in
    // between.
    EXPECT_TRUE(sentence->property("text").toString().contains(QStringLiteral("main.dart")));
    EXPECT_TRUE(sentence->property("text").toString().startsWith(QStringLiteral("Varnel AI")));
    scene->saveScreenshots(QStringLiteral("workbench_agent_activity"), animations);

    // Once the conversation stops answering, the banner goes.
    writing->phase_ = project_builder_app::ManagedAgentPhase::idle;
    // The phase was changed directly, so the host has to announce it before the page takes notice.
    host->announce();
    scene->grab();
    EXPECT_FALSE(visibleOnScreen(QStringLiteral("varnel.editor.agent_file_activity")));
}

TEST_F(WorkbenchManagedViewTest, AnActiveManagedConversationHoldsTheChatAreaInChatModeAndAnEmptyBoxInCodeMode)
{
    conversation(QStringLiteral("c1"));
    // Selected before the bench opens, so the first frame already has to show this conversation.
    sessions->select(QStringLiteral("c1"));
    openWith(true, true, VarnelShellMode::chat);
    show();
    ASSERT_TRUE(visibleOnScreen(QStringLiteral("managed.chat.c1")));
    ASSERT_TRUE(visibleOnScreen(QStringLiteral("managed.chat.input")));
    auto* chat = qobject_cast<project_builder_app::ManagedAgentChatViewState*>(model->managedChat());
    ASSERT_NE(chat, nullptr);
    // The session menu's status line is the board's wording.
    EXPECT_EQ(chat->status(), QStringLiteral("대기"));
    // The chat area holds either a managed conversation or the builder, so there is no builder
    // state beside this one.
    EXPECT_EQ(model->builderChat(), nullptr);
    scene->saveScreenshots(QStringLiteral("workbench_managed_chat"), animations);

    // Redraws of the same conversation keep its view state.
    chat->input()->setText(QStringLiteral("쓰던 요청"));
    // Announces with nothing changed, which forces a redraw. Rebuilding the view state here would
    // lose the text typed so far.
    host->announce();
    scene->grab();
    EXPECT_EQ(model->managedChat(), chat);
    EXPECT_EQ(chat->input()->text(), QStringLiteral("쓰던 요청"));

    // In code mode the area keeps an empty box.
    bench->selectWorkspaceView(shell_app::VarnelWorkspaceView::code);
    scene->grab();
    // The conversation is still selected; only its view has gone, and the placeholder keeps the
    // area filled.
    EXPECT_EQ(scene->item(QStringLiteral("managed.chat.c1")), nullptr);
    EXPECT_NE(scene->item(QStringLiteral("varnel.workbench.chat_area.empty")), nullptr);

    // Back in chat mode, a conversation chosen elsewhere follows with a view of its own; showing the
    // builder leaves no managed chat behind.
    bench->selectWorkspaceView(shell_app::VarnelWorkspaceView::chat);
    conversation(QStringLiteral("c2"));
    sessions->select(QStringLiteral("c2"));
    scene->grab();
    ASSERT_TRUE(visibleOnScreen(QStringLiteral("managed.chat.c2")));
    auto* second = qobject_cast<project_builder_app::ManagedAgentChatViewState*>(model->managedChat());
    ASSERT_NE(second, nullptr);
    // The empty input shows that the second conversation has a view state of its own: the text
    // typed for c1 does not leak into it.
    EXPECT_EQ(second->input()->text(), QString());
    sessions->showBuilder(workspace.root());
    scene->grab();
    EXPECT_EQ(scene->item(QStringLiteral("managed.chat.c2")), nullptr);
    // The empty box belongs to code mode; in chat mode the builder takes the area itself.
    EXPECT_EQ(scene->item(QStringLiteral("varnel.workbench.chat_area.empty")), nullptr);
}

} // namespace
} // namespace varnel::app::workbench_testing
