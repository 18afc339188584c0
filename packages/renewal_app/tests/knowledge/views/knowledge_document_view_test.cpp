// The document view: its model's memoised summary and split, and the compact and reading layouts
// offscreen (the warning, the highlight, the title line), with a screenshot of the reading layout.

#include "renewal_app/knowledge/views/knowledge_document_view_model.h"
#include "renewal_app/tests/knowledge/views/knowledge_view_fixtures.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace testing;
using vexa_kit::KitScene;

const Timestamp kNow = timestampFromEpochMicros(1'800'000'000'000'000);
const QString kTenNumberedLines = QStringLiteral("줄 1\n줄 2\n줄 3\n줄 4\n줄 5\n줄 6\n줄 7\n줄 8\n줄 9\n줄 10");

// Drives the model without a scene, using summaryReads() to observe the caching and highlightKey()
// to observe when a new split is made. The setters are called in sequence on one model, so each
// expectation depends on the state left by the earlier ones.
TEST(KnowledgeDocumentViewModel, ReadsTheSummaryOncePerDocumentAndSplitsAgainWithAFreshKey)
{
    KnowledgeDocumentViewModel model;
    model.setReading(true);
    model.setDocument(rulesDocument());
    model.setOrganizedAt(kNow - std::chrono::minutes(3));
    model.setNow(kNow);
    // The subline needs the reading flag, the rules document, the organised time and the current
    // time together; four setters must still cost one summary read.
    EXPECT_EQ(model.subline(), QStringLiteral("규칙 12개 · 강제 5 · 확인 필요 2 · 마지막 정리 3분 전"));
    EXPECT_EQ(model.summaryReads(), 1);

    // Taken before a range is set, so the first range has a key to differ from.
    const int key = model.highlightKey();
    model.setRange(KnowledgeLineRange{3, 5});
    EXPECT_NE(model.highlightKey(), key);
    EXPECT_TRUE(model.hasSplit());
    model.setDocument(rulesDocument());
    EXPECT_EQ(model.summaryReads(), 1) << "the same document: nothing read again";
    const int again = model.highlightKey();
    model.setRange(KnowledgeLineRange{3, 5});
    EXPECT_EQ(model.highlightKey(), again) << "the same range keeps its key";
    model.setDocument(plainDocument("docs/01-intro.md", "소개", kTenNumberedLines));
    EXPECT_EQ(model.summaryReads(), 2);
    EXPECT_NE(model.highlightKey(), again);
    EXPECT_EQ(model.cited(), QStringLiteral("줄 3\n줄 4\n줄 5"));
}

// The sources are set before the reading flag, so the warning must follow the flag without the
// sources being given again.
TEST(KnowledgeDocumentViewModel, OnlyTheReadingLayoutWarnsOfChangedSources)
{
    KnowledgeDocumentViewModel model;
    model.setDocument(rulesDocument());
    model.setChangedSources({QStringLiteral("src/app/main.ts"), QStringLiteral("src/app/pay.ts")});
    EXPECT_FALSE(model.showsWarning());
    model.setReading(true);
    EXPECT_TRUE(model.showsWarning());
    EXPECT_EQ(model.warning(), QStringLiteral("main.ts 외 1개 파일이 변경됐어요. 문서의 내용을 확인해 주세요."));
}

// Loads the document view in an offscreen scene and hands each test the model that the QML
// created. Tests change the model, call settle() so that bindings and layout catch up, and then
// look items up by object name. Every test gets its own scene and model, so no state carries over.
class KnowledgeDocumentViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a scene that failed to
        // load ends here with its QML errors and not with a null model later.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        // The model is read from the page's viewModel property, so it belongs to the scene and
        // must not be deleted here.
        model = sceneModel<KnowledgeDocumentViewModel>(scene, "viewModel");
        ASSERT_NE(model, nullptr);
    }
    QQuickItem* find(const char* key) { return scene.item(QString::fromUtf8(key)); }
    // A missing item counts as not shown, so an EXPECT_FALSE on this also passes when the item was
    // never created or the key is misspelt.
    bool shown(const char* key)
    {
        QQuickItem* item = find(key);
        return item && item->isVisible();
    }

    // screenHeight is 900, well above the limit of 500 for the tight layout, so in these tests
    // only the text scale can make the reading layout tight.
    KitScene scene{QStringLiteral(R"(Item {
        objectName: "page"
        width: 900
        height: 760
        property QtObject viewModel: KnowledgeDocumentViewModel {}
        KnowledgeDocumentView { anchors.fill: parent; model: parent.viewModel; screenHeight: 900 }
    })"),
                   kKnowledgeSceneImports, QSize(900, 760), QStringLiteral("VarnelTheme.dark")};
    KnowledgeDocumentViewModel* model = nullptr;
};

TEST_F(KnowledgeDocumentViewTest, TheReadingLayoutShowsTheWarningTheRuleCountsAndTheTableWithoutTheTitleLine)
{
    // The callback captures this local by reference while the model lives on in the fixture, so it
    // must not fire after the test body has returned.
    int reorganized = 0;
    model->setOnReorganize([&] { ++reorganized; });
    model->setReading(true);
    model->setDocument(rulesDocument());
    model->setChangedSources({QStringLiteral("src/app/main.ts"), QStringLiteral("src/app/pay.ts")});
    model->setOrganizedAt(kNow - std::chrono::minutes(3));
    model->setNow(kNow);
    settle(scene);

    EXPECT_TRUE(shown("knowledge.document.docs/06-rules.md"));
    ASSERT_TRUE(shown("knowledge.document.code-changed"));
    // The lookup is dereferenced without a check here because the ASSERT above has already shown
    // that the item exists.
    EXPECT_EQ(find("knowledge.document.code-changed")->property("message").toString(),
              QStringLiteral("main.ts 외 1개 파일이 변경됐어요. 문서의 내용을 확인해 주세요."));
    EXPECT_EQ(find("knowledge.document.subline")->property("text").toString(),
              QStringLiteral("규칙 12개 · 강제 5 · 확인 필요 2 · 마지막 정리 3분 전"));
    EXPECT_EQ(find("knowledge.document.title")->property("font").value<QFont>().pixelSize(), 28);
    EXPECT_FALSE(shown("knowledge.document.close"));
    // The title's own origin is mapped to scene coordinates, so the 48 includes the offsets of all
    // its parents. The scene is 900 wide and so falls under the wide margins.
    EXPECT_DOUBLE_EQ(find("knowledge.document.title")->mapToScene({}).x(), 48) << "wide margins from 600";
    QStringList blocks;
    for (QQuickItem* block : itemsNamed(find("page"), QStringLiteral("knowledge.markdown.block")))
        blocks.append(block->property("text").toString());
    EXPECT_FALSE(blocks.contains(QStringLiteral("결제 규칙"))) << "the title line is only the title";
    EXPECT_EQ(itemsNamed(find("page"), QStringLiteral("knowledge.markdown.table")).size(), 1);
    // Any QML warning raised up to this point, such as a failed binding, fails the test even when
    // the items look right.
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
    scene.saveScreenshots(QStringLiteral("knowledge-document-reading"));

    QQuickItem* button = find("knowledge.document.reorganize");
    ASSERT_NE(button, nullptr);
    // Emits the button's signal directly, which tests the connection to the model's callback
    // without depending on the button's position or on mouse events.
    QMetaObject::invokeMethod(button, "pressed");
    EXPECT_EQ(reorganized, 1);
}

TEST_F(KnowledgeDocumentViewTest, TheCompactLayoutHighlightsTheRangeAndNeverWarns)
{
    int closed = 0;
    model->setOnClose([&] { ++closed; });
    // The reading flag is left unset, so this is the compact layout: changed sources are set below
    // but must produce no warning.
    model->setDocument(plainDocument("docs/01-intro.md", "소개", kTenNumberedLines));
    model->setChangedSources({QStringLiteral("src/app/main.ts")});
    model->setRange(KnowledgeLineRange{1, 2});
    settle(scene);

    EXPECT_FALSE(shown("knowledge.document.code-changed"));
    EXPECT_EQ(find("knowledge.document.subline")->property("text").toString(), QStringLiteral("docs/01-intro.md · 1–2행"));
    EXPECT_EQ(find("knowledge.document.title")->property("font").value<QFont>().pixelSize(), 16);
    EXPECT_FALSE(shown("knowledge.document.before")) << "nothing before line 1";
    EXPECT_EQ(find("knowledge.document.cited")->property("text").toString(), QStringLiteral("줄 1\n줄 2"));
    EXPECT_TRUE(shown("knowledge.document.highlight"));
    QMetaObject::invokeMethod(find("knowledge.document.close"), "pressed");
    EXPECT_EQ(closed, 1);

    // Moving the range past the tenth line must also undo the highlight that is already showing,
    // not merely fail to create one.
    model->setRange(KnowledgeLineRange{11, 12});
    settle(scene);
    EXPECT_FALSE(shown("knowledge.document.highlight")) << "past the text: the whole text, unhighlighted";
    EXPECT_EQ(find("knowledge.document.subline")->property("text").toString(), QStringLiteral("docs/01-intro.md · 11–12행"));
}

TEST_F(KnowledgeDocumentViewTest, LargeTextMakesTheReadingLayoutScrollAsOneColumn)
{
    // Sixty separate paragraphs make the body taller than the 760 pixel scene, so that something
    // has to scroll.
    QString text = QStringLiteral("# 긴 문서\n");
    for (int i = 1; i <= 60; ++i)
        text += QStringLiteral("\n문단 %1\n").arg(i);
    model->setReading(true);
    model->setDocument(plainDocument("docs/long.md", "긴 문서", text));
    settle(scene);
    // At normal scale the page stays fixed and only the body scrolls. Exactly one of the two may
    // be interactive, and the checks after the scale change expect the roles to be swapped.
    EXPECT_FALSE(find("knowledge.document.page")->property("interactive").toBool());
    EXPECT_TRUE(find("knowledge.document.body")->property("interactive").toBool());

    // The view is the page's only visual child, as the view model is held in a property, so last()
    // finds it without an object name. 14 × 1.6 is 22.4, past the tight limit of 21.
    find("page")->childItems().last()->setProperty("textScale", 1.6);
    settle(scene);
    QQuickItem* page = find("knowledge.document.page");
    QQuickItem* body = find("knowledge.document.body");
    EXPECT_TRUE(page->property("interactive").toBool());
    EXPECT_FALSE(body->property("interactive").toBool());
    EXPECT_GT(page->property("contentHeight").toDouble(), page->height()) << "the body keeps its natural height";
    // With the page scrolling, the body must be about as tall as its content or its end could not
    // be reached; up to 24 pixels of difference are allowed.
    EXPECT_GE(body->height(), body->property("contentHeight").toDouble() - 24);
}

TEST_F(KnowledgeDocumentViewTest, AHighlightFarDownIsScrolledToNearTheTopAfterTheNextFrame)
{
    QString text;
    for (int i = 1; i <= 200; ++i)
        text += QStringLiteral("줄 %1\n").arg(i);
    model->setDocument(plainDocument("docs/long.md", "긴 문서", text));
    // The long document is laid out before the range is set, so the scroll measured below comes
    // from the new range alone.
    settle(scene);
    model->setRange(KnowledgeLineRange{150, 152});
    QQuickItem* body = find("knowledge.document.body");
    // Grabs a frame without settling, because settling might already run the delayed scroll and
    // hide the state checked next.
    scene.grab();
    EXPECT_DOUBLE_EQ(body->property("contentY").toDouble(), 0) << "not before the frame";
    // Advances the scene by one frame's time, after which the scroll must have happened.
    scene.step(std::chrono::milliseconds(16));
    QQuickItem* highlight = find("knowledge.document.highlight");
    // Mapping to the body itself, not to its moving content, gives the position within the visible
    // area. The target is 5% of the height: a body 600 high would put the highlight 30 below its
    // top edge, within 1 pixel.
    const double top = highlight->mapToItem(body, QPointF(0, 0)).y();
    EXPECT_NEAR(top, 0.05 * body->height(), 1);
}

} // namespace
} // namespace varnel::renewal_app
