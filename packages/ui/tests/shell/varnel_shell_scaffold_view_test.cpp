// The scaffold in a scene under the application's theme, with stand-in panes: the split area follows
// the shown panes, is rebuilt on a show or hide and kept across a resize, and reports each divider
// drag as its split's panes and fractions.

#include "ui/shell/varnel_shell_layout.h"
#include "vexa_kit/resizable/resizable_box.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using P = VarnelPaneId;

// The owner: it keeps the layout, answers a resize with `withResize` and records every report.
const char* const kScaffoldScene = R"(
    Item {
        id: owner
        objectName: "owner"
        anchors.fill: parent
        property var layout: VarnelShell.layout().withHidden(VarnelShell.Navigation).withHidden(VarnelShell.Inspector)
        property var reports: []

        VarnelShellScaffold {
            objectName: "varnel.shell.workbench"
            anchors.fill: parent
            layout: owner.layout
            onResize: (panes, fractions) => {
                owner.reports = owner.reports.concat([{ panes: panes, fractions: fractions }])
                owner.layout = owner.layout.withResize(panes, fractions)
            }
            paneBuilder: Rectangle {
                required property int paneId
                objectName: "standIn." + VarnelShell.paneName(paneId)
                color: "#2a2f36"
                border.color: "#4a505a"
                Text {
                    anchors.centerIn: parent
                    text: VarnelShell.paneName(parent.paneId)
                    color: "#e0e0e0"
                }
            }
            sidebar: Rectangle {
                objectName: "standIn.sidebar"
                width: 220
                color: "#1b1f24"
            }
            statusBar: VarnelStatusBar {
                workspaceLabel: "varnel"
                counts: VarnelShell.taskCounts(0, 0, 0)
            }
        }
    })";

// Drives the scaffold through the QML owner. Tests replace its `layout` from outside or drag a
// divider, which makes the scaffold report and the owner store the answer. They then read the
// layout, the list of reports and the items on screen. Each test starts with the workbench, the
// editor stack and the terminal shown.
class VarnelShellScaffoldView : public ::testing::Test {
protected:
    // The size sets the numbers used below: the side bar takes 220 of the 1000 across, leaving 780
    // for the columns, and the status bar takes 28 of the 600 down, leaving 572 for the rows.
    vexa_kit::KitScene scene{QString::fromUtf8(kScaffoldScene), {QStringLiteral("varnel.ui")}, {1000, 600},
                             QStringLiteral("VarnelTheme.dark")};

    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }

    QQuickItem* owner() { return scene.item(QStringLiteral("owner")); }
    // Returns the owner's value at the moment of the call. A drag makes the owner store another
    // layout, so a copy taken earlier does not show it.
    VarnelShellLayout layout() { return owner()->property("layout").value<VarnelShellLayout>(); }
    // Replaces the whole value as an owner would, then grabs so that the scaffold has caught up
    // before a test looks at it.
    void setLayout(const VarnelShellLayout& next)
    {
        owner()->setProperty("layout", QVariant::fromValue(next));
        scene.grab();
    }
    int reportCount() { return int(owner()->property("reports").toList().size()); }

    // Presses at the divider's centre, moves in two steps to half and then all of `by`, and
    // releases there. The two moves are why the tests expect two reports from one drag.
    void drag(QQuickItem* divider, QPointF by)
    {
        const QPointF from = divider->mapToScene(QPointF(divider->width() / 2, divider->height() / 2));
        const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            // Qt's convention is that a move names no button of its own, while `buttons` still
            // holds the left one. The release names the left button and leaves none held.
            QMouseEvent event(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                              Qt::NoModifier);
            // sendEvent delivers at once, so the owner has handled each report before the next
            // event is sent.
            QCoreApplication::sendEvent(&scene.window(), &event);
        };
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, from + by / 2, Qt::LeftButton);
        mouse(QEvent::MouseMove, from + by, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
        scene.grab();
    }

    QList<QQuickItem*> dividersIn(QQuickItem* split)
    {
        QList<QQuickItem*> found;
        // Only direct children are searched. The rows' split lies inside the columns' split, and a
        // deep search would count its divider too.
        for (QQuickItem* item : split->childItems())
            if (item->objectName() == QStringLiteral("varnel.vexa_kit.resizable.divider"))
                found.append(item);
        return found;
    }
};

TEST_F(VarnelShellScaffoldView, LaysOutTheShownPanesBesideTheSidebarAndAboveTheStatusBar)
{
    QQuickItem* editor = scene.item(QStringLiteral("standIn.editorStack"));
    QQuickItem* terminal = scene.item(QStringLiteral("standIn.terminal"));
    ASSERT_TRUE(editor && terminal);
    EXPECT_FALSE(scene.item(QStringLiteral("standIn.navigation")));
    EXPECT_FALSE(scene.item(QStringLiteral("standIn.inspector")));
    const QRectF editorBox = editor->mapRectToScene(editor->boundingRect());
    const QRectF terminalBox = terminal->mapRectToScene(terminal->boundingRect());
    EXPECT_DOUBLE_EQ(editorBox.left(), 220) << "right of the side bar";
    EXPECT_DOUBLE_EQ(editorBox.width(), 780);
    // The share is measured from the two panes alone, against the editor stack's seed of 0.7. The
    // tolerance leaves room for rounding and for a divider between them.
    EXPECT_NEAR(editorBox.height() / (editorBox.height() + terminalBox.height()), 0.7, 0.01);
    EXPECT_DOUBLE_EQ(terminalBox.bottom(), 600 - 28) << "the status bar at its own height below";
    EXPECT_EQ(scene.item(QStringLiteral("varnel.status.counts"))->property("text").toString(),
              QStringLiteral("실행 중 0 · 승인 대기 0 · 오류 0"));
    // Any warning raised since the scene was loaded, such as one from a failing binding, would
    // show up here.
    EXPECT_EQ(scene.takeWarnings(), QStringList());
    scene.saveScreenshots(QStringLiteral("varnel_shell_scaffold"));
}

// Hiding the terminal leaves one row in one column. The rows' split is then left out entirely,
// while the columns' split stays but has no divider.
TEST_F(VarnelShellScaffoldView, TheEditorStackAloneHasNoSplitAndReportsNothing)
{
    setLayout(layout().withHidden(P::terminal));
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.ui.shell.rows")));
    EXPECT_FALSE(scene.item(QStringLiteral("standIn.terminal")));
    QQuickItem* editor = scene.item(QStringLiteral("standIn.editorStack"));
    ASSERT_TRUE(editor);
    EXPECT_DOUBLE_EQ(editor->height(), 600 - 28) << "the column is the editor stack itself";
    QQuickItem* columns = scene.item(QStringLiteral("varnel.ui.shell.columns"));
    ASSERT_TRUE(columns);
    EXPECT_TRUE(dividersIn(columns).isEmpty()) << "the workbench column alone";
    // A drag across where the rows' divider stood moves nothing.
    drag(editor, QPointF(0, -60));
    EXPECT_EQ(reportCount(), 0);
}

TEST_F(VarnelShellScaffoldView, ShowingOrHidingRebuildsTheSplitAreaAndADragKeepsIt)
{
    // QPointers turn null when their items are destroyed, so the checks below can tell a split
    // area that was kept from one that was built again.
    QPointer<QQuickItem> columns = scene.item(QStringLiteral("varnel.ui.shell.columns"));
    QPointer<QQuickItem> rows = scene.item(QStringLiteral("varnel.ui.shell.rows"));
    ASSERT_TRUE(columns && rows);
    const QList<QQuickItem*> dividers = dividersIn(rows);
    ASSERT_EQ(dividers.size(), 1);

    // 57.2 is a tenth of the 572 that the rows share. Moving the divider down by it takes the
    // terminal from 0.3 to 0.2.
    drag(dividers.first(), QPointF(0, 57.2));
    ASSERT_EQ(reportCount(), 2) << "one report a move";
    // The last report belongs to the full distance. The one before it was made halfway.
    const QVariantMap report = owner()->property("reports").toList().last().toMap();
    EXPECT_EQ(report.value(QStringLiteral("panes")).value<QList<int>>(), (QList<int>{int(P::editorStack), int(P::terminal)}));
    const QList<double> fractions = report.value(QStringLiteral("fractions")).value<QList<double>>();
    ASSERT_EQ(fractions.size(), 2);
    EXPECT_NEAR(fractions.at(0) + fractions.at(1), 1, 1e-9);
    EXPECT_NEAR(fractions.at(1), 0.2, 1e-6);
    EXPECT_NEAR(layout().seedFor(P::terminal), fractions.at(1), 1e-12) << "the owner stored it";
    // Pending deletions are carried out first. An item that was discarded but not yet deleted
    // would otherwise still look kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(columns.data(), scene.item(QStringLiteral("varnel.ui.shell.columns"))) << "a resize keeps the split area";
    EXPECT_EQ(rows.data(), scene.item(QStringLiteral("varnel.ui.shell.rows")));

    setLayout(layout().withHidden(P::terminal));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(columns) << "hiding discards the split area";
    EXPECT_FALSE(rows);
    // The pointer now follows the rebuilt columns, so that the next change can be seen to discard
    // them in turn.
    columns = scene.item(QStringLiteral("varnel.ui.shell.columns"));
    ASSERT_TRUE(columns);

    // Shown again, the rows start from the fractions the owner stored.
    setLayout(layout().withShown());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(columns) << "showing discards it again";
    auto* box = scene.item(QStringLiteral("varnel.ui.shell.rows"))
                    ->findChild<vexa_kit::ResizableBox*>(QStringLiteral("varnel.vexa_kit.resizable.box"));
    ASSERT_TRUE(box);
    // Index 1 is the terminal's row. It starts at the dragged 0.2 and not at the table's 0.3, so
    // the fraction outlived both the hiding and the rebuild.
    EXPECT_NEAR(box->sizes().value(1), 0.2, 1e-6);
    EXPECT_EQ(reportCount(), 2) << "a rebuild reports nothing";
    EXPECT_EQ(scene.takeWarnings(), QStringList());
}

// Shows all panes, so the outer split has three columns and the rows keep their own split inside
// the workbench.
TEST_F(VarnelShellScaffoldView, TheOuterSplitReportsItsColumnsInOrder)
{
    setLayout(VarnelShellLayout());
    for (const char* pane : {"standIn.navigation", "standIn.editorStack", "standIn.terminal", "standIn.inspector"})
        EXPECT_TRUE(scene.item(QLatin1String(pane))) << pane;
    // The workbench is the column that holds the rows, so the scaffold fills it itself.
    EXPECT_FALSE(scene.item(QStringLiteral("standIn.workbench"))) << "the builder is never asked for the workbench";
    QQuickItem* columns = scene.item(QStringLiteral("varnel.ui.shell.columns"));
    const QList<QQuickItem*> dividers = dividersIn(columns);
    // Three columns have two dividers between them. The rows' divider is not among them.
    ASSERT_EQ(dividers.size(), 2);
    // 780 across: 0.2, 0.55 and 0.25 of it, then the first divider 39 px (0.05) to the right.
    EXPECT_NEAR(scene.item(QStringLiteral("standIn.navigation"))->width(), 156, 0.5);
    drag(dividers.first(), QPointF(39, 0));
    ASSERT_EQ(reportCount(), 2) << "one report a move";
    const QVariantMap report = owner()->property("reports").toList().last().toMap();
    // The report lists the outer columns only. The workbench stands for everything inside it, and
    // the editor stack and the terminal are left out.
    EXPECT_EQ(report.value(QStringLiteral("panes")).value<QList<int>>(),
              (QList<int>{int(P::navigation), int(P::workbench), int(P::inspector)}));
    const QList<double> fractions = report.value(QStringLiteral("fractions")).value<QList<double>>();
    ASSERT_EQ(fractions.size(), 3);
    // 39 / 780 is 0.05, which takes navigation from 0.2 to 0.25. The sum stays 1, so the other
    // columns give up what navigation gains.
    EXPECT_NEAR(fractions.at(0), 0.25, 1e-6);
    EXPECT_NEAR(fractions.at(0) + fractions.at(1) + fractions.at(2), 1, 1e-9);
}

} // namespace
} // namespace varnel::ui
