// The knowledge page offscreen over real project folders: the map with the folder's name in the
// middle, a section's press into the documents tab, a question asked into the search path with its
// evidence, the page without a project and the empty-knowledge notice, with screenshots of the map,
// the documents tab and the search path.

#include "renewal_app/knowledge/page/knowledge_page.h"
#include "renewal_app/knowledge/page/knowledge_page_model.h"
#include "renewal_app/tests/knowledge/page/knowledge_page_fixtures.h"
#include "renewal_app/tests/knowledge/views/knowledge_view_fixtures.h"

#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QTest>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using Tab = KnowledgePageController::Tab;

// Hosts a real page in an offscreen scene whose time moves when a test steps it. Just the opener
// is supplied to the page, set to read folders for real, so here it serves to count loads; the
// rest of the environment keeps its defaults.
class KnowledgePageViewTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The icons go to this scene's own engine, and they have to be there before open() builds
        // views that look them up.
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
    }
    void TearDown() override
    {
        // The page goes while the scene is still alive. Deleting null does nothing, which covers
        // tests that made no page or gave theirs away.
        delete page;
        // A test body does not return to the event loop that normally carries out deferred
        // deletions, so they are forced here. Warnings raised while views are torn down then still
        // reach the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(scene.takeWarnings(), QStringList{}) << "the page's views raise no QML warnings";
    }

    // The page made under the scene's host item, as the window's knowledge slot holds it.
    KnowledgePageController* open(KnowledgePageInputs inputs)
    {
        held.passThrough = true;
        page = new KnowledgePage(std::move(inputs), scene.item(QStringLiteral("page")), {.open = held.opener()});
        // The page does not fill its host by itself here, so it is given the host's size, which
        // the anchors tie to the 1280 by 800 scene.
        page->setSize(scene.item(QStringLiteral("page"))->size());
        EXPECT_NE(page->view(), nullptr) << scene.takeWarnings().join(u'\n').toStdString();
        EXPECT_NE(page->controller(), nullptr);
        // Fatal assertions cannot be used in a function that returns a value, so a missing
        // controller is handed back as null and each caller stops on its own ASSERT_TRUE.
        if (!page->controller())
            return nullptr;
        EXPECT_TRUE(pumpUntil([&] { return !page->controller()->loading(); }));
        frames();
        return page->controller();
    }
    void frames(int count = 40)
    {
        // Queued work runs first, then the scene and the animation driver both move on by 16 ms so
        // that their clocks stay together. The default of 40 rounds is 640 ms.
        for (int i = 0; i < count; ++i) {
            QCoreApplication::processEvents();
            scene.step(16ms);
            animations.advance(16);
        }
        scene.grab();
    }
    // Frames until the map's motion rests, so a node is where a click looks for it.
    void mapAtRest()
    {
        // Steps one frame at a time to stop as soon as the map rests, with a limit of 300 frames,
        // or 4.8 seconds of stepped time.
        for (int i = 0; i < 300 && page->controller()->mapMotion().ticking(); ++i)
            frames(1);
        // A fatal failure here leaves just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to end the test as well.
        ASSERT_FALSE(page->controller()->mapMotion().ticking());
    }
    bool shown(const QString& key)
    {
        QQuickItem* item = scene.item(key);
        // Being found is not enough: isVisible() is also false when a parent is hidden, and the
        // width check rules out an item that takes up no room.
        return item && item->isVisible() && item->width() > 0;
    }
    void click(const QString& key)
    {
        QQuickItem* item = scene.item(key);
        ASSERT_TRUE(item) << key.toStdString();
        // The click goes to the window at the item's centre and not to the item itself, so it
        // lands on whatever is there. A node still in motion could be missed.
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&scene.window(), Qt::LeftButton, Qt::NoModifier, at);
        frames(10);
    }
    // The texts shown anywhere inside `item`.
    static QStringList textsIn(QQuickItem* item)
    {
        QStringList texts;
        // A hidden item ends the walk for everything below it, so text in a hidden branch is left
        // out.
        if (!item || !item->isVisible())
            return texts;
        // Looks for a property named "text" and not for a type, so any kind of item can
        // contribute. A parent's text comes before its children's.
        if (const QVariant text = item->property("text"); text.isValid() && !text.toString().isEmpty())
            texts.append(text.toString());
        for (QQuickItem* child : item->childItems())
            texts.append(textsIn(child));
        return texts;
    }
    // A missing item reads as "(none)", which keeps it apart from an item that is there with empty
    // text.
    QString text(const QString& key) { return scene.item(key) ? scene.item(key)->property("text").toString() : QStringLiteral("(none)"); }

    // Declared before the scene, which it outlives.
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene{QStringLiteral(R"(Item { objectName: "page"; anchors.fill: parent })"), kKnowledgeSceneImports,
                             QSize(1280, 800), QStringLiteral("VarnelTheme.dark")};
    HeldOpener held;
    KnowledgePage* page = nullptr;
};

TEST_F(KnowledgePageViewTest, TheMapShowsTheFolderInTheMiddleAndASectionLeadsToItsDocuments)
{
    writeShopKnowledge(workspace, QStringLiteral("shop"));
    KnowledgePageController* controller = open({.root = workspace.path(QStringLiteral("shop"))});
    ASSERT_TRUE(controller);
    ASSERT_TRUE(shown(QStringLiteral("knowledge.map")));
    QQuickItem* project = scene.item(QStringLiteral("knowledge.node.project"));
    ASSERT_TRUE(project);
    EXPECT_EQ(textsIn(project), QStringList{QStringLiteral("shop")}) << "the folder's name in the middle";
    EXPECT_EQ(project->width(), 120);
    EXPECT_EQ(project->height(), 120);
    const QPointF middle = project->mapToScene(QPointF(60, 60));
    QQuickItem* viewer = scene.item(QStringLiteral("knowledge.map.viewer"));
    // Both points are turned into scene coordinates, so pan and zoom affect them alike. The origin
    // lies at (424, 330) within the map, and 424 is half of the 848 used for the zoom below.
    const QPointF origin = scene.item(QStringLiteral("knowledge.map"))->mapToScene(QPointF(424, 330));
    EXPECT_NEAR(middle.x(), origin.x(), 1) << "the project node sits on the map's origin";
    EXPECT_NEAR(middle.y(), origin.y(), 1);
    // The map is scaled to fit the viewer's width within limits: a viewer 636 wide gives 636 / 848
    // = 0.75, one wider than 848 stays at 1, and a very narrow one stops at 0.3.
    EXPECT_DOUBLE_EQ(page->model()->map()->zoom(), std::clamp(viewer->width() / 848, 0.3, 1.0));
    EXPECT_EQ(scene.item(QStringLiteral("knowledge.node.section-7"))->height(), 44);
    EXPECT_GE(scene.item(QStringLiteral("knowledge.node.section-7"))->width(), 112);
    EXPECT_TRUE(shown(QStringLiteral("knowledge.question")));
    EXPECT_EQ(text(QStringLiteral("knowledge.overview.title")), u"열린 질문 1");
    EXPECT_GE(scene.item(QStringLiteral("knowledge.header"))->height(), 60);
    // The sections are still moving after the opening frames, and both the screenshot and the
    // click below need them in their final places.
    ASSERT_NO_FATAL_FAILURE(mapAtRest());
    scene.saveScreenshots(QStringLiteral("knowledge-page-map"), animations);

    click(QStringLiteral("knowledge.node.section-2"));
    EXPECT_EQ(controller->tab(), Tab::documents);
    ASSERT_TRUE(shown(QStringLiteral("knowledge.documents")));
    EXPECT_EQ(page->model()->documentsPane()->currentPath(), u"docs/03-features.md");
    EXPECT_FALSE(shown(QStringLiteral("knowledge.question.bar"))) << "the question bar belongs to the map and the search path";
    scene.saveScreenshots(QStringLiteral("knowledge-page-documents"), animations);

    // Tab 0 is the map. Showing it again starts its motion anew, so the test waits for rest a
    // second time before it clicks a node.
    page->model()->toolbar()->chooseTab(0);
    frames(10);
    ASSERT_NO_FATAL_FAILURE(mapAtRest());
    click(QStringLiteral("knowledge.node.section-7"));
    EXPECT_EQ(controller->tab(), Tab::questions);
    EXPECT_TRUE(shown(QStringLiteral("knowledge.questions")));
}

TEST_F(KnowledgePageViewTest, DraggingANodeMovesItAboveTheProjectNodeHoldsTheViewerAndPressesNothing)
{
    writeShopKnowledge(workspace, QStringLiteral("shop"));
    KnowledgePageController* controller = open({.root = workspace.path(QStringLiteral("shop"))});
    ASSERT_TRUE(controller);
    ASSERT_NO_FATAL_FAILURE(mapAtRest());
    QQuickItem* node = scene.item(QStringLiteral("knowledge.node.section-3"));
    QQuickItem* slot = scene.item(QStringLiteral("knowledge.slot.section-3"));
    QQuickItem* project = scene.item(QStringLiteral("knowledge.slot.project"));
    ASSERT_TRUE(node && slot && project);
    // The position is kept in map units, copied before the drag, while the mouse moves in scene
    // pixels. The check at the end converts between them.
    const QPointF place = controller->graphController().nodeById(QStringLiteral("section-3"))->position;
    const KnowledgeMapModel& map = *page->model()->map();
    const double zoom = map.zoom();

    QPoint at = node->mapToScene(QPointF(node->width() / 2, node->height() / 2)).toPoint();
    QTest::mousePress(&scene.window(), Qt::LeftButton, Qt::NoModifier, at);
    frames(2);
    // The drag begins with the press, before the mouse has moved, so the node is already raised
    // when the first move comes.
    EXPECT_TRUE(controller->dragging());
    EXPECT_GT(slot->z(), project->z()) << "the dragged node is drawn above the project node";
    // Towards the project node and past it, in steps as a hand moves.
    for (int step = 0; step < 12; ++step) {
        at += QPoint(-20, 0);
        QTest::mouseMove(&scene.window(), at);
        frames(1);
    }
    // The map is read through a reference and gives its present zoom, while the value compared
    // with was saved before the press.
    EXPECT_EQ(map.zoom(), zoom);
    EXPECT_EQ(map.panX(), 0) << "the viewer holds still under a drag";
    QTest::mouseRelease(&scene.window(), Qt::LeftButton, Qt::NoModifier, at);
    frames(2);
    EXPECT_FALSE(controller->dragging());
    EXPECT_EQ(controller->tab(), Tab::map) << "letting go after a drag presses nothing";
    // Twelve steps of 20 pixels make 240 to the left, and dividing by the zoom turns them into map
    // units: at 0.75 the node moves 320, at 1 it moves 240. No part of the way is lost to a drag
    // threshold.
    EXPECT_NEAR(controller->graphController().nodeById(QStringLiteral("section-3"))->position.x(), place.x() - 240 / zoom, 1);
    // The raised order lasts as long as the drag. Once let go, the node has to drop below the
    // project node again.
    EXPECT_LT(slot->z(), project->z());
}

TEST_F(KnowledgePageViewTest, AQuestionAskedShowsTheSearchPathWithTheReadmesEvidence)
{
    writeShopKnowledge(workspace, QStringLiteral("shop"));
    KnowledgePageController* controller = open({.root = workspace.path(QStringLiteral("shop"))});
    ASSERT_TRUE(controller);
    EXPECT_TRUE(scene.item(QStringLiteral("knowledge.ask"))->property("isEnabled").toBool());
    // The click gives the field the focus, which the typed text needs to arrive there. The next
    // check confirms it reached the controller.
    click(QStringLiteral("knowledge.question"));
    scene.type(QStringLiteral("결제"));
    EXPECT_EQ(controller->questionField().text(), u"결제");
    click(QStringLiteral("knowledge.ask"));
    ASSERT_TRUE(controller->trace());
    EXPECT_EQ(controller->tab(), Tab::searchPath);
    // Steps 3.2 seconds so that the search path can play before the views are checked and the
    // screenshot is taken.
    frames(200);
    ASSERT_TRUE(shown(QStringLiteral("knowledge.trace.view")));
    ASSERT_TRUE(shown(QStringLiteral("knowledge.evidence.panel")));
    // Just the start of the location is compared, so the test fixes which file comes first but not
    // how the place within it is written.
    EXPECT_TRUE(text(QStringLiteral("knowledge.evidence.location.1")).startsWith(u"README.md")) << text(QStringLiteral("knowledge.evidence.location.1")).toStdString();
    scene.saveScreenshots(QStringLiteral("knowledge-page-search"), animations);
}

TEST_F(KnowledgePageViewTest, WithoutAProjectOnlyTheWayToAnAppShows)
{
    int backs = 0;
    KnowledgePageController* controller = open({.back = [&] { ++backs; }});
    ASSERT_TRUE(controller);
    EXPECT_EQ(text(QStringLiteral("knowledge.project.title")), u"프로젝트 · 지식");
    EXPECT_FALSE(shown(QStringLiteral("knowledge.question.bar")));
    ASSERT_TRUE(shown(QStringLiteral("knowledge.choose_app")));
    EXPECT_FALSE(shown(QStringLiteral("knowledge.map")));
    // The button is pressed through the window, so this covers the path from the view to the
    // host's callback, which the controller test reaches through the model.
    click(QStringLiteral("knowledge.choose_app"));
    EXPECT_EQ(backs, 1);
}

TEST_F(KnowledgePageViewTest, AFolderWithoutDocumentsShowsTheEmptyNotice)
{
    workspace.write(QStringLiteral("bare/lib/main.dart"), "void main() {}\n");
    KnowledgePageController* controller = open({.root = workspace.path(QStringLiteral("bare"))});
    ASSERT_TRUE(controller);
    ASSERT_TRUE(shown(QStringLiteral("knowledge.empty")));
    EXPECT_EQ(scene.item(QStringLiteral("knowledge.empty"))->width(), 380);
    EXPECT_EQ(scene.item(QStringLiteral("knowledge.empty.start"))->height(), 32);
    const int before = held.calls;
    click(QStringLiteral("knowledge.empty.start"));
    // Both conditions are needed. Not loading is also true if the click did nothing, and the count
    // alone goes up while the new load is still running.
    EXPECT_TRUE(pumpUntil([&] { return !controller->loading() && held.calls == before + 1; }));
}

TEST_F(KnowledgePageViewTest, ThePageFollowsItsOwnVisibility)
{
    writeShopKnowledge(workspace, QStringLiteral("shop"));
    KnowledgePageController* controller = open({.root = workspace.path(QStringLiteral("shop"))});
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->mapVisible());
    // Hides the host and not the page. In Qt Quick a child's visibility follows its parent's, and
    // the controller has to hear of it that way.
    scene.item(QStringLiteral("page"))->setVisible(false);
    frames(1);
    EXPECT_FALSE(controller->visible());
    EXPECT_FALSE(controller->mapVisible());
    scene.item(QStringLiteral("page"))->setVisible(true);
    frames(1);
    EXPECT_TRUE(controller->mapVisible());
    scene.item(QStringLiteral("page"))->setVisible(false);
    frames(5);
    auto* holder = new QQuickItem(scene.item(QStringLiteral("page")));
    // The item parent decides where the page is drawn and the QObject parent decides who deletes
    // it. Both are moved, because deleting the holder takes the page along only through the
    // second.
    page->setParentItem(holder);
    page->setParent(holder);
    // The holder now owns the page, so the pointer is cleared to keep TearDown from deleting it a
    // second time.
    page = nullptr;
    delete holder;
    // Carries out deletions put off while the hidden page went away, so that any warning they
    // raise is caught by the check in this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

} // namespace
} // namespace varnel::renewal_app
