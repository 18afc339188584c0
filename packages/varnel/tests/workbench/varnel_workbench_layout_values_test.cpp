// The window's decisions as plain values: tables of inputs against what the workbench shows.

#include "varnel/workbench/varnel_workbench_editor_area.h"
#include "varnel/workbench/varnel_workbench_layout.h"
#include "run_app/preview/preview_workspace_layout.h"

#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using editor::VarnelGutterDiagnostic;
using editor::VarnelGutterSeverity;
using shell_app::VarnelWorkspaceView;
using ui::VarnelPaneId;

// A tab request stays a tab in just one of the combinations below, code mode with a group that
// holds the tab. In chat it turns into the dock whether or not a group holds the tab, and in code
// mode without such a group the preview is hidden. Requests for dock or hidden pass through
// unchanged in the rows given.
TEST(WorkbenchLayoutValues, EffectivePreviewPlacement)
{
    struct Case {
        PreviewPlacement requested;
        VarnelShellMode mode;
        bool groupHoldsTab;
        PreviewPlacement effective;
    };
    const Case cases[] = {
        {PreviewPlacement::tab, VarnelShellMode::code, false, PreviewPlacement::hidden},
        {PreviewPlacement::tab, VarnelShellMode::chat, false, PreviewPlacement::dock},
        {PreviewPlacement::tab, VarnelShellMode::chat, true, PreviewPlacement::dock},
        {PreviewPlacement::tab, VarnelShellMode::code, true, PreviewPlacement::tab},
        {PreviewPlacement::dock, VarnelShellMode::code, false, PreviewPlacement::dock},
        {PreviewPlacement::hidden, VarnelShellMode::chat, true, PreviewPlacement::hidden},
    };
    for (const Case& c : cases)
        EXPECT_EQ(effectivePreviewPlacementOf(c.requested, c.mode, c.groupHoldsTab), c.effective)
            << toString(c.requested).toStdString() << " " << toString(c.mode).toStdString() << " " << c.groupHoldsTab;
}

// While the preview shows, the label keeps the host and port of the address and drops the scheme
// and path. For a failed run it is fixed text, so the message "boom" does not reach the tab.
TEST(WorkbenchLayoutValues, PreviewToolTabLabel)
{
    const std::pair<runner::PreviewRunState, QString> cases[] = {
        {runner::PreviewShowing{QUrl(QStringLiteral("http://127.0.0.1:5173/"))}, QStringLiteral("미리보기 · 127.0.0.1:5173")},
        {runner::PreviewWaiting{}, QStringLiteral("미리보기 · 주소 대기")},
        {runner::PreviewFailed{QStringLiteral("boom")}, QStringLiteral("미리보기 · 실행 실패")},
        {runner::PreviewEnded{0}, QStringLiteral("미리보기 · 러너 종료")},
        {runner::PreviewIdle{}, QStringLiteral("미리보기 · 주소 없음")},
    };
    for (const auto& [state, label] : cases)
        EXPECT_EQ(previewToolTabLabelOf(state), label);
}

// The panel needs both conditions at once, placement as a tab and the group being the host. Losing
// either one turns the body into the offer.
TEST(WorkbenchLayoutValues, PreviewToolBodyOnlyInItsHostGroupAsATab)
{
    EXPECT_EQ(previewToolBodyOf(PreviewPlacement::tab, true), PreviewToolBody::panel);
    EXPECT_EQ(previewToolBodyOf(PreviewPlacement::tab, false), PreviewToolBody::offer);
    EXPECT_EQ(previewToolBodyOf(PreviewPlacement::dock, true), PreviewToolBody::offer);
}

TEST(WorkbenchLayoutValues, Widths)
{
    // In code mode the width stops following the window somewhere between these two inputs: 350 is
    // 70% of 500, while 70% of 1000 would be 700 and the result is 380. Chat at 1000 gets half.
    EXPECT_DOUBLE_EQ(rightPanelWidthOf(VarnelShellMode::code, 1000), 380);
    EXPECT_DOUBLE_EQ(rightPanelWidthOf(VarnelShellMode::code, 500), 350);
    EXPECT_DOUBLE_EQ(rightPanelWidthOf(VarnelShellMode::chat, 1000), 500);
    // The notice width drops at the breakpoint. At 479 it is the window less 32, so 447, and from
    // 480 on it is a fixed 420. Moving the comparison by one pixel breaks one of these two lines.
    EXPECT_DOUBLE_EQ(gitWriteNoticeWidthOf(479), 447);
    EXPECT_DOUBLE_EQ(gitWriteNoticeWidthOf(480), 420);
    EXPECT_DOUBLE_EQ(gitWriteNoticeWidthOf(1200), 420);
    EXPECT_DOUBLE_EQ(workAreaMinimumWidthOf(true), 768);
    EXPECT_DOUBLE_EQ(workAreaMinimumWidthOf(false), 368);
}

// The inputs are consulted in order. Unsaved changes win over the last result, then a non-empty
// last result is shown as it stands, and an empty one falls back to the saved text if at least one
// document is open. With nothing open there is no text at all. The flag is true just for the saved
// text, so a failed save keeps its message with the flag false.
TEST(WorkbenchLayoutValues, SaveState)
{
    struct Case {
        bool unsaved;
        QString last;
        qsizetype open;
        WorkbenchSaveState expected;
    };
    const Case cases[] = {
        {true, QStringLiteral("저장됨"), 1, {QStringLiteral("변경됨"), false}},
        {false, QStringLiteral("저장됨"), 1, {QStringLiteral("저장됨"), true}},
        {false, QStringLiteral("저장 실패"), 1, {QStringLiteral("저장 실패"), false}},
        {false, QString(), 2, {QStringLiteral("저장됨"), true}},
        {false, QString(), 0, {std::nullopt, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saveStateOf(c.unsaved, c.last, c.open), c.expected) << c.last.toStdString() << " " << c.open;
}

TEST(WorkbenchLayoutValues, CurrentView)
{
    // The first argument overrides the mode, here even in chat. Without it chat ignores the third
    // argument, while in code mode that argument picks between preview and code.
    EXPECT_EQ(currentWorkspaceViewOf(true, VarnelShellMode::chat, false), VarnelWorkspaceView::preview);
    EXPECT_EQ(currentWorkspaceViewOf(false, VarnelShellMode::chat, true), VarnelWorkspaceView::chat);
    EXPECT_EQ(currentWorkspaceViewOf(false, VarnelShellMode::code, true), VarnelWorkspaceView::preview);
    EXPECT_EQ(currentWorkspaceViewOf(false, VarnelShellMode::code, false), VarnelWorkspaceView::code);
}

TEST(WorkbenchLayoutValues, EffectiveLayoutHidesNavigationInspectorAndForThePreviewTheTerminal)
{
    // The layout is const, so the effective layout is a separate result and the stored one is not
    // altered. Comparing sets makes the order of the hidden panes irrelevant.
    const ui::VarnelShellLayout layout;
    EXPECT_EQ(effectiveLayoutOf(layout, false).hidden(), (QSet<VarnelPaneId>{VarnelPaneId::navigation, VarnelPaneId::inspector}));
    EXPECT_EQ(effectiveLayoutOf(layout, true).hidden(),
              (QSet<VarnelPaneId>{VarnelPaneId::navigation, VarnelPaneId::inspector, VarnelPaneId::terminal}));
}

TEST(WorkbenchLayoutValues, Names)
{
    projects_app::ProjectEntry registered;
    // The registered path ends in a slash and the lookup below does not, so matching has to ignore
    // the trailing slash. An unregistered path falls back to its last folder name, again without
    // the slash, which gives "other" for "/work/other/".
    registered.path = QStringLiteral("/work/shop/");
    registered.name = QStringLiteral("가게 앱");
    EXPECT_EQ(workspaceDisplayNameOf({registered}, std::nullopt), QStringLiteral("새 작업"));
    EXPECT_EQ(workspaceDisplayNameOf({registered}, QStringLiteral("/work/shop")), QStringLiteral("가게 앱"));
    EXPECT_EQ(workspaceDisplayNameOf({registered}, QStringLiteral("/work/other/")), QStringLiteral("other"));
    EXPECT_EQ(statusBarWorkspaceLabelOf(std::nullopt), QStringLiteral("varnel"));
    // The status bar gets no project list, so the same folder that is titled by its registered
    // name above appears here as "shop".
    EXPECT_EQ(statusBarWorkspaceLabelOf(QStringLiteral("/work/shop")), QStringLiteral("shop"));
}

TEST(WorkbenchLayoutValues, StatusBarCellsInOrder)
{
    const QList<StatusBarCell> cells = statusBarCellsOf(core::LanguageServerStatus(core::LanguageServerRunning{}),
                                                        QStringLiteral("빌드 중…"), QStringLiteral("저장됨"));
    // The size is asserted first because indexing a QList past its end is not allowed; a wrong
    // count ends the test before the lines below.
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].key, languageServerCellKey);
    EXPECT_EQ(cells[0].text, QStringLiteral("Dart LS 실행 중"));
    EXPECT_EQ(cells[0].accessibleLabel, QStringLiteral("Dart 언어 서버 실행 중"));
    EXPECT_EQ(cells[1].key, noticeCellKey);
    EXPECT_TRUE(cells[1].fills);
    // Comparing the whole cell also pins the parts left empty or false, so the save state must not
    // fill the bar as the notice does.
    EXPECT_EQ(cells[2], (StatusBarCell{saveStateCellKey, QStringLiteral("저장됨"), {}, false}));
    // Absent inputs leave no cell behind, not an empty placeholder.
    EXPECT_TRUE(statusBarCellsOf(std::nullopt, std::nullopt, {}).isEmpty());
    // Here value(0) gives a default cell if the list is empty, so a missing cell shows up as a
    // failed comparison.
    EXPECT_EQ(statusBarCellsOf(core::LanguageServerStatus(core::LanguageServerAbsent{QStringLiteral("x")}), std::nullopt, {})
                  .value(0).text,
              QStringLiteral("Dart LS 없음"));
}

// Builds an entry with a 1-based line and the column fixed at 1, since the marks are checked by
// line alone. Entries are shared and const, as the list type needs.
language_app::ProblemEntryRef problem(const QString& path, qint64 line, ui::VarnelProblemSeverity severity, const QString& message)
{
    return std::make_shared<const ui::VarnelProblemEntry>(ui::VarnelProblemEntry{path, line, 1, severity, message, std::nullopt});
}

// Several problems on one line fold into one mark. An error beats a warning in either order. Among
// errors the first stays, e1 over e2, while among warnings the last replaces the earlier one, w2
// over w1. Info and hint leave no mark.
TEST(WorkbenchLayoutValues, GutterMarks)
{
    using S = ui::VarnelProblemSeverity;
    struct Case {
        const char* name;
        QList<language_app::ProblemEntryRef> entries;
        std::optional<VarnelGutterDiagnostic> mark;
    };
    const QString a = QStringLiteral("lib/a.dart");
    const Case cases[] = {
        {"warning then error", {problem(a, 3, S::warning, "w"), problem(a, 3, S::error, "e")},
         VarnelGutterDiagnostic{VarnelGutterSeverity::error, "e"}},
        {"error then warning", {problem(a, 3, S::error, "e"), problem(a, 3, S::warning, "w")},
         VarnelGutterDiagnostic{VarnelGutterSeverity::error, "e"}},
        {"two errors", {problem(a, 3, S::error, "e1"), problem(a, 3, S::error, "e2")},
         VarnelGutterDiagnostic{VarnelGutterSeverity::error, "e1"}},
        {"two warnings", {problem(a, 3, S::warning, "w1"), problem(a, 3, S::warning, "w2")},
         VarnelGutterDiagnostic{VarnelGutterSeverity::warning, "w2"}},
        {"info and hint", {problem(a, 3, S::info, "i"), problem(a, 3, S::hint, "h")}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto marks = gutterDiagnosticsOf(c.entries);
        if (!c.mark) {
            // Asking by value accepts both a path that is absent and a path with an empty set of
            // marks.
            EXPECT_TRUE(marks.value(a).isEmpty()) << c.name;
            continue;
        }
        // Both entries of a row sit on the same line, so exactly one mark may remain. A failure
        // here ends the test and skips the later rows.
        ASSERT_EQ(marks.value(a).size(), 1) << c.name;
        // Line 3 of the list is the editor's line 2.
        EXPECT_EQ(marks.value(a).value(2), *c.mark) << c.name;
    }
}

TEST(WorkbenchLayoutValues, DropZonesAndHistory)
{
    using editor_app::EditorDropZone;
    using editor_app::EditorSplitDirection;
    // The center has no direction, so a drop there asks for no split.
    EXPECT_EQ(splitDirectionOf(EditorDropZone::center), std::nullopt);
    EXPECT_EQ(splitDirectionOf(EditorDropZone::left), EditorSplitDirection::left);
    EXPECT_EQ(splitDirectionOf(EditorDropZone::right), EditorSplitDirection::right);
    EXPECT_EQ(splitDirectionOf(EditorDropZone::up), EditorSplitDirection::up);
    EXPECT_EQ(splitDirectionOf(EditorDropZone::down), EditorSplitDirection::down);

    // Both drags carry 1, which the second argument below is measured against: 2 is a different
    // group, 1 the same one.
    const editor_app::EditorTabDrag file{editor_app::EditorFileTabId{QStringLiteral("a.txt")}, 1, {}};
    const editor_app::EditorTabDrag tool{editor_app::previewToolTab(), 1, {}};
    // A file's history goes along if the group differs or the last argument is true; with the same
    // group and false it does not. The tool tab carries none even when both conditions hold.
    EXPECT_TRUE(dropCarriesHistory(file, 2, false));
    EXPECT_TRUE(dropCarriesHistory(file, 1, true));
    EXPECT_FALSE(dropCarriesHistory(file, 1, false));
    EXPECT_FALSE(dropCarriesHistory(tool, 2, true));
}

} // namespace
} // namespace varnel::app

namespace varnel::app {
namespace {

TEST(WorkbenchLayoutValues, DockedPreviewGoesBesideOnceTheEditorAreaKeepsTheWidthTheRightPanelNeeds)
{
    struct Case {
        double width;
        bool rightPanel;
        bool sideBySide;
    };
    // The editor area keeps 320 + 48, or 720 + 48 beside the right panel; the preview 320 and 8 between.
    const Case cases[] = {
        {368 + 328, false, true},
        {368 + 327, false, false},
        {768 + 328, true, true},
        {768 + 327, true, false},
    };
    // Each pair sits on either side of its threshold: 696 fits and 695 does not, and with the
    // right panel 1096 fits and 1095 does not. The bound itself counts as enough.
    for (const Case& c : cases) {
        // The minimum comes from the workbench's own function instead of a literal, so a change to
        // that width moves the threshold and shows up here.
        const run_app::PreviewWorkspaceLayout layout =
            run_app::PreviewWorkspaceLayout::of(PreviewPlacement::dock, c.width, workAreaMinimumWidthOf(c.rightPanel), false);
        EXPECT_EQ(layout.sideBySide, c.sideBySide) << c.width << " right panel " << c.rightPanel;
        // The preview stays in the split at the narrow widths too; too little room changes how the
        // two are arranged, not whether the preview is docked.
        EXPECT_TRUE(layout.previewInSplit);
    }
}

} // namespace
} // namespace varnel::app
