// The problems panel in a scene: rows keyed by visible index that renumber when a severity is
// hidden, the empty states and their reset button, and a screenshot under the status line.

#include "language_app/panel/varnel_problems_panel_controller.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::language_app {
namespace {

using ui::VarnelProblemEntry;
using ui::VarnelProblemSeverity;

// Only errors carry a code in the last field, so a panel with mixed severities draws rows both
// with and without one.
ProblemEntryRef panelViewEntry(VarnelProblemSeverity severity, const char* path, const char* message)
{
    return std::make_shared<const VarnelProblemEntry>(VarnelProblemEntry{QString::fromUtf8(path), 4, 2, severity, QString::fromUtf8(message),
                                                                         severity == VarnelProblemSeverity::error
                                                                             ? std::optional<QString>(QStringLiteral("undefined_identifier"))
                                                                             : std::nullopt});
}

// The scene's panel under `snippet`, over a controller the test owns.
class ProblemsPanelScene {
public:
    // The controller is kept as a plain pointer and not owned. Tests declare it before the scene,
    // so that it is destroyed after the scene that still refers to it.
    ProblemsPanelScene(VarnelProblemsPanelController* controller, const QString& snippet, QSize size = {640, 420})
        : controller_(controller),
          scene(snippet, {QStringLiteral("varnel.ui"), QStringLiteral("varnel.language_app")}, size, QStringLiteral("VarnelTheme.dark"))
    {
    }

    // Must succeed before any lookup. It returns false if the scene did not load, and callers then
    // print the scene's errors. Otherwise it hands over the controller, which makes the host
    // create the panel, and grabs a frame so that the rows are there when a test looks for them.
    bool start()
    {
        if (!scene.ok())
            return false;
        // The host's property is a plain QtObject, so the pointer is wrapped as a `QObject*`
        // rather than as its own class. Setting it turns the Loader's `active` binding true.
        scene.item("panelHost")->setProperty("controller", QVariant::fromValue<QObject*>(controller_));
        scene.grab();
        return true;
    }

    // The shown item of `key`, searched through the visual tree (list and repeater rows are no
    // object children): items that left the panel may not be deleted yet.
    QQuickItem* liveItem(const QString& key) { return shownItemIn(scene.item("panelHost"), key); }

    // Searches depth first, testing an item before its children, and returns the first match or
    // null. Tests use the null to assert that something is not shown.
    static QQuickItem* shownItemIn(QQuickItem* item, const QString& key)
    {
        // Skips the whole subtree, as the children of an invisible item are invisible too. This is
        // the item's visibility flag, so an item that is merely scrolled out of view or fully
        // transparent would still be found.
        if (!item->isVisible())
            return nullptr;
        if (item->objectName() == key)
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = shownItemIn(child, key))
                return found;
        }
        return nullptr;
    }

    VarnelProblemsPanelController* controller_;
    vexa_kit::KitScene scene;
};

// A panel over the controller the scene is given, with `extra` lines inside it.
QString problemsPanelHost(const QString& extra = {})
{
    // The Loader stays inactive while `controller` is null, so the panel is never created without
    // one. `extra` replaces `%1` inside the panel's braces and must be valid QML for its body.
    return QStringLiteral(R"(
        Loader {
            id: host
            objectName: "panelHost"
            property QtObject controller: null
            anchors.fill: parent
            active: host.controller !== null
            sourceComponent: VarnelProblemsPanel {
                controller: host.controller
                %1
            }
        })")
        .arg(extra);
}

TEST(VarnelProblemsPanelView, KeysRowsByVisibleIndexAndRenumbersWhenASeverityIsHidden)
{
    const ProblemEntryRef error = panelViewEntry(VarnelProblemSeverity::error, "lib/a.dart", "Undefined name");
    const ProblemEntryRef warning = panelViewEntry(VarnelProblemSeverity::warning, "lib/b.dart", "Unused import");
    const ProblemEntryRef hint = panelViewEntry(VarnelProblemSeverity::hint, "lib/c.dart", "Prefer const");
    // The full state stays unchanged and serves as the base of both filtered states below, so the
    // second filter does not build on the first.
    const ProblemsState all(QList<ProblemEntryRef>{error, warning, hint}, core::LanguageServerRunning{}, {}, ProblemsState::allSeverities(),
                            ProblemQuickFixState::idle());
    QList<ProblemEntryRef> opened;
    VarnelProblemsPanelController controller(all, [](const ProblemsEvent&) {}, [&](const ProblemEntryRef& entry) { opened.append(entry); });
    ProblemsPanelScene panel(&controller, problemsPanelHost());
    ASSERT_TRUE(panel.start()) << panel.scene.errors();

    ASSERT_TRUE(panel.scene.item("varnel.problems.toolbar"));
    ASSERT_TRUE(panel.scene.item("varnel.problems.list"));
    for (int index = 0; index < 3; ++index) {
        EXPECT_TRUE(panel.liveItem(QStringLiteral("varnel.problems.row.%1").arg(index))) << index;
        EXPECT_TRUE(panel.liveItem(QStringLiteral("varnel.problems.row_open.%1").arg(index))) << index;
        EXPECT_TRUE(panel.liveItem(QStringLiteral("varnel.problems.row_quick_fix.%1").arg(index))) << index;
    }

    // Hides the warning: the hint moves from row 2 to row 1 and the key of row 2 must disappear.
    controller.setState(all.withSeverities({VarnelProblemSeverity::error, VarnelProblemSeverity::hint}));
    // The lookups need a frame after each change of state, as the view has to rebuild its rows
    // first.
    panel.scene.grab();
    QQuickItem* second = panel.liveItem(QStringLiteral("varnel.problems.row.1"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->property("entry").value<VarnelProblemEntry>(), *hint);
    // A tap on the row away from its buttons opens the problem it now shows.
    const QPointF at = second->mapToScene(QPointF(second->width() - 2, second->height() / 2));
    // A tap takes a press and a release at the same point. The release names the left button as
    // the one that changed, but reports none as still held down.
    QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel.scene.window(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel.scene.window(), &up);
    ASSERT_EQ(opened.size(), 1);
    // Checks that the tap reaches the entry now in the row. A row that kept its old index into the
    // full list would open the warning.
    EXPECT_EQ(opened.first(), hint);
    EXPECT_FALSE(panel.liveItem(QStringLiteral("varnel.problems.row.2")));
    // Entries still exist, so the toolbar keeps its reset button while a filter is on.
    EXPECT_TRUE(panel.liveItem(QStringLiteral("varnel.problems.reset_filters")));

    controller.setState(all.withSeverities({}));
    panel.scene.grab();
    EXPECT_TRUE(panel.liveItem(QStringLiteral("varnel.problems.no_severities")));
    // The empty state has a reset button of its own, with a different key from the toolbar's, so
    // that the user can get the rows back from there.
    QQuickItem* reset = panel.liveItem(QStringLiteral("varnel.problems.empty_reset"));
    ASSERT_TRUE(reset);
    EXPECT_TRUE(reset->property("isEnabled").toBool());
    // No entry is selected in this state, so there is nothing to offer fixes for.
    EXPECT_FALSE(panel.liveItem(QStringLiteral("varnel.problems.quick_fix_area")));
}

TEST(VarnelProblemsPanelView, WithoutEntriesShowsTheEmptyStateAndOnlyThreeBadges)
{
    // Has neither entries nor callbacks, so the test covers both the empty toolbar and badges that
    // cannot be pressed.
    VarnelProblemsPanelController controller(ProblemsState::initial());
    ProblemsPanelScene panel(&controller, problemsPanelHost());
    ASSERT_TRUE(panel.start()) << panel.scene.errors();
    EXPECT_TRUE(panel.liveItem(QStringLiteral("varnel.problems.empty_state")));
    EXPECT_FALSE(panel.liveItem(QStringLiteral("varnel.problems.total_count")));
    EXPECT_FALSE(panel.liveItem(QStringLiteral("varnel.problems.reset_filters")));
    // The hint badge appears only once there are hints, unlike the three checked below, which are
    // there even at zero.
    EXPECT_FALSE(panel.liveItem(QStringLiteral("varnel.problems.severity.hint")));
    for (const char* name : {"error", "warning", "info"}) {
        QQuickItem* badge = panel.liveItem(QStringLiteral("varnel.problems.severity.") + QLatin1String(name));
        ASSERT_TRUE(badge) << name;
        EXPECT_FALSE(badge->property("pressable").toBool()) << "no dispatch";
    }
}

TEST(VarnelProblemsPanelView, ScreenshotUnderTheStatusLineWithTwoFixes)
{
    const ProblemEntryRef error = panelViewEntry(VarnelProblemSeverity::error, "lib/main.dart", "Undefined name 'foo'.");
    // The path contains markup so that the screenshot shows how a row draws such text. No
    // assertion covers it.
    const ProblemEntryRef warning = panelViewEntry(VarnelProblemSeverity::warning, "lib/widgets/<b>card</b>.dart", "Unused import.");
    const lsp::LspTextEdit edit{QStringLiteral("bar"), {}};
    // Both fixes have an edit, but the second also carries a reason against it, so the picture has
    // an enabled and a disabled button.
    const auto quickFix = std::make_shared<const ProblemQuickFixState>(ProblemQuickFixState{
        ProblemQuickFixStatus::ready,
        {std::make_shared<const lsp::LspQuickFix>(lsp::LspQuickFix{QStringLiteral("Change to 'bar'"), {edit}}),
         std::make_shared<const lsp::LspQuickFix>(lsp::LspQuickFix{QStringLiteral("Create function 'foo'"), {edit}, QStringLiteral("Not in a class")})},
        std::nullopt});
    // The callbacks do nothing but have to be there: without a dispatch the first fix would be
    // disabled as well.
    VarnelProblemsPanelController controller(
        ProblemsState(QList<ProblemEntryRef>{error, warning}, core::LanguageServerRunning{}, error, ProblemsState::allSeverities(), quickFix),
        [](const ProblemsEvent&) {}, [](const ProblemEntryRef&) {});
    // The status line goes into the panel's body through the host's placeholder. The scene is
    // wider than the default 640.
    ProblemsPanelScene panel(&controller, problemsPanelHost(QStringLiteral(R"(
                statusLine: Component {
                    VarnelServerStatusLine {
                        kind: VarnelServerStatusLineStyle.Running
                        onRestart: {}
                    }
                })")),
                             {720, 420});
    ASSERT_TRUE(panel.start()) << panel.scene.errors();
    EXPECT_TRUE(panel.liveItem(QStringLiteral("varnel.problems.toolbar")));
    EXPECT_TRUE(panel.liveItem(QStringLiteral("varnel.problems.list")));
    EXPECT_TRUE(panel.liveItem(QStringLiteral("varnel.problems.server_status")));
    // The key of the status text ends in the status, so finding it also shows that the area is in
    // the ready state.
    EXPECT_TRUE(panel.liveItem(QStringLiteral("varnel.problems.quick_fix.ready")));
    QQuickItem* first = panel.liveItem(QStringLiteral("varnel.problems.row.0"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->property("selected").toBool());
    EXPECT_FALSE(panel.liveItem(QStringLiteral("varnel.problems.row.1"))->property("selected").toBool());
    EXPECT_TRUE(panel.liveItem(QStringLiteral("varnel.problems.quick_fix_action.0"))->property("isEnabled").toBool());
    EXPECT_FALSE(panel.liveItem(QStringLiteral("varnel.problems.quick_fix_action.1"))->property("isEnabled").toBool());
    // Comes last, so a panel that fails to load or lacks its first row ends the test before a
    // picture is saved.
    panel.scene.saveScreenshots(QStringLiteral("language-app-problems-panel"));
}

} // namespace
} // namespace varnel::language_app
