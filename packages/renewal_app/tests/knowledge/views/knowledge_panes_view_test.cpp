// The documents and questions panes offscreen: the select field or the navigation column by width
// and text scale, the reading view of the current document, the question rows' keys and badges,
// and a screenshot of the questions pane.

#include "renewal_app/knowledge/views/knowledge_documents_pane_model.h"
#include "renewal_app/knowledge/views/knowledge_questions_pane_model.h"
#include "renewal_app/tests/knowledge/views/knowledge_view_fixtures.h"
#include "ui/icons/register_varnel_icons.h"
#include "ui/surface/varnel_alert_style.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace testing;
using vexa_kit::KitScene;

// False covers both a key with no item and an item that exists but is hidden, so an EXPECT_FALSE
// on it does not tell the two apart. isVisible is the effective state: an item under a hidden
// parent counts as hidden too.
bool shown(KitScene& scene, const QString& key)
{
    QQuickItem* item = scene.item(key);
    return item && item->isVisible();
}

TEST(KnowledgeDocumentsPane, ChoosesTheSelectFieldOrTheNavigationColumnByWidthAndTextScale)
{
    // The page starts at 719, one pixel short of the width at which the navigation column appears,
    // inside a 1000-pixel window, so the test can widen it later without touching the window.
    // textScale sits on the page and is bound into the pane, which lets the test change it through
    // setProperty.
    KitScene scene(QStringLiteral(R"(Item {
        objectName: "page"
        width: 719
        height: 640
        property QtObject paneModel: KnowledgeDocumentsPaneModel {}
        property real textScale: 1
        KnowledgeDocumentsPane { anchors.fill: parent; model: parent.paneModel; textScale: parent.textScale }
    })"),
                   kKnowledgeSceneImports, QSize(1000, 640), QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Icons are registered with the resolver of this scene's own engine, so every scene that draws
    // them has to do this for itself.
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
    auto* model = sceneModel<KnowledgeDocumentsPaneModel>(scene, "paneModel");
    ASSERT_NE(model, nullptr);
    QList<KnowledgeDocument> chosen;
    model->setOnSelect([&](const KnowledgeDocument& document) { chosen.append(document); });
    // The documents are given out of path order on purpose. The options must come back sorted by
    // path (01, 06, glossary), while the fallback for a missing selection stays with the given
    // order and shows the glossary.
    model->setDocuments({plainDocument("docs/glossary.md", "용어", "# 용어\n본문"), rulesDocument(),
                         plainDocument("docs/01-overview.md", "제품 개요", "# 제품 개요\n본문")});
    // Visibility and geometry are read only after settling, because the layouts are placed during
    // polish; checks made straight after a setter could still see the previous arrangement.
    settle(scene);

    QQuickItem* page = scene.item(QStringLiteral("page"));
    EXPECT_TRUE(shown(scene, "knowledge.document.select"));
    EXPECT_FALSE(shown(scene, "knowledge.document.navigation"));
    EXPECT_TRUE(shown(scene, "knowledge.document.docs/glossary.md")) << "without a selection the first given, not the first in order";
    QStringList order;
    // Each option is a map, and its value entry holds the document's path, so comparing the values
    // checks the sort order.
    for (const QVariant& option : scene.item(QStringLiteral("knowledge.document.select"))->property("options").toList())
        order.append(option.toMap().value("value").toString());
    EXPECT_EQ(order, (QStringList{"docs/01-overview.md", "docs/06-rules.md", "docs/glossary.md"}));

    // One pixel more swaps the two controls: 719 has the select field, 720 the 240-pixel column.
    // Testing both sides pins the boundary as inclusive.
    page->setWidth(720);
    settle(scene);
    EXPECT_FALSE(shown(scene, "knowledge.document.select"));
    EXPECT_TRUE(shown(scene, "knowledge.document.navigation"));
    EXPECT_DOUBLE_EQ(scene.item(QStringLiteral("knowledge.document.navigation"))->width(), 240);
    // The signal is raised directly instead of through a pointer event, so this covers the route
    // from the row to the onSelect callback and not hit testing. The callback just records the
    // document; the test then hands it back through setSelected.
    QMetaObject::invokeMethod(scene.item(QStringLiteral("knowledge.document.open.docs/06-rules.md")), "pressed");
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().path, QStringLiteral("docs/06-rules.md"));
    model->setSelected(chosen.first());
    settle(scene);
    EXPECT_TRUE(shown(scene, "knowledge.document.docs/06-rules.md"));
    EXPECT_TRUE(scene.item(QStringLiteral("knowledge.document.open.docs/06-rules.md"))->property("selected").toBool());
    scene.saveScreenshots(QStringLiteral("knowledge-documents-pane"));

    // Text scale overrides width: 14 × 1.6 = 22.4 exceeds 21, so the select field returns although
    // 1000 is far beyond 720.
    page->setProperty("textScale", 1.6);
    page->setWidth(1000);
    settle(scene);
    EXPECT_TRUE(shown(scene, "knowledge.document.select")) << "14 scaled past 21";

    // The rules document is still the selected one here, and an empty list must nevertheless lead
    // to the empty message.
    model->setDocuments({});
    settle(scene);
    EXPECT_TRUE(shown(scene, "knowledge.documents.empty"));
    EXPECT_EQ(scene.item(QStringLiteral("knowledge.documents.empty"))->property("text").toString(), QStringLiteral("아직 문서가 없습니다"));
}

TEST(KnowledgeQuestionsPane, RowsCarryTheirKeysBadgesAndAnswers)
{
    KitScene scene(QStringLiteral(R"(Item {
        objectName: "page"
        width: 900
        height: 520
        property QtObject paneModel: KnowledgeQuestionsPaneModel {}
        KnowledgeQuestionsPane { anchors.fill: parent; model: parent.paneModel }
    })"),
                   kKnowledgeSceneImports, QSize(900, 520), QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
    auto* model = sceneModel<KnowledgeQuestionsPaneModel>(scene, "paneModel");
    ASSERT_NE(model, nullptr);
    // Settled before any question is set, so the empty state is checked on a fresh model.
    settle(scene);
    EXPECT_TRUE(shown(scene, "knowledge.questions.empty"));
    EXPECT_EQ(scene.item(QStringLiteral("knowledge.questions.empty"))->property("text").toString(), QStringLiteral("열린 질문이 없습니다"));

    // The four entries share this document. Its path goes into the row keys, and its title is what
    // a question without a related topic shows instead.
    const KnowledgeDocument questions = plainDocument("docs/08-questions.md", "열린 질문", "");
    const auto question = [](const char* text, std::optional<QString> id, std::optional<KnowledgeQuestionStatus> status,
                             std::optional<QString> related, std::optional<int> line, std::optional<QString> statusText = {}) {
        return KnowledgeOpenQuestion{.text = QString::fromUtf8(text), .id = id, .related = related, .status = status,
                                     .statusText = statusText, .line = line};
    };
    // The entries vary what is absent: the first has everything, the second lacks an id, the third
    // has a free status text in place of a known status, and the fourth has neither id nor line.
    const QList<KnowledgeQuestionEntry> entries{
            {questions, question("결제가 실패하면?", "Q-1", KnowledgeQuestionStatus::blocked, "결제", 4)},
            {questions, question("결제 실패 시 재시도는?", {}, KnowledgeQuestionStatus::needsAnswer, {}, 12)},
            {questions, question("쿠폰은 몇 장까지?", "Q-3", {}, {}, {}, "보류")},
            {questions, question("환불 기한은?", {}, KnowledgeQuestionStatus::suggested, "환불", {})},
    };
    QList<KnowledgeQuestionEntry> answered;
    model->setOnAnswer([&](const KnowledgeQuestionEntry& entry) { answered.append(entry); });
    model->setQuestions(entries);
    settle(scene);

    QQuickItem* page = scene.item(QStringLiteral("page"));
    EXPECT_TRUE(shown(scene, "knowledge.questions"));
    for (const char* key : {"knowledge.question.answer.docs/08-questions.md.Q-1", "knowledge.question.answer.docs/08-questions.md.12",
                            "knowledge.question.answer.docs/08-questions.md.Q-3", "knowledge.question.answer.docs/08-questions.md.환불 기한은?"})
        EXPECT_TRUE(shown(scene, QString::fromUtf8(key))) << key;
    // Hidden badges are skipped because the third question has no known status and so shows no
    // toned badge. Four rows therefore give three tones, in row order: blocked is Danger,
    // needsAnswer is Warning and suggested is Info.
    QList<int> tones;
    for (QQuickItem* badge : itemsNamed(page, QStringLiteral("knowledge.question.badge")))
        if (badge->isVisible())
            tones.append(badge->property("tone").toInt());
    EXPECT_EQ(tones, (QList<int>{ui::VarnelAlertStyle::Danger, ui::VarnelAlertStyle::Warning, ui::VarnelAlertStyle::Info}));
    // A free status text goes to a separate label item, visible in the third row alone.
    QStringList labels;
    for (QQuickItem* badge : itemsNamed(page, QStringLiteral("knowledge.question.label")))
        if (badge->isVisible())
            labels.append(badge->property("label").toString());
    EXPECT_EQ(labels, QStringList{"보류"});
    // No visibility filter here: every row shows an id text, with a dash standing in for a missing
    // id, and a related line that falls back to the document's title.
    QStringList ids;
    QStringList related;
    for (QQuickItem* id : itemsNamed(page, QStringLiteral("knowledge.question.id")))
        ids.append(id->property("text").toString());
    for (QQuickItem* line : itemsNamed(page, QStringLiteral("knowledge.question.related")))
        related.append(line->property("text").toString());
    EXPECT_EQ(ids, (QStringList{"Q-1", "—", "Q-3", "—"}));
    EXPECT_EQ(related, (QStringList{"관련: 결제", "관련: 열린 질문", "관련: 열린 질문", "관련: 환불"}));

    // The row without an id is pressed, so the entry has to come back whole and equal to
    // entries[1], not be looked up by id.
    QMetaObject::invokeMethod(scene.item(QStringLiteral("knowledge.question.answer.docs/08-questions.md.12")), "pressed");
    ASSERT_EQ(answered.size(), 1);
    EXPECT_EQ(answered.first(), entries[1]);
    // Warnings gathered while the scene ran fail the test here, which catches broken bindings that
    // no value check would notice.
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
    scene.saveScreenshots(QStringLiteral("knowledge-questions-pane"));
}

} // namespace
} // namespace varnel::renewal_app
