/*
 * Builds the customer knowledge page as a QML scene against a fake server and checks what it
 * shows, which requests it sends and how its dialogs open and close. The fixture signs a service
 * in, and show() builds the scene and hands the page model its clipboard and then the service,
 * after which the first load runs. Stored documents and injected replies must therefore be in
 * place before show(). Server and clipboard delays run on fake time moved by tick(), while
 * settleAll() plays animation frames without reaching those delays, so a test can look at the page
 * halfway through a load or a copy.
 */
#include "customer_app/knowledge/customer_clipboard.h"
#include "customer_app/knowledge/customer_knowledge_dialogs.h"
#include "customer_app/knowledge/customer_knowledge_page_model.h"
#include "customer_app/publication/publication_url_label.h"

#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using fake_service::FakeInjection;
using varnel::testing::runTask;
using vexa_kit::KitScene;

// Expected wherever a failure carries no knowledge code the page has a text for.
const QString kGeneric = QStringLiteral("요청을 완료하지 못했어요. 잠시 후 다시 시도해 주세요.");
// Expected both when the page itself refuses a save after a reload and when an exception carries
// the code knowledge_project_changed.
const QString kProjectChanged = QStringLiteral("선택한 앱이 변경됐어요. 내용을 복사해 두고 문서를 다시 열어 주세요.");

// The defaults describe a document that is up to date and unpublished. The summary is always
// empty, so the badges built from these documents depend on the id, the content and the flags.
Json document(const char* id, const char* title, const char* content, bool outdated = false, bool published = false)
{
    return Json{{"id", id}, {"title", title}, {"summary", ""}, {"content", content}, {"outdated", outdated}, {"published", published}};
}

// A load answer as the service sends it: the documents as JSON text.
QByteArray knowledgeReply(const char* projectId, const Json& documents)
{
    // The version and canWrite travel as strings, and the documents are dumped once on their own
    // and then embedded as a string, so they are JSON inside JSON. The project id is a parameter
    // so that a test can answer for a project other than the one asked about.
    return dumpJson(Json{{"projectId", projectId}, {"version", "0"}, {"canWrite", "true"}, {"sourceRevisionId", ""},
                         {"publicUrl", ""}, {"documents", dumpJson(documents).toStdString()}});
}

// Puts the text after fake time has moved on by `delay`, or fails.
class FakeClipboard final : public CustomerClipboard {
public:
    // The timer source is borrowed, not owned, and has to outlive the clipboard and any copy still
    // waiting in it.
    explicit FakeClipboard(TimerSource* timers) : timers_(timers) {}
    QCoro::Task<void> setText(QString text) override
    {
        if (delay.count() > 0)
            co_await timers_->sleep(delay);
        // Read after the sleep, so a test can still change the outcome while a copy waits. A
        // refused copy throws before the text is stored, which means texts counts successful
        // copies only.
        if (fails)
            throw StateError(QStringLiteral("clipboard refused"));
        texts << text;
    }
    TimerSource* timers_;
    std::chrono::milliseconds delay{0};
    bool fails = false;
    QStringList texts;
};

class CustomerKnowledgePageTest : public CustomerServiceFixture {
protected:
    void SetUp() override
    {
        service = makeService();
        signIn(*service);
        // Drops whatever signing in sent, so the request log starts with the page's own traffic.
        fake->clearRequests();
    }

    void TearDown() override
    {
        // The page goes first, while the service and clipboard its model was given still exist and
        // before the base fixture takes down its part.
        scene.reset();
        CustomerServiceFixture::TearDown();
    }

    // May be called repeatedly in one test: each call replaces the scene with a fresh page that
    // loads again, while the service and its stored documents carry over. A failed assertion here
    // returns from show() only, not from the calling test.
    void show(QSize size = QSize(1000, 760))
    {
        scene = std::make_unique<KitScene>(
            QStringLiteral("CustomerKnowledgePage { objectName: \"page\"; anchors.fill: parent; projectId: \"app-1\"; "
                           "projectName: \"예시 앱\"; controller: null }"),
            QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, size, QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        // With a null controller the model gets its collaborators by hand. The clipboard comes
        // first, so it is in place before the service makes loading possible.
        model()->setClipboard(&clipboard);
        model()->setService(service.get());
        settleAll();
    }

    // Needs a scene from show(), since the page item is dereferenced unchecked.
    CustomerKnowledgePageModel* model() const
    {
        return scene->item(QStringLiteral("page"))->property("model").value<CustomerKnowledgePageModel*>();
    }

    QQuickItem* item(const QString& key) const { return scene->item(key); }
    // Like active() below, this dereferences the item unchecked, so it suits only items known to
    // exist. To test for absence, compare item() with nullptr.
    QString text(const char* key) const { return item(QLatin1String(key))->property("text").toString(); }
    bool active(const char* key) const { return item(QLatin1String(key))->property("active").toBool(); }

    // The wire, then the scene's frames and the dialog transitions.
    void settleAll()
    {
        settle();
        // Two steps of 150 ms carry the transitions forward, and the zero steps around them let
        // bindings and newly created items reach a frame before and after each.
        for (const auto by : {0ms, 150ms, 0ms, 150ms, 0ms}) {
            scene->step(by);
            scene->grab();
            QCoreApplication::sendPostedEvents();
            // Without a running event loop, objects released through deleteLater() are destroyed
            // only when this event type is requested explicitly. Checks that a closed dialog is
            // gone depend on it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Answers any request that the frames or events above set off.
        settle();
    }

    void press(const char* key)
    {
        QQuickItem* pressed = item(QLatin1String(key));
        ASSERT_NE(pressed, nullptr) << key;
        // Emits the signal directly instead of sending a pointer event, so neither an inactive
        // state nor an item lying on top stops the press. What happens next is up to the page's
        // own handling.
        QMetaObject::invokeMethod(pressed, "pressed");
        settleAll();
    }

    // Gives null both when no such dialog is open and when its model is of another type, so
    // callers assert on the result before using it.
    template <class Dialog>
    Dialog* dialog(const char* key) const
    {
        QQuickItem* view = item(QLatin1String(key));
        return view ? view->property("model").value<Dialog*>() : nullptr;
    }

    // Applies to the next load only, so it has to be queued before the show() or press that starts
    // that load.
    void injectLoad(FakeInjection injection) { fake->injectNext(QStringLiteral("customerKnowledge"), QStringLiteral("load"), injection); }

    int calls(const char* method) const { return fake->countRequests(QStringLiteral("customerKnowledge"), QLatin1String(method)); }

    // The stand-in's knowledge for the app: two written and published documents, the others blank.
    void publishTwo()
    {
        const QString app = QStringLiteral("app-1");
        runTask(service->saveKnowledge(app, QStringLiteral("usage"), QStringLiteral("쓰는 법"), QStringLiteral("본문"), 0, QString()));
        runTask(service->saveKnowledge(app, QStringLiteral("rules"), QString(), QStringLiteral("규칙"), 1, QString()));
        const QStringList both{QStringLiteral("usage"), QStringLiteral("rules")};
        runTask(service->publishKnowledge(app, both, 2));
        fake->clearRequests();
    }

    std::unique_ptr<CustomerServerService> service;
    // The clipboard shares the fixture's fake clock, so one tick() moves server replies and copies
    // alike. Members are destroyed in reverse order, so the scene goes before the clipboard and
    // service it uses.
    FakeClipboard clipboard{&time};
    vexa_kit::ManualAnimationDriver animations;
    std::unique_ptr<KitScene> scene;
};

TEST_F(CustomerKnowledgePageTest, BeforeTheFirstAnswerNothingCanBeDoneThenTheFourDocumentsShow)
{
    // The 100 ms delay outlasts show(), because the frames stepped there don't move the fake
    // clock. The page is thus seen while its first load is pending, until tick() below lets the
    // answer through.
    injectLoad({.delay = 100ms});
    show();
    EXPECT_EQ(text("knowledge.documents.title"), u"문서 0편");
    EXPECT_TRUE(item(QStringLiteral("knowledge.documents.progress"))->isVisible());
    EXPECT_FALSE(active("knowledge.reorganise"));
    EXPECT_FALSE(active("knowledge.publish"));
    // The rows are made from the loaded documents, so before the answer the item doesn't exist at
    // all rather than being hidden.
    EXPECT_EQ(item(QStringLiteral("knowledge.document.overview")), nullptr);

    tick(100ms);
    settleAll();
    EXPECT_EQ(text("knowledge.documents.title"), u"문서 4편");
    EXPECT_FALSE(item(QStringLiteral("knowledge.documents.progress"))->isVisible());
    EXPECT_TRUE(active("knowledge.reorganise"));
    EXPECT_TRUE(active("knowledge.publish"));
    for (const char* id : {"overview", "usage", "rules", "staff"})
        EXPECT_NE(item(QStringLiteral("knowledge.document.") + QLatin1String(id)), nullptr) << id;
    EXPECT_EQ(text("knowledge.unpublished"), u"아직 게시하지 않았어요");
}

TEST_F(CustomerKnowledgePageTest, TheSideColumnStandsBesideThePanelFrom900Wide)
{
    // The two widths sit on either side of the boundary: 900 is the narrowest page with two
    // columns, and 899 already stacks them.
    const struct {
        int width;
        bool beside;
    } cases[] = {{900, true}, {899, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        show(QSize(c.width, 760));
        QQuickItem* documents = item(QStringLiteral("knowledge.documents"));
        QQuickItem* side = item(QStringLiteral("knowledge.side"));
        const QPointF panelAt = documents->mapToScene(QPointF());
        const QPointF sideAt = side->mapToScene(QPointF());
        if (c.beside) {
            EXPECT_EQ(side->width(), 380);
            EXPECT_EQ(sideAt.y(), panelAt.y());
            // Strictly greater, so a gap between the columns is required; touching edges would
            // fail.
            EXPECT_GT(sideAt.x(), panelAt.x() + documents->width());
            EXPECT_GE(documents->height(), 760 - 177);
        } else {
            EXPECT_EQ(sideAt.x(), panelAt.x());
            EXPECT_GE(sideAt.y(), panelAt.y() + documents->height());
            EXPECT_EQ(side->width(), documents->width());
        }
    }
}

TEST_F(CustomerKnowledgePageTest, AFailedLoadShowsTheNoticeAndItsRetryWaitsForTheNextLoad)
{
    // The second case is a successful reply for app-2 while the page shows app-1: it must be
    // treated as a failure, not displayed. The third carries a knowledge code and so gets its own
    // text instead of the generic one.
    const struct {
        const char* name;
        FakeInjection reply;
        QString shown;
    } cases[] = {
        {"service error", {.status = 500}, kGeneric},
        {"another project", {.status = 200, .body = knowledgeReply("app-2", Json::array())}, kGeneric},
        {"knowledge refusal", {.status = 400, .body = dumpJson(Json{{"className", "customer.CustomerWorkspaceException"},
                                                                  {"data", {{"code", "knowledge_conflict"}}}})},
         QStringLiteral("다른 곳에서 문서가 변경됐어요. 내용을 복사해 두고 다시 열어 주세요.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        injectLoad(c.reply);
        show();
        EXPECT_TRUE(item(QStringLiteral("knowledge.load-error"))->isVisible());
        EXPECT_EQ(item(QStringLiteral("knowledge.load-error"))->property("message").toString(), c.shown);
        EXPECT_EQ(text("knowledge.documents.title"), u"문서 0편");

        // A delayed success keeps the retry pending long enough to see its button inactive; an
        // immediate answer would be over before press() returns.
        injectLoad({.delay = 100ms});
        press("knowledge.retry");
        EXPECT_FALSE(active("knowledge.retry"));
        tick(100ms);
        settleAll();
        EXPECT_FALSE(item(QStringLiteral("knowledge.load-error"))->isVisible());
        EXPECT_EQ(text("knowledge.documents.title"), u"문서 4편");
    }
}

TEST_F(CustomerKnowledgePageTest, BadgesAndTheOutdatedNotice)
{
    // The overview is outdated and holds only spaces, which tests precedence: blank content wins,
    // so its badge says unwritten and not outdated. The staff guide has content and is current,
    // yet its badge says it isn't published.
    injectLoad({.status = 200, .body = knowledgeReply("app-1", Json::array({document("overview", "앱 소개", "  ", true),
                                                                            document("usage", "사용 방법", "본문", true),
                                                                            document("rules", "운영 규칙", "규칙"),
                                                                            document("staff", "직원용 안내", "안내")}))});
    show();
    const struct {
        const char* id;
        const char* label;
        QRgb colour;
    } badges[] = {
        {"overview", "작성 전", 0xFFF5A524}, {"usage", "갱신 필요", 0xFFF5A524}, {"rules", "최신", 0xFF3CCB7F}, {"staff", "게시 안 함", 0xFF90959B}};
    for (const auto& b : badges) {
        QQuickItem* badge = item(QStringLiteral("knowledge.badge.") + QLatin1String(b.id));
        ASSERT_NE(badge, nullptr) << b.id;
        EXPECT_EQ(badge->property("label").toString(), QString::fromUtf8(b.label)) << b.id;
        EXPECT_EQ(badge->property("tone").value<QColor>(), QColor::fromRgba(b.colour)) << b.id;
    }
    EXPECT_EQ(item(QStringLiteral("knowledge.outdated"))->property("title").toString(), u"앱 소개이 앱과 달라졌어요");
    scene->saveScreenshots(QStringLiteral("customer-knowledge-page"), animations);

    // "다시 정리" reviews the first outdated document.
    press("knowledge.reorganise");
    // The blank overview still counts as outdated here and comes before usage, so it is the one
    // opened.
    auto* review = dialog<CustomerKnowledgeDocumentDialogModel>("knowledge.document.dialog");
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->title(), u"앱 소개");
    EXPECT_TRUE(review->review());
}

TEST_F(CustomerKnowledgePageTest, ReorganisingWithoutOutdatedDocumentsReviewsTheFirst)
{
    show();
    press("knowledge.reorganise");
    auto* review = dialog<CustomerKnowledgeDocumentDialogModel>("knowledge.document.dialog");
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->title(), u"앱 소개");
    EXPECT_TRUE(review->review());
    scene->saveScreenshots(QStringLiteral("customer-knowledge-document"), animations);
    // A second dialog does not open over it.
    press("knowledge.publish");
    // The press reaches the page even with a dialog open, so this shows that the page itself
    // declines, not merely that the dialog covers the button.
    EXPECT_EQ(item(QStringLiteral("knowledge.publish.dialog")), nullptr);
}

TEST_F(CustomerKnowledgePageTest, SavingSendsTheTypedTextAndTheVersionSeenThenCloses)
{
    show();
    press("knowledge.document.usage");
    auto* editing = dialog<CustomerKnowledgeDocumentDialogModel>("knowledge.document.dialog");
    ASSERT_NE(editing, nullptr);
    // Opening a document from its row edits it, while the reorganise button opens the same dialog
    // in review mode.
    EXPECT_FALSE(editing->review());
    // The spaces around the summary are deliberate: the request below must carry them untrimmed.
    runTask(editing->save(QStringLiteral(" 요약 "), QStringLiteral("본문")));
    settleAll();
    const QList<fake_service::LoggedRequest> log = fake->requests();
    // The save must be the last request in the log, so the page doesn't load again afterwards. The
    // badge checked below therefore changes without another load.
    EXPECT_EQ(log.last().body, dumpJson(Json{{"projectId", "app-1"}, {"documentId", "usage"}, {"summary", " 요약 "}, {"content", "본문"},
                                             {"version", 0}, {"sourceRevisionId", ""}}));
    EXPECT_EQ(item(QStringLiteral("knowledge.document.dialog")), nullptr);
    QQuickItem* row = item(QStringLiteral("knowledge.badge.usage"));
    EXPECT_EQ(row->property("label").toString(), u"최신");
}

TEST_F(CustomerKnowledgePageTest, ASaveAfterAReloadIsRefusedHereAndKeepsTheDialog)
{
    show();
    press("knowledge.document.usage");
    auto* editing = dialog<CustomerKnowledgeDocumentDialogModel>("knowledge.document.dialog");
    ASSERT_NE(editing, nullptr);
    // Loads the same project again with nothing changed on the server. Even so, a dialog opened
    // before the reload may no longer save, because it belongs to the earlier load.
    model()->startLoad();
    settleAll();
    runTask(editing->save(QStringLiteral("요약"), QStringLiteral("본문")));
    settleAll();
    // The refusal happens before anything is sent. The dialog stays open with its message, so the
    // typed text can still be copied out, and it must not be left in its running state.
    EXPECT_EQ(calls("save"), 0);
    ASSERT_NE(item(QStringLiteral("knowledge.document.dialog")), nullptr);
    EXPECT_EQ(text("knowledge.document.error"), kProjectChanged);
    EXPECT_TRUE(item(QStringLiteral("knowledge.document.error"))->isVisible());
    EXPECT_FALSE(editing->running());
}

TEST_F(CustomerKnowledgePageTest, PublishingNothingWithdrawsAndOnlyWrittenDocumentsCanBeChosen)
{
    publishTwo();
    show();
    EXPECT_EQ(text("knowledge.published"), u"사용 방법 · 운영 규칙 2편 공개 중");
    EXPECT_TRUE(item(QStringLiteral("knowledge.copy"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("knowledge.unpublished"))->isVisible());
    press("knowledge.publish");
    auto* publishing = dialog<CustomerKnowledgePublishDialogModel>("knowledge.publish.dialog");
    ASSERT_NE(publishing, nullptr);
    scene->saveScreenshots(QStringLiteral("customer-knowledge-publish"), animations);
    EXPECT_EQ(publishing->selectedIds(), (QStringList{"usage", "rules"}));
    EXPECT_EQ(item(QStringLiteral("knowledge.publish.confirm"))->property("label").toString(), u"2편 게시");
    const QVariantList rows = publishing->rows();
    // Rows keep the document order overview, usage, rules, staff, so index 0 is the blank overview
    // and index 3 the staff guide.
    EXPECT_EQ(rows[0].toMap()[QStringLiteral("note")].toString(), u"내용을 먼저 작성해 주세요");
    EXPECT_EQ(rows[3].toMap()[QStringLiteral("note")].toString(), u"내부용");

    // The blank overview and the staff guide cannot be chosen.
    publishing->flip(QStringLiteral("overview"));
    publishing->setSelected(QStringLiteral("staff"), true);
    publishing->flip(QStringLiteral("usage"));
    publishing->setSelected(QStringLiteral("rules"), false);
    settleAll();
    EXPECT_TRUE(publishing->selectedIds().isEmpty());
    EXPECT_EQ(item(QStringLiteral("knowledge.publish.confirm"))->property("label").toString(), u"게시 중지");

    press("knowledge.publish.confirm");
    // An empty selection is a valid request that withdraws the publication. Version 3 is what the
    // three writes of publishTwo() left and the page then loaded.
    EXPECT_EQ(fake->requests().last().body, dumpJson(Json{{"projectId", "app-1"}, {"documentIds", Json::array()}, {"version", 3}}));
    EXPECT_EQ(item(QStringLiteral("knowledge.publish.dialog")), nullptr);
}

TEST_F(CustomerKnowledgePageTest, CopyingTheAddressSaysWhetherItWorkedUnlessThePageLoadedMeanwhile)
{
    publishTwo();
    show();
    int toasts = 0;
    QString last;
    // Counts toasts as the model emits them, apart from the items on screen, so a toast that must
    // not appear shows up as a changed count.
    QObject::connect(model(), &CustomerKnowledgePageModel::toast, [&](const QString&, const QString& title, const QString&) {
        ++toasts;
        last = title;
    });
    press("knowledge.copy");
    EXPECT_EQ(clipboard.texts, QStringList{model()->publicUrl()});
    EXPECT_EQ(last, u"주소를 복사했어요");
    ASSERT_NE(item(QStringLiteral("knowledge.toast")), nullptr);

    clipboard.fails = true;
    press("knowledge.copy");
    EXPECT_EQ(toasts, 2);
    EXPECT_EQ(last, u"주소를 복사하지 못했어요");
    scene->saveScreenshots(QStringLiteral("customer-knowledge-copy-failed"), animations);
    QStringList shownTitles;
    // Both toasts share one object name, so the item tree is walked to find them all. It is a
    // std::function because the lambda calls itself.
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* at) {
        if (at->objectName() == u"knowledge.toast")
            shownTitles << at->property("title").toString();
        for (QQuickItem* child : at->childItems())
            collect(child);
    };
    collect(scene->window().contentItem());
    // Sorting makes the check independent of stacking order. The expected list is in sorted order
    // too: the titles first differ after "복사", where "하" comes before "했".
    shownTitles.sort();
    EXPECT_EQ(shownTitles, (QStringList{QStringLiteral("주소를 복사하지 못했어요"), QStringLiteral("주소를 복사했어요")}));

    clipboard.fails = false;
    clipboard.delay = 100ms;
    // The copy is now waiting in its 100 ms sleep, since press() doesn't move the fake clock. The
    // load starts in between, and only then does tick() let the copy finish.
    press("knowledge.copy");
    model()->startLoad();
    tick(100ms);
    settleAll();
    // The copy itself still succeeds: two texts are stored, the first and this one, as the refused
    // copy stored none. Only its toast is dropped, so the count stays at 2.
    EXPECT_EQ(clipboard.texts.size(), 2);
    EXPECT_EQ(toasts, 2) << "the page loaded again while the address was being copied";
}

TEST(CustomerKnowledgeText, AddressLabelsAndFailureTexts)
{
    // An https address is shown without its scheme, while a plain http one keeps it, along with
    // its port.
    EXPECT_EQ(publicationUrlLabel(QUrl(QStringLiteral("https://k.example.com/app"))), u"k.example.com/app");
    EXPECT_EQ(publicationUrlLabel(QUrl(QStringLiteral("http://127.0.0.1:8/k"))), u"http://127.0.0.1:8/k");
    EXPECT_EQ(customerKnowledgeFailureText(std::make_exception_ptr(CustomerKnowledgeException(QStringLiteral("knowledge_project_changed")))),
              kProjectChanged);
    // An exception of another type gets the generic text, and its own message never reaches the
    // customer.
    EXPECT_EQ(customerKnowledgeFailureText(std::make_exception_ptr(std::runtime_error("boom"))), kGeneric);
}

} // namespace
} // namespace varnel::customer_app::testing
