// The window's arrangement over a real workbench: modes, panes, the right panel, the preview view,
// the save state, tab drops between editor groups, the native menus and the settings page.

#include "varnel/tests/workbench/workbench_fixture.h"

#include "core/contract/method_channel_router.h"
#include "shell_app/menu/native_shell_menu.h"

namespace varnel::app::workbench_testing {
namespace {

using editor_app::EditorFileTabId;
using editor_app::EditorTabId;
using shell_app::VarnelWorkspaceView;
using ui::VarnelPaneId;
using varnel::testing::runTask;

class WorkbenchLayoutTest : public WorkbenchTest {
protected:
    // Reads the layout in effect, which the preview view changes for as long as it is selected.
    bool terminalShown() const { return !bench->effectiveLayout().hidden().contains(VarnelPaneId::terminal); }
    // Needs an editor session, so a test must open the workbench with a root before using this or
    // the helpers below.
    const editor_app::EditorLayout& editors() const { return bench->editorSession()->state().layout(); }
    // a.txt and b.txt open in the first group, b.txt split off to the right into a second one.
    std::pair<qint64, qint64> twoGroups()
    {
        // Call after open() and opened(). The result is the group ids from left to right, with
        // a.txt alone in the first group and b.txt alone in the second.
        openDocument(QStringLiteral("a.txt"), "a\n");
        openDocument(QStringLiteral("b.txt"), "b\n");
        const qint64 first = editors().activeGroupId();
        bench->editorSession()->add(editor_app::SplitTabRequested{
            EditorFileTabId{QStringLiteral("b.txt")}, first, editor_app::EditorSplitDirection::right, first, false});
        // The session applies requests later, so the layout is polled. EXPECT is used because
        // gtest's ASSERT macros cannot return from a function that has a result.
        EXPECT_TRUE(pumpUntil([&] { return editors().groups().size() == 2; }));
        const qint64 second = editors().groupsInOrder().at(1).id;
        return {first, second};
    }
    // The group must exist, as its pointer is used unchecked. The list is a copy, so take it again
    // after a change.
    QList<EditorTabId> tabsOf(qint64 group) const { return editors().group(group)->tabs; }
};

TEST_F(WorkbenchLayoutTest, WithoutARootTheWindowOffersAProjectAndHidesWhatNeedsOne)
{
    open([](VarnelWorkbenchStateInputs& made) { made.root.reset(); });
    EXPECT_EQ(bench->statusBarWorkspaceLabel(), QStringLiteral("varnel"));
    EXPECT_EQ(bench->workspaceDisplayName(), QStringLiteral("새 작업"));
    // With no project the identity moves to the top bar; the next test shows it in the side bar
    // instead.
    EXPECT_TRUE(bench->identityInTopBar());
    const shell_app::VarnelShellTopBarInputs bar = bench->topBarInputs();
    EXPECT_TRUE(bar.showIdentity);
    EXPECT_EQ(bar.identity.name, QStringLiteral("새 작업"));
    EXPECT_TRUE(bar.identity.currentPath.isEmpty());
    EXPECT_FALSE(bar.onDeploy);
    EXPECT_FALSE(bar.status.has_value());
    EXPECT_TRUE(bench->codeSidePanelShowsTabs());
    EXPECT_EQ(bench->changedFileCount(), 0);
    // The empty editor stack offers the folder dialog.
    int folderAsked = 0;
    // The first workbench is taken down before open() builds another in the same fixture, this
    // time with a folder callback to count.
    bench.reset();
    open([&](VarnelWorkbenchStateInputs& made) {
        made.root.reset();
        made.openFolder = [&] { ++folderAsked; };
    });
    const editor_app::VarnelEditorStackPageFields empty = bench->emptyEditorStackFields();
    ASSERT_TRUE(empty.onOpenFile);
    empty.onOpenFile();
    EXPECT_EQ(folderAsked, 1);
}

TEST_F(WorkbenchLayoutTest, WithARootTheIdentitySitsInTheSideBarAndDeployIsOffered)
{
    open();
    EXPECT_EQ(bench->statusBarWorkspaceLabel(), QFileInfo(workspace.root()).fileName());
    EXPECT_FALSE(bench->identityInTopBar());
    EXPECT_FALSE(bench->codeSidePanelShowsTabs());
    EXPECT_TRUE(bench->topBarInputs().onDeploy);
    // Collapsing the side bar takes away the identity's place, so the top bar has to show it even
    // with a root.
    bench->toggleSidebar();
    EXPECT_TRUE(bench->identityInTopBar());
}

TEST_F(WorkbenchLayoutTest, TheTerminalPaneStartsHiddenOnlyInChatMode)
{
    for (const VarnelShellMode mode : {VarnelShellMode::chat, VarnelShellMode::code}) {
        bench.reset();
        open([&](VarnelWorkbenchStateInputs& made) { made.initialMode = mode; });
        EXPECT_EQ(terminalShown(), mode == VarnelShellMode::code) << toString(mode).toStdString();
        // The editor stack's seed is the same in both modes, so hiding the terminal pane must not
        // be done by changing this share.
        EXPECT_DOUBLE_EQ(bench->layout().seedFor(VarnelPaneId::editorStack), 0.7809278350515464);
    }
}

TEST_F(WorkbenchLayoutTest, TheRightPanelNeverShowsInChatModeAndKeepsItsCodeModeFlag)
{
    open();
    // Asks for new top bar inputs on each call because the callback depends on the current mode;
    // in chat mode it is empty. The ASSERT only leaves the lambda, not the test.
    const auto toggle = [&] {
        const shell_app::VarnelShellTopBarInputs bar = bench->topBarInputs();
        ASSERT_TRUE(bar.onToggleRightPanel);
        bar.onToggleRightPanel();
    };
    toggle();
    EXPECT_TRUE(bench->rightPanelShown());
    // The flag is on at this point. Chat mode hides the panel without clearing it, so returning to
    // code shows the panel again with no further toggle, and the last toggle then turns it off.
    bench->selectWorkspaceView(VarnelWorkspaceView::chat);
    EXPECT_EQ(bench->mode(), VarnelShellMode::chat);
    EXPECT_FALSE(bench->rightPanelShown());
    EXPECT_FALSE(bench->hasRightPanel());
    EXPECT_FALSE(bench->topBarInputs().onToggleRightPanel);
    bench->selectWorkspaceView(VarnelWorkspaceView::code);
    EXPECT_TRUE(bench->rightPanelShown());
    toggle();
    EXPECT_FALSE(bench->rightPanelShown());
}

TEST_F(WorkbenchLayoutTest, ThePreviewViewHidesSideBarAndTerminalUntilCodeOrChatIsSelected)
{
    struct Case {
        VarnelShellMode mode;
        VarnelWorkspaceView back;
    };
    // Without a root there is no editor session, so code mode too shows the whole-area preview.
    for (const Case c : {Case{VarnelShellMode::code, VarnelWorkspaceView::code}, Case{VarnelShellMode::chat, VarnelWorkspaceView::chat}}) {
        bench.reset();
        open([&](VarnelWorkbenchStateInputs& made) {
            made.root.reset();
            made.initialMode = c.mode;
        });
        // Remembered instead of assumed true, because the terminal's starting state depends on the
        // mode.
        const bool terminalBefore = terminalShown();
        bench->selectWorkspaceView(VarnelWorkspaceView::preview);
        EXPECT_TRUE(bench->previewView());
        EXPECT_FALSE(terminalShown());
        EXPECT_EQ(bench->previewPlacement(), PreviewPlacement::dock);
        EXPECT_EQ(bench->currentView(), VarnelWorkspaceView::preview);
        // Preview is a view laid over the mode and not a mode of its own, which is how the
        // workbench still knows whether it came from code or chat.
        EXPECT_EQ(bench->mode(), c.mode);
        bench->selectWorkspaceView(c.back);
        EXPECT_FALSE(bench->previewView());
        EXPECT_EQ(terminalShown(), terminalBefore) << toString(c.mode).toStdString();
        EXPECT_FALSE(bench->sidebarCollapsed());
    }
}

TEST_F(WorkbenchLayoutTest, InCodeModeThePreviewIsAToolTabAndCodeGoesBackToTheLastFile)
{
    open();
    opened();
    openDocument(QStringLiteral("a.txt"), "a\n");
    openDocument(QStringLiteral("b.txt"), "b\n");
    bench->activateGroup(editors().activeGroupId());
    // Makes a.txt the active tab while b.txt stays last in the strip. The return to code can then
    // tell the two rules apart: it picks the last file tab, b.txt, and not the file that was
    // active before the preview.
    bench->editorSession()->add(editor_app::ActivateTabRequested{EditorFileTabId{QStringLiteral("a.txt")}, std::nullopt});
    bench->selectWorkspaceView(VarnelWorkspaceView::preview);
    ASSERT_TRUE(pumpUntil([&] { return bench->activeTabIsPreview(); }));
    // With an editor session the preview opens as a tab, so the whole-area view stays off although
    // currentView() reports preview.
    EXPECT_FALSE(bench->previewView());
    EXPECT_EQ(bench->effectivePreviewPlacement(), PreviewPlacement::tab);
    EXPECT_EQ(bench->currentView(), VarnelWorkspaceView::preview);
    const editor_app::VarnelEditorStackPageFields page = bench->editorGroupPageFields(editors().activeGroup());
    // File tabs and tool tabs share one strip; the preview is the only tool tab opened here, so
    // the first tab that is not a file is the one wanted.
    const auto tool = std::find_if(page.tabs.begin(), page.tabs.end(), [](const auto& tab) { return !tab.isFile(); });
    ASSERT_NE(tool, page.tabs.end());
    EXPECT_EQ(tool->label, QStringLiteral("미리보기 · 주소 없음"));
    EXPECT_FALSE(tool->dirty);
    EXPECT_EQ(bench->previewToolBodyFor(editors().activeGroupId()), PreviewToolBody::panel);

    bench->selectWorkspaceView(VarnelWorkspaceView::code);
    // b.txt is the group's last file tab.
    ASSERT_TRUE(pumpUntil([&] { return editors().activeTab() == std::optional<EditorTabId>(EditorFileTabId{QStringLiteral("b.txt")}); }));
    EXPECT_EQ(bench->currentView(), VarnelWorkspaceView::code);
    // The tool tab stays open but nobody hosts it as the shown tab any more: it is still the placement.
    EXPECT_EQ(bench->effectivePreviewPlacement(), PreviewPlacement::tab);
}

TEST_F(WorkbenchLayoutTest, SaveStateFollowsTheDocumentsAndTheLastSave)
{
    open();
    opened();
    // With no document open and no save made there is nothing to report, so the text is absent
    // instead of saying saved.
    EXPECT_EQ(bench->topBarSaveState(), (WorkbenchSaveState{std::nullopt, false}));
    // The status bar may have other cells or none at all; when present, the save state is the last
    // cell.
    EXPECT_TRUE(bench->statusBarCells().isEmpty() || bench->statusBarCells().last().key != saveStateCellKey);
    const auto document = openDocument(QStringLiteral("a.txt"), "one\n");
    EXPECT_EQ(bench->topBarSaveState(), (WorkbenchSaveState{QStringLiteral("저장됨"), true}));
    document->controller().setText(QStringLiteral("two\n"));
    document->settleNow();
    EXPECT_EQ(bench->topBarSaveState(), (WorkbenchSaveState{QStringLiteral("변경됨"), false}));
    EXPECT_EQ(bench->topBarInputs().status, QStringLiteral("변경됨"));
    ASSERT_TRUE(std::holds_alternative<core::HumanWriteApplied>(runTask(bench->save(QStringLiteral("a.txt")))));
    EXPECT_EQ(bench->topBarSaveState(), (WorkbenchSaveState{QStringLiteral("저장됨"), true}));
    EXPECT_EQ(bench->statusBarCells().last(), (StatusBarCell{saveStateCellKey, QStringLiteral("저장됨"), {}, false}));
    document->controller().setText(QStringLiteral("three\n"));
    document->settleNow();
    // Changes the file behind the document's back, so the save that follows fails instead of
    // overwriting the other text.
    workspace.write(QStringLiteral("a.txt"), "elsewhere\n");
    ASSERT_TRUE(std::holds_alternative<core::HumanWriteFailed>(runTask(bench->save(QStringLiteral("a.txt")))));
    // Still unsaved: the badge says so before it reports the failure.
    EXPECT_EQ(bench->topBarSaveState().text, QStringLiteral("변경됨"));
    // The two places rank things differently: with unsaved text and a failed save, the top bar
    // says changed while the status bar already reports the failure.
    EXPECT_EQ(bench->statusBarCells().last().text, QStringLiteral("저장 실패"));
    // Once the document is released no unsaved text is left to report, so the top bar falls
    // through to the failed save. The order there is unsaved text first, then the outcome of the
    // last save.
    bench->release(QStringLiteral("a.txt"), true);
    EXPECT_EQ(bench->topBarSaveState(), (WorkbenchSaveState{QStringLiteral("저장 실패"), false}));
}

TEST_F(WorkbenchLayoutTest, ATabDroppedOnAnotherGroupsCentreMovesToItsEndOrIsCopiedWithTheCopyKey)
{
    open();
    opened();
    const auto [first, second] = twoGroups();
    // A drag names the tab together with the group it came from, since after a copy the same file
    // can be open in two groups.
    const editor_app::EditorTabDrag a{EditorFileTabId{QStringLiteral("a.txt")}, first, QStringLiteral("a.txt")};
    // Copy: a.txt stays in the first group as well.
    runTask(bench->dropTab(a, second, std::nullopt, editor_app::EditorDropZone::center, true));
    ASSERT_TRUE(pumpUntil([&] { return tabsOf(second).size() == 2; }));
    EXPECT_EQ(tabsOf(second).last(), EditorTabId(a.tabId));
    EXPECT_TRUE(editors().group(first)->holds(a.tabId));

    openDocument(QStringLiteral("c.txt"), "c\n");
    // The new file opens in whichever group is active, so source and target are worked out instead
    // of assumed.
    const qint64 cGroup = editors().groupOf(EditorFileTabId{QStringLiteral("c.txt")})->id;
    const qint64 other = cGroup == first ? second : first;
    const editor_app::EditorTabDrag c{EditorFileTabId{QStringLiteral("c.txt")}, cGroup, QStringLiteral("c.txt")};
    // No index and the centre zone mean the end of the target's strip; the last argument chooses
    // between copy, as above, and move.
    runTask(bench->dropTab(c, other, std::nullopt, editor_app::EditorDropZone::center, false));
    ASSERT_TRUE(pumpUntil([&] { return editors().group(other) && editors().group(other)->holds(c.tabId); }));
    EXPECT_EQ(tabsOf(other).last(), EditorTabId(c.tabId));
    // Also holds if the source group has disappeared, which would leave a null pointer here.
    EXPECT_FALSE(editors().group(cGroup) && editors().group(cGroup)->holds(c.tabId));
}

// Records what it was asked to carry; the move waits until the capture is done.
class TabHistoryRecorder final : public VarnelMonacoHistoryHandoff {
public:
    // Finishes without suspending, so the drop waiting for it goes straight on. The path is taken
    // by value, which keeps it valid in the coroutine's frame.
    QCoro::Task<void> capture(QString pathKey, qint64 groupId) override
    {
        captured.append({pathKey, groupId});
        co_return;
    }
    QList<std::pair<QString, qint64>> captured;
};

TEST_F(WorkbenchLayoutTest, AFileTabLeavingItsGroupCarriesItsHistoryAReorderDoesNot)
{
    TabHistoryRecorder handoff;
    open();
    bench->setHistoryHandoff(&handoff);
    opened();
    const auto [first, second] = twoGroups();
    // The split in twoGroups() takes b.txt to another group and may itself have been captured;
    // only the drops below should count.
    handoff.captured.clear();
    const editor_app::EditorTabDrag a{EditorFileTabId{QStringLiteral("a.txt")}, first, QStringLiteral("a.txt")};
    // Reordered within its own group: nothing is captured.
    runTask(bench->dropTab(a, first, 0, std::nullopt, false));
    EXPECT_TRUE(handoff.captured.isEmpty());
    // Into the other group's strip: the history of its surface in the first group travels.
    runTask(bench->dropTab(a, second, 0, std::nullopt, false));
    // The recorded group is the one the tab leaves, not its target, because that is where the
    // surface with the history lives.
    EXPECT_EQ(handoff.captured, (QList<std::pair<QString, qint64>>{{QStringLiteral("a.txt"), first}}));
    ASSERT_TRUE(pumpUntil([&] { return editors().group(second)->holds(a.tabId); }));
    EXPECT_EQ(tabsOf(second).first(), EditorTabId(a.tabId));
}

TEST_F(WorkbenchLayoutTest, EachGroupKeepsOneInteractionControllerAndAPressActivatesItsGroup)
{
    open();
    opened();
    const auto [first, second] = twoGroups();
    // Fetched before any page fields are built here, so the comparison below shows that building
    // them reuses the controller instead of replacing it.
    editor_app::VarnelMonacoInteractionController* controller = bench->interactionControllerFor(first);
    bench->editorGroupPageFields(*editors().group(first));
    EXPECT_EQ(bench->interactionControllerFor(first), controller);
    EXPECT_NE(bench->interactionControllerFor(second), controller);
    // The activation shows in the layout only after the session has handled it, so page fields
    // built before the wait could still describe the old active group.
    bench->activateGroup(first);
    ASSERT_TRUE(pumpUntil([&] { return editors().activeGroupId() == first; }));
    const editor_app::VarnelEditorStackPageFields page = bench->editorGroupPageFields(*editors().group(first));
    ASSERT_TRUE(page.dnd);
    EXPECT_TRUE(page.dnd->isActiveGroup);
    EXPECT_TRUE(page.dnd->isSplit);
    ASSERT_TRUE(page.documentAddress);
    // The callback takes a path relative to the root and returns a file URL as text.
    EXPECT_EQ(page.documentAddress(QStringLiteral("lib/a.txt")), QUrl::fromLocalFile(workspace.root() + "/lib/a.txt").toString());
    EXPECT_FALSE(bench->editorGroupPageFields(*editors().group(second)).dnd->isActiveGroup);
}

// Puts a recording host in place of the real native menu. The menu's state is static and shared by
// the whole process, so it is reset on both sides of a test; otherwise menus sent in one test
// could count as already sent in the next.
class WorkbenchMenusTest : public WorkbenchLayoutTest {
protected:
    void SetUp() override
    {
        shell_app::NativeShellMenu::resetForTests();
        // Must come before a test opens its workbench, so that the first menus already go to the
        // recorder.
        shell_app::NativeShellMenu::useRouters(&toHost, &toApp);
        // Keeps only the method name and answers with a null value, which is enough to count the
        // sends.
        toHost.setHandler(shell_app::kNativeMenuChannel, [this](QString method, Json) -> QCoro::Task<Json> {
            sent.append(method);
            co_return Json();
        });
    }
    // The static menu was given pointers to this fixture's routers. TearDown runs before the
    // members are destroyed, so the pointers are let go in time.
    void TearDown() override { shell_app::NativeShellMenu::resetForTests(); }
    core::MethodChannelRouter toHost, toApp;
    QStringList sent;
};

TEST_F(WorkbenchMenusTest, TwoIdenticalFramesSendTheMenusOnce)
{
    open();
    bench->afterFrame();
    ASSERT_TRUE(pumpUntil([&] { return sent.size() == 1; }));
    bench->afterFrame();
    // Waits the full 100 ms, as sending is asynchronous and a wrong second send would otherwise
    // arrive after the check.
    varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(sent, QStringList{QStringLiteral("setMenus")});
}

TEST_F(WorkbenchLayoutTest, ShortcutGroupsReadCtrlForTheCommandKey)
{
    open();
    const QList<ui::VarnelShortcutGroup> groups = bench->shortcutGroups();
    ASSERT_FALSE(groups.isEmpty());
    QStringList keys;
    for (const ui::VarnelShortcutGroup& group : groups)
        for (const ui::VarnelShortcutEntry& entry : group.entries)
            keys.append(entry.keyLabel);
    // Looks through the labels of all groups, so the test does not depend on which group holds the
    // shortcut. On failure the labels found are printed.
    EXPECT_TRUE(keys.contains(QStringLiteral("Ctrl+K"))) << keys.join(u' ').toStdString();
}

TEST_F(WorkbenchLayoutTest, TheSettingsPageOverTheWorkbenchLeavesItAsItWas)
{
    open();
    opened();
    const auto document = openDocument(QStringLiteral("a.txt"), "a\n");
    // Opens the right panel first so that there is a changed layout to preserve; a default one
    // would match even if settings had reset it.
    bench->toggleRightPanel();
    const ui::VarnelShellLayout before = bench->effectiveLayout();
    const auto terminals = bench->terminals();
    bench->openAgentSettings();
    EXPECT_TRUE(bench->settingsShown());
    const std::unique_ptr<settings_app::SettingsPage> page = bench->settingsPage();
    EXPECT_EQ(page->section(), settings_app::SettingsSection::agents);
    EXPECT_EQ(page->key(), QStringLiteral("varnel.settings.page"));
    EXPECT_TRUE(page->showHeader());
    EXPECT_EQ(page->inputs().shellId, bench->terminalProfile()->shellId);
    // Compares addresses: the page must use the registered launcher itself, not another one of the
    // same kind.
    EXPECT_EQ(page->inputs().launcher.get(), registry->get<core::ProcessLauncher>().get());
    page->close();
    EXPECT_FALSE(bench->settingsShown());
    EXPECT_EQ(bench->effectiveLayout(), before);
    EXPECT_TRUE(bench->rightPanelShown());
    EXPECT_EQ(bench->terminals(), terminals);
    // The very same document object must still be there, not one read again from disk, which would
    // lose unsaved text.
    EXPECT_EQ(bench->buffers()->find(QStringLiteral("a.txt")), document);
}

TEST_F(WorkbenchLayoutTest, TheAccountDestinationsPageClosesItsOwnWayAndReportsSections)
{
    open([](VarnelWorkbenchStateInputs& made) { made.root.reset(); });
    int closed = 0;
    QStringList sections;
    // The caller supplies the close callback, the first section, a callback for section changes
    // and whether the header is shown. The callbacks refer to the locals above, which outlive the
    // page because they are declared before it.
    const std::unique_ptr<settings_app::SettingsPage> page = bench->settingsPage(
        {[&] { ++closed; }, settings_app::SettingsSection::account,
         [&](settings_app::SettingsSection, const QString& label) { sections.append(label); }, false});
    EXPECT_EQ(page->section(), settings_app::SettingsSection::account);
    EXPECT_FALSE(page->showHeader());
    // Without a terminal shell profile: no shell id and no error text.
    EXPECT_EQ(page->inputs().shellId, std::nullopt);
    EXPECT_EQ(page->inputs().shellError, std::nullopt);
    page->select(settings_app::SettingsSection::about);
    // One entry only: the section the page opened with is not reported, just the later selection.
    EXPECT_EQ(sections, QStringList{QStringLiteral("정보")});
    page->close();
    // Closing runs the caller's callback once. This page never counted as the workbench's own
    // settings, so settingsShown() stays false.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(bench->settingsShown());
}

} // namespace
} // namespace varnel::app::workbench_testing
