// The publication tools loaded offscreen over a scripted port: the button without a controller, the
// documents to include with the open-questions one unticked, the busy dialog, a publish with and
// without a notice, rebinding on another document list, and screenshots of the three bodies and the
// notice.

#include "renewal_app/knowledge/publication/knowledge_publication_tools_model.h"

#include "base/testing/run_task.h"
#include "renewal_app/tests/knowledge/publication/scripted_publication_port.h"
#include "renewal_app/tests/knowledge/views/knowledge_view_fixtures.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::renewal_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using Port = ScriptedPublicationPort;

// The scene is built as a member before SetUp runs, and SetUp then finds the model inside it and
// attaches the clock and a port. Nothing is loaded until a test binds documents. From there the
// tests act through clicks on named items and read the outcome from the items, the model and the
// port's recorded calls.
class PublicationToolsView : public ::testing::Test {
protected:
    // Some tests call this again halfway through. The scene and the model stay the same and just
    // the port is replaced, so the new port takes effect with the next bindDocuments.
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        tools = sceneModel<KnowledgePublicationToolsModel>(scene, "tools");
        ASSERT_TRUE(tools);
        // The model and later() share the scene's clock, so a draft expiry computed here means the
        // same moment to the controller.
        tools->setClock(&scene.time());
        port = std::make_shared<Port>();
    }

    void bindDocuments(QList<KnowledgeDocument> list)
    {
        tools->setInputs(port, std::move(list), QStringLiteral("알파"));
        settleFrames();
    }
    // Alternates between handling pending events and moving the scene on by one frame. Thirty
    // steps of 16 ms make 480 ms of scene time, which gives bindings and animations time to
    // finish.
    void settleFrames()
    {
        for (int i = 0; i < 30; ++i) {
            QCoreApplication::processEvents();
            scene.step(16ms);
        }
        // Objects released with deleteLater can survive processEvents. Flushing them here matters
        // because dialogShown decides by whether the panel still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene.grab();
    }
    // Sends a press and a release at the item's centre to the window instead of calling the item,
    // so the scene's own hit testing decides what reacts. A disabled or covered control is
    // therefore tested as a user would meet it.
    void click(const QString& key)
    {
        // Lets the layout come to rest first, as the click position is computed from the item's
        // current geometry.
        settleFrames();
        QQuickItem* item = scene.item(key);
        ASSERT_TRUE(item) << key.toStdString();
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        // The button has already gone up by the time of a release, hence NoButton for the buttons
        // still held.
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
        settleFrames();
    }
    // Gives "(none)" for an item that does not exist, which keeps it apart from one whose text is
    // empty.
    QString text(const QString& key) const
    {
        QQuickItem* item = scene.item(key);
        return item ? item->property("text").toString() : QStringLiteral("(none)");
    }
    // Looks at the scene itself, while tools->dialogOpen() reports the model's view; several tests
    // check both.
    bool dialogShown() const { return scene.item(QStringLiteral("varnel.vexa_kit.dialog.panel")) != nullptr; }
    Timestamp later() { return scene.time().now() + std::chrono::minutes(30); }

    // Loaded at version 1 and opened, with both documents offered.
    void openDialog()
    {
        // Two answers are needed: binding the documents loads once and opening the dialog loads
        // again.
        port->loads.append(Port::answer(publicationState(1)));
        port->loads.append(Port::answer(publicationState(1)));
        bindDocuments(documents);
        click(QStringLiteral("knowledge.publish.open"));
        ASSERT_TRUE(dialogShown());
    }
    // Prepared and confirmed: the confirm button then publishes.
    void reachReviewed()
    {
        openDialog();
        // The draft holds the overview alone, because the open-questions document starts unticked,
        // and its version 2 follows the loaded version 1. Its single redaction shows up later in
        // the summary and the notice.
        port->prepares.append(Port::answer(withDraft(publicationState(2), {overview}, publicationKey('d'), later(), 1)));
        // The same button prepares now and publishes once the review is accepted; its label tells
        // the two stages apart.
        click(QStringLiteral("knowledge.publish.confirm"));
        ASSERT_TRUE(tools->reviewing());
        click(QStringLiteral("knowledge.publish.review.accept"));
        ASSERT_EQ(text(QStringLiteral("knowledge.publish.confirm")), u"1편 게시");
    }

    // The notice is placed from the right edge: with a page width of 1000 it starts at 556 and
    // ends at 976, leaving the same margin of 24 that the button has on the left.
    vexa_kit::KitScene scene{R"(
        Item {
            objectName: "page"
            anchors.fill: parent
            property KnowledgePublicationToolsModel tools: KnowledgePublicationToolsModel {}
            KnowledgePublishButton { x: 24; y: 24; model: parent.tools }
            KnowledgePublicationNotice { x: parent.width - 444; y: 76; width: 420; model: parent.tools }
        })",
                             kKnowledgeSceneImports, {1000, 860}, QStringLiteral("VarnelTheme.dark")};
    // Points to the object declared in the scene's QML, which the scene owns; it must not be
    // deleted here.
    KnowledgePublicationToolsModel* tools = nullptr;
    std::shared_ptr<Port> port;
    const KnowledgeDocument overviewDocument{QStringLiteral("docs/01-overview.md"), QStringLiteral("제품 개요"), QStringLiteral("# 제품 개요\n\n소개")};
    const KnowledgeDocument questionsDocument{QStringLiteral("docs/08-open-questions.md"), QStringLiteral("열린 질문"),
                                              QStringLiteral("# 열린 질문\n\n- 환불 기한은?")};
    // Built from the two documents above, so it has to be declared after them; members are
    // initialised in order of declaration.
    const QList<KnowledgeDocument> documents{overviewDocument, questionsDocument};
    // The overview as it goes to the port, with the path as its id and the text as its content.
    const KnowledgePublicationDocument overview{.id = overviewDocument.path, .title = overviewDocument.title, .content = overviewDocument.text};
};

TEST_F(PublicationToolsView, WithoutAPortOrAnyPublishableDocumentTheButtonIsDisabled)
{
    struct Case {
        const char* what;
        std::shared_ptr<KnowledgePublicationPort> port;
        QList<KnowledgeDocument> documents;
    };
    // The second row has a port but two unusable documents: one is not a Markdown file and the
    // other has blank content.
    const QList<Case> cases{
        {"no port", nullptr, documents},
        {"no publishable document", port, {{QStringLiteral("docs/notes.txt"), QStringLiteral("메모"), QStringLiteral("본문")},
                                            {QStringLiteral("docs/empty.md"), QStringLiteral("빈 문서"), QStringLiteral("  ")}}},
    };
    for (const Case& c : cases) {
        tools->setInputs(c.port, c.documents, QStringLiteral("알파"));
        settleFrames();
        EXPECT_FALSE(tools->bound()) << c.what;
        EXPECT_FALSE(scene.item(QStringLiteral("knowledge.publish.open"))->property("interactive").toBool()) << c.what;
        // Clicks in spite of the disabled state, to show that the dialog really does not open.
        click(QStringLiteral("knowledge.publish.open"));
        EXPECT_FALSE(dialogShown()) << c.what;
        EXPECT_FALSE(scene.item(QStringLiteral("knowledge.publish.notice"))->isVisible()) << c.what;
    }
    // An unbound model asks the port for nothing, not even in the row where a port was supplied.
    EXPECT_EQ(port->loadCalls, 0);
}

TEST_F(PublicationToolsView, OpenQuestionsAreOfferedUntickedAndTheCountFollowsTheTicks)
{
    openDialog();
    EXPECT_EQ(port->loadCalls, 2);
    // The marker item exists for both documents, so visibility is what tells the open-questions
    // one apart.
    EXPECT_TRUE(scene.item(QStringLiteral("knowledge.publish.internal.docs/08-open-questions.md"))->isVisible());
    EXPECT_FALSE(scene.item(QStringLiteral("knowledge.publish.internal.docs/01-overview.md"))->isVisible());
    EXPECT_FALSE(scene.item(QStringLiteral("knowledge.publish.select.docs/08-open-questions.md"))->property("value").toBool());
    EXPECT_TRUE(scene.item(QStringLiteral("knowledge.publish.select.docs/01-overview.md"))->property("value").toBool());
    EXPECT_EQ(text(QStringLiteral("knowledge.publish.confirm")), u"1편 검토");
    EXPECT_FALSE(scene.item(QStringLiteral("knowledge.publish.revoke"))->isVisible());
    scene.saveScreenshots(QStringLiteral("knowledge-publish-main"));

    // The count goes from 1 to 2 with the extra tick, then to 0 once both are cleared, and at 0
    // the confirm button stops responding.
    click(QStringLiteral("knowledge.publish.select.docs/08-open-questions.md"));
    EXPECT_EQ(text(QStringLiteral("knowledge.publish.confirm")), u"2편 검토");
    click(QStringLiteral("knowledge.publish.select.docs/01-overview.md"));
    click(QStringLiteral("knowledge.publish.select.docs/08-open-questions.md"));
    EXPECT_EQ(text(QStringLiteral("knowledge.publish.confirm")), u"0편 검토");
    EXPECT_FALSE(scene.item(QStringLiteral("knowledge.publish.confirm"))->property("interactive").toBool());
}

TEST_F(PublicationToolsView, WhileBusyTheDialogStaysAndNothingInItCanBeChanged)
{
    openDialog();
    const auto release = std::make_shared<Completer<void>>();
    // The answer waits for release, so the click below returns with the preparation still running.
    port->prepares.append({withDraft(publicationState(2), {overview}, publicationKey('d'), later(), 1), release});
    click(QStringLiteral("knowledge.publish.confirm"));
    ASSERT_TRUE(tools->busy());
    EXPECT_EQ(text(QStringLiteral("knowledge.publish.confirm")), u"처리 중…");
    EXPECT_FALSE(scene.item(QStringLiteral("knowledge.publish.select.docs/01-overview.md"))->property("interactive").toBool());
    EXPECT_FALSE(scene.item(QStringLiteral("knowledge.publish.close"))->property("interactive").toBool());
    EXPECT_FALSE(scene.item(QStringLiteral("knowledge.publish.cancel"))->property("interactive").toBool());
    // Escape and the close button are two separate ways out of the dialog, and both must be
    // ignored while work is in progress.
    scene.key(Qt::Key_Escape);
    click(QStringLiteral("knowledge.publish.close"));
    settleFrames();
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(tools->dialogOpen());

    // Completing the held answer finishes the preparation and moves the dialog on to the review.
    release->complete();
    ASSERT_TRUE(pumpUntil([&] { return !tools->busy(); }));
    settleFrames();
    EXPECT_TRUE(tools->reviewing());
    EXPECT_EQ(text(QStringLiteral("knowledge.publish.review.summary")), u"가림 1건 · 1편");
    // The review shows the full content of the document that would become public, not just its
    // title.
    EXPECT_EQ(text(QStringLiteral("knowledge.publish.review.docs/01-overview.md")), overview.content);
    scene.saveScreenshots(QStringLiteral("knowledge-publish-review"));
}

TEST_F(PublicationToolsView, APublishEndingWithoutANoticeKeepsTheDialogAndOneWithANoticeClosesIt)
{
    reachReviewed();
    // The port stops speaking for the project while the publish is on the wire: no notice.
    const auto release = std::make_shared<Completer<void>>();
    port->publishes.append({publicationState(3), release});
    click(QStringLiteral("knowledge.publish.confirm"));
    // The order matters: the port has to stop being current after the publish was sent and before
    // its answer arrives.
    port->current = false;
    release->complete();
    ASSERT_TRUE(pumpUntil([&] { return !tools->busy(); }));
    settleFrames();
    EXPECT_FALSE(tools->noticeShown());
    EXPECT_TRUE(tools->dialogOpen());

    // Replaces the port, whose current flag is now false. The rebinding inside reachReviewed also
    // closes the dialog that was left open above.
    SetUp();
    reachReviewed();
    // The address is given explicitly with key 'b' so that the text checked below can be traced to
    // this answer. The snapshot's redaction count of 1 supplies the last part of the message.
    port->publishes.append(Port::answer(withPublished(publicationState(3), snapshotOf({overview}, false, 1),
                                                      QUrl(QStringLiteral("http://127.0.0.1:8080/desktop/knowledge/") + publicationKey('b')))));
    click(QStringLiteral("knowledge.publish.confirm"));
    ASSERT_TRUE(pumpUntil([&] { return tools->noticeShown(); }));
    settleFrames();
    EXPECT_FALSE(tools->dialogOpen());
    EXPECT_EQ(scene.item(QStringLiteral("knowledge.publish.notice"))->property("title").toString(), u"문서 묶음을 게시했어요");
    EXPECT_EQ(scene.item(QStringLiteral("knowledge.publish.notice"))->property("message").toString(),
              QStringLiteral("127.0.0.1:8080/desktop/knowledge/") + publicationKey('b') + QStringLiteral(" · 1편 · 가림 1건"));
    // The address is displayed without its scheme, both here and in the notice.
    EXPECT_EQ(tools->address(), QStringLiteral("127.0.0.1:8080/desktop/knowledge/") + publicationKey('b'));
    click(QStringLiteral("knowledge.publish.copy"));
    EXPECT_EQ(text(QStringLiteral("knowledge.publish.copy")), u"복사됨");
    scene.saveScreenshots(QStringLiteral("knowledge-publish-notice"));
}

TEST_F(PublicationToolsView, AnotherDocumentListWhileOpenDisposesTheControllerAndReloads)
{
    openDialog();
    KnowledgePublicationController* first = tools->controller();
    // The answer for the load that the new binding starts by itself.
    port->loads.append(Port::answer(publicationState(1)));
    bindDocuments({overviewDocument});
    EXPECT_NE(tools->controller(), first);
    EXPECT_FALSE(tools->dialogOpen());
    EXPECT_FALSE(dialogShown());
    // Two loads come from openDialog and the third from the rebinding. Waiting for the state as
    // well makes sure the answer has arrived, not just that the call was made.
    ASSERT_TRUE(pumpUntil([&] { return port->loadCalls == 3 && tools->controller()->state(); }));
    // Another list object rebinds even with equal documents; the same one again changes nothing.
    KnowledgePublicationController* second = tools->controller();
    // Kept in a variable because copies of a QList share their data, so both calls below hand over
    // the same list. A list written out in each call would be a new one every time.
    const QList<KnowledgeDocument> kept = {overviewDocument};
    tools->setInputs(port, kept, QStringLiteral("알파"));
    KnowledgePublicationController* third = tools->controller();
    tools->setInputs(port, kept, QStringLiteral("알파"));
    EXPECT_NE(third, second);
    EXPECT_EQ(tools->controller(), third);
}

TEST_F(PublicationToolsView, AFailedLoadShowsTheCommonErrorInTheDialog)
{
    port->loads.append(Port::answer(publicationState(1)));
    // The load on binding succeeds and the one on opening fails, so the dialog opens anyway and
    // carries the error.
    port->loads.append(Port::failure());
    bindDocuments(documents);
    click(QStringLiteral("knowledge.publish.open"));
    ASSERT_TRUE(dialogShown());
    EXPECT_TRUE(scene.item(QStringLiteral("knowledge.publish.error"))->isVisible());
    EXPECT_EQ(text(QStringLiteral("knowledge.publish.error")), KnowledgePublicationController::commonError);
}

TEST_F(PublicationToolsView, TheRetryButtonPublishesAgainAfterAFailureAndReopensAfterAChange)
{
    struct Case {
        const char* what;
        KnowledgePublicationState reloaded;
        const char* label;
        int publishes;
        bool reopened;
    };
    // In the first row the reload still shows the confirmed draft at version 2, so the button
    // sends the publish again, making 2 calls. In the second, version 6 without that draft means
    // there is nothing left to resend, so the button reopens the dialog and the count stays at 1.
    const QList<Case> cases{
        {"failed", withDraft(publicationState(2), {overview}, publicationKey('d'), later(), 1), "다시 게시", 2, false},
        {"changed", publicationState(6), "게시 정보 확인", 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        reachReviewed();
        port->publishes.append(Port::failure());
        port->loads.append(Port::answer(c.reloaded));
        click(QStringLiteral("knowledge.publish.confirm"));
        ASSERT_TRUE(pumpUntil([&] { return tools->noticeShown(); })) << c.what;
        settleFrames();
        EXPECT_FALSE(tools->dialogOpen()) << c.what;
        EXPECT_EQ(text(QStringLiteral("knowledge.publish.retry")), QString::fromUtf8(c.label)) << c.what;
        // Both possible follow-ups are queued for every row: the publish answer serves the first
        // row, and the load answer serves the reopened dialog in the second.
        port->publishes.append(Port::answer(withPublished(publicationState(3), snapshotOf({overview}, false, 1))));
        port->loads.append(Port::answer(c.reloaded));
        click(QStringLiteral("knowledge.publish.retry"));
        ASSERT_TRUE(pumpUntil([&] { return !tools->busy(); })) << c.what;
        EXPECT_EQ(port->publishCalls.size(), c.publishes) << c.what;
        EXPECT_EQ(tools->dialogOpen(), c.reopened) << c.what;
    }
}

TEST_F(PublicationToolsView, TheWithdrawalAsksFirstAndCloses)
{
    // The same pair of loads as in openDialog, but with a bundle already published, which is what
    // makes the withdrawal button visible.
    port->loads.append(Port::answer(withPublished(publicationState(1), snapshotOf({overview}, false))));
    port->loads.append(Port::answer(withPublished(publicationState(1), snapshotOf({overview}, false))));
    bindDocuments(documents);
    click(QStringLiteral("knowledge.publish.open"));
    ASSERT_TRUE(scene.item(QStringLiteral("knowledge.publish.revoke"))->isVisible());
    // The first click just turns the dialog into a question. The withdrawal is sent by the
    // separate confirm button, so its answer is queued after the question has been checked.
    click(QStringLiteral("knowledge.publish.revoke"));
    EXPECT_EQ(tools->dialogTitle(), u"문서 묶음을 비공개로 전환할까요?");
    scene.saveScreenshots(QStringLiteral("knowledge-publish-withdrawal"));
    port->revokes.append(Port::answer(publicationState(2)));
    click(QStringLiteral("knowledge.publish.revoke.confirm"));
    ASSERT_TRUE(pumpUntil([&] { return tools->noticeShown(); }));
    settleFrames();
    EXPECT_FALSE(tools->dialogOpen());
    EXPECT_EQ(tools->noticeTitle(), u"문서 묶음을 비공개로 전환했어요");
    // After the withdrawal there is no public address left to show or copy.
    EXPECT_TRUE(tools->address().isEmpty());
}

} // namespace
} // namespace varnel::renewal_app::testing
