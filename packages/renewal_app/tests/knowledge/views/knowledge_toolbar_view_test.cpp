// The knowledge toolbar and the rebuild card offscreen: identity, tabs, materials chip and its
// menu, the reorganise button, the two-row layout under the threshold, and the card's heading,
// bar, steps and notes, with a screenshot of the card.

#include "renewal_app/knowledge/views/knowledge_rebuild_card_model.h"
#include "renewal_app/knowledge/views/knowledge_toolbar_model.h"
#include "renewal_app/tests/knowledge/views/knowledge_view_fixtures.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace testing;
using vexa_kit::KitScene;

// Hosts the toolbar in a scene of its own, filled with three tabs, a title and two documents, so
// that each test starts from a settled one-row layout.
class KnowledgeToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // scene and model without checking them again.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        model = sceneModel<KnowledgeToolbarModel>(scene, "toolbarModel");
        ASSERT_NE(model, nullptr);
        // The second argument is the index of the current tab; the tabs item reports it as its
        // value.
        model->setTabs({QStringLiteral("지도"), QStringLiteral("문서"), QStringLiteral("열린 질문")}, 1);
        model->setTitle(QStringLiteral("결제 서비스"));
        model->setDocuments({rulesDocument(), plainDocument("docs/01-overview.md", "제품 개요", "본문")});
        settle(scene);
    }
    QQuickItem* find(const char* key) { return scene.item(QString::fromUtf8(key)); }

    // The toolbar is 1100 - 48 = 1052 wide, enough for one row. The trailing component stands for
    // a button supplied from outside and must turn up in the scene under its own name.
    KitScene scene{QStringLiteral(R"(Item {
        objectName: "page"
        width: 1100
        height: 200
        property QtObject toolbarModel: KnowledgeToolbarModel {}
        KnowledgeToolbar {
            objectName: "toolbar"
            x: 24
            y: 24
            width: parent.width - 48
            model: parent.toolbarModel
            trailing: Component { Item { objectName: "publish"; width: 80; height: 40 } }
        }
    })"),
                   kKnowledgeSceneImports, QSize(1100, 200), QStringLiteral("VarnelTheme.dark")};
    // Points at the object created by the page's toolbarModel property. The scene owns it, so the
    // pointer is good only as long as the scene lives.
    KnowledgeToolbarModel* model = nullptr;
};

TEST_F(KnowledgeToolbarTest, ShowsTheIdentityTabsMaterialsAndReorganiseOnOneRow)
{
    // The avatar takes the first character of the title, and the title line adds its own suffix
    // after it.
    EXPECT_EQ(find("knowledge.project.avatar")->property("name").toString(), QStringLiteral("결"));
    EXPECT_EQ(find("knowledge.project.title")->property("text").toString(), QStringLiteral("결제 서비스 · 지식"));
    EXPECT_EQ(find("knowledge.materials")->property("label").toString(), QStringLiteral("문서 2편"));
    EXPECT_TRUE(find("knowledge.materials")->property("chipEnabled").toBool());
    EXPECT_EQ(find("knowledge.reorganize")->property("text").toString(), QStringLiteral("다시 정리"));
    EXPECT_DOUBLE_EQ(find("knowledge.reorganize")->height(), 40);
    EXPECT_EQ(find("knowledge.tabs")->property("value").toInt(), 1);
    EXPECT_NE(find("publish"), nullptr);
    QQuickItem* actions = find("knowledge.toolbar.actions");
    QQuickItem* tabs = find("knowledge.tabs");
    // Centres are compared in scene coordinates because the two items can differ in height and in
    // parent, which makes their plain y values incomparable.
    EXPECT_DOUBLE_EQ(actions->mapToScene({}).y() + actions->height() / 2, tabs->mapToScene({}).y() + tabs->height() / 2) << "one row";

    int tab = -1;
    int reorganized = 0;
    model->setOnTab([&](int index) { tab = index; });
    model->setOnReorganize([&] { ++reorganized; });
    // The index is wrapped in a QVariant because invokeMethod matches argument types and does not
    // convert a bare int to the signal's parameter.
    QMetaObject::invokeMethod(find("knowledge.tabs"), "changed", Q_ARG(QVariant, 2));
    EXPECT_EQ(tab, 2);
    QMetaObject::invokeMethod(find("knowledge.reorganize"), "pressed");
    EXPECT_EQ(reorganized, 1);
    QList<KnowledgeDocument> opened;
    model->setOnDocument([&](const KnowledgeDocument& document) { opened.append(document); });
    ASSERT_NE(model->materialsMenu(), nullptr) << "the chip's menu is filled from the model";
    // The index follows the order in which the documents were given: rules is 0 and overview is 1.
    // Sorted by path they would be the other way round, and this would open the rules.
    model->chooseDocument(1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().path, QStringLiteral("docs/01-overview.md"));
    // 30 steps of 16 ms pass, about half a second of scene time, so transitions under way can
    // advance before the capture.
    for (int i = 0; i < 30; ++i)
        scene.step(std::chrono::milliseconds(16));
    scene.saveScreenshots(QStringLiteral("knowledge-toolbar"));

    // Loading and an empty title are set together. The chip is disabled although two documents are
    // present, the reorganise button turns into the stop button, and the avatar falls back to a
    // question mark.
    model->setLoading(true);
    model->setTitle(QString());
    settle(scene);
    EXPECT_FALSE(find("knowledge.materials")->property("chipEnabled").toBool()) << "disabled while loading, documents or not";
    EXPECT_EQ(find("knowledge.reorganize")->property("text").toString(), QStringLiteral("정리 멈추기"));
    EXPECT_EQ(find("knowledge.project.avatar")->property("name").toString(), QStringLiteral("?"));
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

TEST_F(KnowledgeToolbarTest, JustUnderTheThresholdTheTabsScrollBesideTheIdentityAndTheButtonsWrapBelow)
{
    // The width is set on the toolbar itself, so the page and window stay at 1100 and the toolbar
    // alone falls below its threshold.
    find("toolbar")->setWidth(959);
    settle(scene);
    QQuickItem* strip = find("knowledge.tabs.strip");
    QQuickItem* identity = find("knowledge.identity");
    QQuickItem* actions = find("knowledge.toolbar.actions");
    EXPECT_TRUE(strip->property("interactive").toBool());
    // The strip begins 12 after the identity and takes all the rest up to 959. The identity is
    // capped at 38 percent, here about 364, so a long title cannot squeeze the tabs out.
    EXPECT_DOUBLE_EQ(strip->x(), identity->width() + 12);
    EXPECT_DOUBLE_EQ(strip->x() + strip->width(), 959);
    EXPECT_LE(identity->width(), 0.38 * 959);
    EXPECT_GE(actions->y(), strip->y() + strip->height() + 8) << "the buttons take a second row";
    EXPECT_DOUBLE_EQ(actions->x() + actions->width(), 959) << "aligned to the end";
}

TEST(KnowledgeRebuildCard, ShowsTheHeadingBarStepsAndNotesOfTheLastReport)
{
    KitScene scene(QStringLiteral(R"(Item {
        objectName: "page"
        width: 720
        height: 520
        property QtObject cardModel: KnowledgeRebuildCardModel {}
        KnowledgeRebuildCard { anchors.fill: parent; model: parent.cardModel }
    })"),
                   kKnowledgeSceneImports, QSize(720, 520), QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
    auto* model = sceneModel<KnowledgeRebuildCardModel>(scene, "cardModel");
    ASSERT_NE(model, nullptr);
    // Settled without a report, to show the card a fresh model gives: the searching heading, no
    // steps and one note.
    settle(scene);
    QQuickItem* page = scene.item(QStringLiteral("page"));
    EXPECT_EQ(scene.item(QStringLiteral("knowledge.organizing.heading"))->property("text").toString(), QStringLiteral("문서를 찾는 중…"));
    EXPECT_FALSE(scene.item(QStringLiteral("knowledge.organizing.progress"))->property("value").isValid()) << "indeterminate";
    EXPECT_TRUE(itemsNamed(page, QStringLiteral("knowledge.organizing.step")).isEmpty());
    EXPECT_EQ(itemsNamed(page, QStringLiteral("knowledge.organizing.note")).size(), 1);

    knowledge_graph::KnowledgeReadProgress progress;
    progress.candidates = {"docs/01-a.md", "docs/02-b.md", "docs/03-c.md", "docs/04-d.md", "docs/05-e.md"};
    // Two of five are done, so the steps are 01 read, 02 failed, 03 being read and 04 to 05
    // pending: four rows. 02 is skipped although its source is present.
    progress.done = 2;
    progress.sources = {{"docs/01-a.md", "# 제품 개요\n본문"}, {"docs/02-b.md", "# 정보 구조\n본문"}};
    progress.skipped = {"docs/02-b.md"};
    model->setProgress(progress);
    settle(scene);
    EXPECT_EQ(scene.item(QStringLiteral("knowledge.organizing.heading"))->property("text").toString(), QStringLiteral("정리 중 · 2 / 5"));
    EXPECT_DOUBLE_EQ(scene.item(QStringLiteral("knowledge.organizing.progress"))->property("value").toDouble(), 0.4);
    EXPECT_EQ(itemsNamed(page, QStringLiteral("knowledge.organizing.step")).size(), 4);
    // Three icons are looked up for four steps, since the skipped document is not among the read
    // ones.
    EXPECT_TRUE(scene.item(QStringLiteral("knowledge.organizing.icon.read"))->isVisible());
    EXPECT_TRUE(scene.item(QStringLiteral("knowledge.organizing.icon.reading"))->isVisible());
    EXPECT_TRUE(scene.item(QStringLiteral("knowledge.organizing.icon.pending"))->isVisible());
    QQuickItem* card = scene.item(QStringLiteral("knowledge.organizing"));
    // The card keeps a width of 480 although the component fills a page of 720.
    EXPECT_DOUBLE_EQ(card->width(), 480);
    EXPECT_DOUBLE_EQ(card->property("radius").toDouble(), 16);
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
    // The bar's fill eases to its value on the scene's frames.
    for (int i = 0; i < 60; ++i)
        scene.step(std::chrono::milliseconds(16));
    scene.saveScreenshots(QStringLiteral("knowledge-rebuild-card"));
}

} // namespace
} // namespace varnel::renewal_app
