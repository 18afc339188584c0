/*
 * Checks where the preview workspace pane puts its preview, first as plain numbers from
 * PreviewWorkspaceLayout::of and then in a QML scene with a real web view. The fixture's host item
 * passes its properties on to the pane, so a test changes one with set, which also settles the
 * scene, and then looks at the page's parent item and sizes. The page is moved between holders,
 * not made again, and expectSamePage checks that after the moves. Its pointer is taken once in
 * SetUp and used throughout.
 */
#include "run_app/preview/preview_workspace_layout.h"

#include "base/testing/run_task.h"
#include "page_server.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <unistd.h>

namespace varnel::run_app {
namespace {

using varnel::testing::pumpUntil;

TEST(PreviewWorkspaceLayout, SplitsSideBySideOnceTheReservedWidthAndThePreviewFitAndSharesByWidth)
{
    struct Case {
        PreviewPlacement placement;
        double width;
        bool sideBySide;
        double previewShare;
        double editorShare;
        bool previewInSplit;
        bool previewOffstage;
        bool note;
    };
    // With 368 reserved, 696 is the narrowest width that goes side by side and 695 already stacks.
    // Beside the editors the preview gets 320, a share of 0.32 at 1000, but no less than 0.2: at
    // 2400 it gets 480, where 320 would be only 0.13. Hidden and tab give the editors the whole
    // split though previewShare is still worked out, and the note belongs to a docked, stacked
    // preview alone.
    const Case cases[] = {
        {PreviewPlacement::dock, 696, true, 320.0 / 696, 1 - 320.0 / 696, true, false, false},
        {PreviewPlacement::dock, 695, false, 0.35, 0.65, true, false, true},
        {PreviewPlacement::dock, 1000, true, 0.32, 0.68, true, false, false},
        {PreviewPlacement::dock, 2400, true, 0.2, 0.8, true, false, false},
        {PreviewPlacement::hidden, 1000, true, 0.32, 1.0, false, true, false},
        {PreviewPlacement::hidden, 600, false, 0.35, 1.0, false, true, false},
        {PreviewPlacement::tab, 1000, true, 0.32, 1.0, false, false, false},
    };
    for (const Case& c : cases) {
        const PreviewWorkspaceLayout layout = PreviewWorkspaceLayout::of(c.placement, c.width, 368, false);
        SCOPED_TRACE(layout.toString().toStdString());
        EXPECT_FALSE(layout.previewOnly);
        EXPECT_EQ(layout.sideBySide, c.sideBySide);
        EXPECT_NEAR(layout.previewShare, c.previewShare, 1e-12);
        EXPECT_NEAR(layout.editorShare, c.editorShare, 1e-12);
        EXPECT_EQ(layout.previewInSplit, c.previewInSplit);
        EXPECT_EQ(layout.previewOffstage, c.previewOffstage);
        EXPECT_EQ(layout.stackedNote, c.note);
    }
    // previewOnly wins over the placement and takes the preview out of the split.
    const PreviewWorkspaceLayout alone = PreviewWorkspaceLayout::of(PreviewPlacement::tab, 1000, 368, true);
    EXPECT_TRUE(alone.previewOnly);
    EXPECT_FALSE(alone.previewInSplit);
}

// The pane with a stand-in editor area and the real web view over a local page, and a tool tab
// outside the pane that the preview can be moved into, as the workbench does.
class PreviewWorkspacePaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Chromium's sandbox refuses to run as root, which test machines often are.
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        server.setPage(QStringLiteral("/"), "<html><body>앱</body></html>");
        scene = std::make_unique<vexa_kit::KitScene>(QStringLiteral(R"(
            Item {
                id: host
                objectName: "host"
                width: 1000
                height: 600
                property int placement: 1
                property bool only: false
                property string url: ""
                PreviewWorkspacePane {
                    anchors.fill: parent
                    placement: host.placement
                    previewOnly: host.only
                    reservedWidth: 368
                    workbench: Rectangle { objectName: "editors"; color: "transparent" }
                    preview: VarnelPreviewWebView { url: host.url }
                }
                Item { objectName: "toolTab"; width: 400; height: 300 }
            })"),
                                                     QStringList{QStringLiteral("varnel.run_app")}, QSize(1000, 600));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        host = scene->item(QStringLiteral("host"));
        // The address is set only once the scene stands, so the page starts with an empty one and
        // its first counted load is this page. Grabbing in every round of the wait keeps the scene
        // rendering while the page loads.
        host->setProperty("url", server.url(QStringLiteral("/")).toString());
        page = scene->item(QStringLiteral("run.preview.web_view"));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(pumpUntil([&] {
            scene->grab();
            return page->property("loadCount").toInt() >= 1;
        }));
    }
    void set(const char* name, const QVariant& value)
    {
        host->setProperty(name, value);
        settle();
    }
    void settle()
    {
        QCoreApplication::processEvents();
        // processEvents does not deliver deferred deletions posted outside a running event loop,
        // so they are sent explicitly. Items the pane has discarded are then gone before the grab
        // brings the layout up to date.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene->grab();
    }
    QQuickItem* item(const char* key) const { return scene->item(QString::fromLatin1(key)); }
    // The page is the one made at the start and was loaded only then.
    void expectSamePage(const char* when)
    {
        // The pointer shows that the item was not replaced, the load count that it did not load
        // again, and the server's count that no second request went out.
        EXPECT_EQ(item("run.preview.web_view"), page) << when;
        EXPECT_EQ(page->property("loadCount").toInt(), 1) << when;
        EXPECT_EQ(server.requestsFor(QStringLiteral("/")), 1) << when;
    }

    testing::PageServer server;
    std::unique_ptr<vexa_kit::KitScene> scene;
    QQuickItem* host = nullptr;
    QQuickItem* page = nullptr;
};

TEST_F(PreviewWorkspacePaneTest, DocksBesideAndBelowAndKeepsThePageThroughEveryMove)
{
    QQuickItem* editors = item("editors");
    EXPECT_EQ(page->parentItem()->objectName(), QStringLiteral("varnel.preview.workspace.preview"));
    // The share is taken over the two widths alone, and the tolerance of 0.01 leaves room for
    // anything else that lies between them.
    EXPECT_NEAR(page->width() / (page->width() + editors->width()), 0.32, 0.01) << "side by side at 1,000";
    EXPECT_FALSE(item("varnel.preview.workspace.note")->isVisible());
    scene->saveScreenshots(QStringLiteral("preview-workspace-beside"));

    set("width", 695);
    QQuickItem* note = item("varnel.preview.workspace.note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("좁은 창에서는 프리뷰를 아래에 나눠 표시합니다"));
    QQuickItem* previewSlot = item("varnel.preview.workspace.preview");
    EXPECT_GT(previewSlot->mapToScene({0, 0}).y(), editors->mapToScene({0, 0}).y()) << "below the editor area";
    // The share of the height is carried by the slot's parent: 0.35 of 600 is 210. The slot itself
    // is compared with the page by width only.
    EXPECT_NEAR(previewSlot->parentItem()->height() / 600, 0.35, 0.01);
    EXPECT_EQ(page->width(), previewSlot->width());
    expectSamePage("after the change of orientation");
    scene->saveScreenshots(QStringLiteral("preview-workspace-below"));

    set("width", 696);
    EXPECT_FALSE(item("varnel.preview.workspace.note")->isVisible());
    expectSamePage("back beside");
}

TEST_F(PreviewWorkspacePaneTest, HiddenKeepsThePageRunningAndATabTakesItOutOfThePane)
{
    set("placement", int(PreviewPlacement::hidden));
    EXPECT_FALSE(page->isVisible());
    // Hiding moves the page to a holder of its own, so it is out of sight but still exists and
    // keeps its state.
    EXPECT_EQ(page->parentItem(), item("varnel.preview.workspace.hidden"));
    EXPECT_EQ(item("editors")->width(), 1000) << "the editor area takes the whole split";
    set("placement", int(PreviewPlacement::dock));
    EXPECT_TRUE(page->isVisible());
    expectSamePage("back from hidden");

    set("placement", int(PreviewPlacement::tab));
    // The pane gives up the page without deleting it, so the item has no visual parent until
    // someone adopts it.
    EXPECT_EQ(page->parentItem(), nullptr) << "not part of the pane";
    EXPECT_EQ(item("editors")->width(), 1000) << "one pane of share 1.0";
    // The workbench shows it in its tool tab; the pane leaves it there.
    page->setParentItem(item("toolTab"));
    set("width", 900);
    // The resize makes the pane lay itself out again while another item holds the page; it must
    // not pull the page back until the placement says dock.
    EXPECT_EQ(page->parentItem(), item("toolTab"));
    set("placement", int(PreviewPlacement::dock));
    EXPECT_EQ(page->parentItem()->objectName(), QStringLiteral("varnel.preview.workspace.preview"));
    expectSamePage("back from the tool tab");
    // The other order: the tool tab takes it first, then the placement follows.
    page->setParentItem(item("toolTab"));
    set("placement", int(PreviewPlacement::tab));
    // Here the page already has its new parent when the placement changes, so the pane must not
    // clear a parent that it did not set. An anchor left pointing into the pane would make Qt
    // Quick warn, since anchors work only between siblings or to a parent.
    EXPECT_EQ(page->parentItem(), item("toolTab"));
    EXPECT_TRUE(scene->takeWarnings().filter(QStringLiteral("anchor")).isEmpty());
    set("placement", int(PreviewPlacement::dock));

    set("only", true);
    EXPECT_EQ(page->parentItem(), item("varnel.preview.workspace.alone"));
    // The host is still 900 wide from the earlier step, and the page fills all of it.
    EXPECT_EQ(page->width(), host->width());
    EXPECT_FALSE(item("editors")->isVisible());
    EXPECT_FALSE(item("editors")->isEnabled()) << "out of focus";
    set("only", false);
    EXPECT_TRUE(item("editors")->isVisible());
    expectSamePage("back from the preview alone");
}

} // namespace
} // namespace varnel::run_app
