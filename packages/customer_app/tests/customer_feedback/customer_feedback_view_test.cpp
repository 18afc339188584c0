/*
 * Drives the feedback page inside a test scene and checks what its items show. A test seeds the
 * fake service and then calls showPage, which signs in, builds the page and waits for its first
 * list. From there it presses items by object name, runs settle for the service's answers and
 * settleScene for the animations, and reads properties back from the items. Both waits are needed
 * after an action that sends a request, since the scene can only show an answer that has arrived.
 */
#include "customer_app/customer_feedback/customer_feedback.h"

#include "customer_app/customer_issue_form/customer_issue_form.h"
#include "customer_app/tests/customer_feedback/customer_feedback_fixture.h"
#include "customer_app/tests/support/customer_pictures.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QQmlEngine>
#include <QTemporaryDir>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;

class CustomerFeedbackViewTest : public CustomerFeedbackFixture {
protected:
    void TearDown() override
    {
        // The page works on a plain pointer to the service, so it has to go before the base class
        // starts its teardown.
        page.reset();
        CustomerFeedbackFixture::TearDown();
    }

    // The page as the shell places it, signed in as `user`.
    void showPage(const QString& user)
    {
        signInAs(user);
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        page = std::make_unique<CustomerFeedback>(service.get());
        // An item created in C++ has no QML context of its own, so it borrows the scene's root
        // context.
        QQmlEngine::setContextForObject(page.get(), scene.engine().rootContext());
        page->setSize({1100, 860});
        page->setParentItem(scene.item(QStringLiteral("host")));
        // Answers first, animations second: the list has to arrive before the scene can move to
        // its look.
        settle();
        settleScene();
    }

    // Past dialog routes and the buttons' move to their first look.
    void settleScene()
    {
        // Advances 650 ms of animation time in all: four steps of 100 ms, then one of 250 ms. The
        // grab in between renders a frame, so a transition that begins with that frame still has
        // the last step to finish in.
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
        scene.step(250ms);
        scene.grab();
    }

    // A missing item is recorded as a test failure, but the test runs on, so callers have to be
    // ready for null.
    QQuickItem* shown(const QString& key) const
    {
        QQuickItem* found = scene.item(key);
        EXPECT_NE(found, nullptr) << key.toStdString();
        return found;
    }

    // Invokes the item's "pressed" by name instead of sending pointer input, so neither the item's
    // position nor its enabled state plays a part. Tests of disabled controls therefore read
    // enabled instead.
    void press(const QString& key)
    {
        if (QQuickItem* target = shown(key))
            QMetaObject::invokeMethod(target, "pressed");
    }

    // The state is read from the kit button nested inside the named item, not from that item
    // itself. An unknown key also fails the test through shown.
    bool enabled(const QString& key) const
    {
        QQuickItem* button = shown(key);
        auto* kit = button ? button->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.kit")) : nullptr;
        return kit && kit->property("isEnabled").toBool();
    }

    // Looks the item up directly and not through shown, because an item that was never created
    // counts as hidden here and is no failure. An item inside a hidden parent is hidden too.
    bool visible(const QString& key) const
    {
        QQuickItem* found = scene.item(key);
        return found && found->isVisible();
    }

    // Empty both for an item without text and for a missing one, but the missing one is also
    // recorded as a failure.
    QString text(const QString& key) const
    {
        QQuickItem* found = shown(key);
        return found ? found->property("text").toString() : QString();
    }

    // Null while no form is open, which the tests also use to check that it has closed. The model
    // should not be used after that point.
    CustomerIssueFormModel* formModel() const
    {
        QQuickItem* form = scene.item(QStringLiteral("customer.issueForm"));
        return form ? form->property("model").value<CustomerIssueFormModel*>() : nullptr;
    }

    // Declared before the scene, so it outlives it.
    vexa_kit::ManualAnimationDriver animations;
    // The root item's object name is the one showPage looks up to place the page, and its size
    // matches the page's 1100 by 860.
    vexa_kit::KitScene scene{QStringLiteral("Item { objectName: \"host\"; width: 1100; height: 860 }"),
                             {QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, {1100, 860},
                             QStringLiteral("VarnelTheme.dark")};
    // Declared after the scene, so even without the reset in TearDown it would be destroyed first.
    std::unique_ptr<CustomerFeedback> page;
    QTemporaryDir folder;
};

TEST_F(CustomerFeedbackViewTest, TheListWithItsFiltersAndPager)
{
    // Issues 1 to 34 come from here, and the bug seeded below becomes 35. Its vote button is
    // pressed on the first page, and the 35 issues end on page 2, where the next button is off.
    seedIssues(34, Json{{"votes", 12}, {"status", "planned"}, {"title", "다크 모드 지원"}});
    const Json bug{{"title", "결제 화면이 멈춰요"}, {"kind", "bug"}, {"status", "inProgress"}, {"authorEmail", kCustomer},
                   {"createdAt", "2026-04-01T09:00:00Z"}, {"votes", 7}};
    fake->seed(Json{{"feedbackIssues", Json::array({bug})}});
    showPage(customerId);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    ASSERT_TRUE(visible(QStringLiteral("customer.feedback.list")));
    press(QStringLiteral("customer.feedback.vote.35"));
    settle();
    settleScene();
    EXPECT_EQ(text(QStringLiteral("customer.feedback.page")), QStringLiteral("1"));
    EXPECT_FALSE(enabled(QStringLiteral("customer.feedback.previous")));
    EXPECT_TRUE(enabled(QStringLiteral("customer.feedback.next")));
    EXPECT_FALSE(visible(QStringLiteral("customer.feedback.empty")));
    EXPECT_FALSE(visible(QStringLiteral("customer.feedback.progress")));
    scene.saveScreenshots(QStringLiteral("customer-feedback-list"), animations);

    press(QStringLiteral("customer.feedback.next"));
    settle();
    settleScene();
    EXPECT_EQ(text(QStringLiteral("customer.feedback.page")), QStringLiteral("2"));
    EXPECT_TRUE(enabled(QStringLiteral("customer.feedback.previous")));
    EXPECT_FALSE(enabled(QStringLiteral("customer.feedback.next")));
}

TEST_F(CustomerFeedbackViewTest, WhileBusyTheControlsAreOffAndAFailureShowsItsRowNotTheEmptyText)
{
    // Has to be set before showPage, which sends the first list request. Settling does not use up
    // the 5 s, so the page can be examined while it is still busy.
    fake->injectNext(QStringLiteral("customerFeedback"), QStringLiteral("list"), {.delay = 5s});
    showPage(customerId);
    EXPECT_TRUE(visible(QStringLiteral("customer.feedback.progress")));
    EXPECT_FALSE(enabled(QStringLiteral("customer.feedback.fileBug")));
    EXPECT_FALSE(enabled(QStringLiteral("customer.feedback.search.submit")));
    EXPECT_FALSE(visible(QStringLiteral("customer.feedback.empty")));
    // Lets the delayed answer through. Nothing was seeded, so the empty text appears now, and not
    // while the answer was still pending.
    tick(5s);
    settleScene();
    EXPECT_TRUE(visible(QStringLiteral("customer.feedback.empty")));

    // The injected status is spent on the request sent by the home button, so the later reload
    // succeeds and the failure row goes away.
    fake->injectNext(QStringLiteral("customerFeedback"), QStringLiteral("list"), {.status = 500});
    press(QStringLiteral("customer.feedback.home"));
    settle();
    settleScene();
    EXPECT_TRUE(visible(QStringLiteral("customer.feedback.failure")));
    EXPECT_EQ(text(QStringLiteral("customer.feedback.failure.text")), QStringLiteral("불러오지 못했습니다. 다시 시도해 주세요."));
    EXPECT_FALSE(visible(QStringLiteral("customer.feedback.empty")));
    press(QStringLiteral("customer.feedback.reload"));
    settle();
    settleScene();
    EXPECT_FALSE(visible(QStringLiteral("customer.feedback.failure")));
}

TEST_F(CustomerFeedbackViewTest, AnOpenIssueWithItsScreenshotAndCommentsAndTheStatusOnlyForAdministrators)
{
    Json comments = Json::array({Json{{"authorEmail", kCustomer}, {"createdAt", "2026-04-02T10:00:00Z"}, {"body", "저도 같은 문제가 있어요."}},
                                 Json{{"authorEmail", "admin@example.test"}, {"createdAt", "2026-04-03T11:00:00Z"},
                                      {"body", "<b>확인</b>했습니다. 다음 배포에서 고칠게요."}}});
    Json issue{{"title", "결제 버튼이 눌리지 않아요"}, {"kind", "bug"}, {"status", "open"}, {"authorEmail", kCustomer},
               {"createdAt", "2026-04-01T09:00:00Z"}, {"description", "결제 화면에서 버튼을 눌러도 반응이 없습니다."},
               {"reason", "결제가 진행되어야 합니다."}, {"steps", "1. 장바구니\n2. 결제"}, {"votes", 4},
               {"screenshot", encodedPicture(customerTestImage(480, 300), "png").toBase64().toStdString()}, {"comments", comments}};
    fake->seed(Json{{"feedbackIssues", Json::array({issue})}});
    showPage(customerId);
    press(QStringLiteral("customer.feedback.row.1"));
    settle();
    settleScene();
    ASSERT_TRUE(visible(QStringLiteral("customer.feedback.issue")));
    EXPECT_EQ(text(QStringLiteral("customer.feedback.issue.title")), QStringLiteral("#1  결제 버튼이 눌리지 않아요"));
    EXPECT_TRUE(visible(QStringLiteral("customer.feedback.screenshot")));
    EXPECT_LE(shown(QStringLiteral("customer.feedback.screenshot"))->height(), 320);
    EXPECT_FALSE(visible(QStringLiteral("customer.feedback.screenshot.unreadable")));
    // The account has no plan yet, so the status control stays hidden until the same account is
    // stored again as an administrator below.
    EXPECT_FALSE(visible(QStringLiteral("customer.feedback.status")));
    EXPECT_TRUE(visible(QStringLiteral("customer.feedback.section.2")));
    // Comments come from users, so tags such as those in "<b>확인</b>" must appear as typed. The
    // check takes the last child item as the body, so an item added after it would break this
    // line.
    EXPECT_EQ(shown(QStringLiteral("customer.feedback.comment.1"))->childItems().last()->property("textFormat").toInt(), int(Qt::PlainText));
    scene.saveScreenshots(QStringLiteral("customer-feedback-issue"), animations);
    QQuickItem* scroll = shown(QStringLiteral("customer.feedback.scroll"));
    // Scrolls to the end: content 1200 high in a view 800 high would give a contentY of 400.
    scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
    scene.saveScreenshots(QStringLiteral("customer-feedback-issue-comments"), animations);

    // Storing the account under the same email changes its plan while the session stays the same.
    // The reload is what brings the new right to the page.
    fake->putAccount(Json{{"email", kCustomer}, {"displayName", "고객"}, {"plan", "admin"}});
    page->board().reload();
    settle();
    settleScene();
    EXPECT_TRUE(visible(QStringLiteral("customer.feedback.status")));
}

TEST_F(CustomerFeedbackViewTest, TheFormInBothKindsCannotBeClosedWhileItSubmitsAndItsIssueOpens)
{
    // Sixteen existing issues make the one created below number 17.
    seedIssues(16);
    showPage(customerId);
    press(QStringLiteral("customer.feedback.fileBug"));
    settleScene();
    CustomerIssueFormModel* model = formModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->kind(), QStringLiteral("bug"));
    model->title()->setText(QStringLiteral("첨부한 사진이 돌아가요"));
    model->steps()->setText(QStringLiteral("1. 사진 첨부\n2. 등록"));
    const QString picture = folder.filePath(QStringLiteral("shot.png"));
    QFile out(picture);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(encodedPicture(customerTestImage(320, 200), "png"));
    out.close();
    // The scripted dialog reads this when it is asked, so it has to be set before the attach
    // button is pressed.
    pickAnswer = picture;
    press(QStringLiteral("customer.issueForm.attach"));
    settle();
    settleScene();
    // The title is filled in but the description is not, so the form stays open with an error and
    // keeps the attached picture.
    press(QStringLiteral("customer.issueForm.submit"));
    settleScene();
    EXPECT_EQ(text(QStringLiteral("customer.issueForm.field.description.error")), QStringLiteral("내용을 입력해 주세요."));
    EXPECT_TRUE(visible(QStringLiteral("customer.issueForm.preview")));
    EXPECT_LE(shown(QStringLiteral("customer.issueForm.preview"))->height(), 140);
    scene.saveScreenshots(QStringLiteral("customer-issue-form-bug"), animations);

    press(QStringLiteral("customer.issueForm.kind.improvement"));
    settleScene();
    // The field leaves the scene, though the steps were typed earlier. The request checked at the
    // end carries them as an empty text.
    EXPECT_EQ(scene.item(QStringLiteral("customer.issueForm.field.steps")), nullptr);
    model->description()->setText(QStringLiteral("회전된 사진을 바로 세워 주세요."));
    scene.saveScreenshots(QStringLiteral("customer-issue-form-improvement"), animations);

    // Holds the answer back for 5 s so that the submitting state can be observed.
    fake->injectNext(QStringLiteral("customerFeedback"), QStringLiteral("create"), {.delay = 5s});
    press(QStringLiteral("customer.issueForm.submit"));
    settle();
    settleScene();
    EXPECT_TRUE(model->busy());
    EXPECT_EQ(shown(QStringLiteral("customer.issueForm.submit"))->property("label").toString(), QStringLiteral("처리 중…"));
    press(QStringLiteral("customer.issueForm.cancel"));
    scene.key(Qt::Key_Escape);
    settleScene();
    // Comparing the pointers shows that the same form is still open, not merely some form.
    ASSERT_EQ(formModel(), model) << "neither 취소 nor escape closes the form while it submits";

    // After the delay the scene steps let the form close, and the second settle serves the
    // requests for opening the new issue.
    tick(5s);
    settleScene();
    settle();
    settleScene();
    EXPECT_EQ(scene.item(QStringLiteral("customer.issueForm")), nullptr);
    EXPECT_EQ(sent("create").last()["steps"], "");
    ASSERT_TRUE(page->board().onIssue());
    EXPECT_EQ(page->board().openIssue()->id, 17);
    EXPECT_EQ(text(QStringLiteral("customer.feedback.issue.title")), QStringLiteral("#17  첨부한 사진이 돌아가요"));
}

TEST_F(CustomerFeedbackViewTest, EscapeClosesAnIdleFormWithoutAnIssue)
{
    showPage(customerId);
    press(QStringLiteral("customer.feedback.fileImprovement"));
    settleScene();
    ASSERT_NE(formModel(), nullptr);
    EXPECT_EQ(formModel()->kind(), QStringLiteral("improvement"));
    scene.key(Qt::Key_Escape);
    settleScene();
    // Gives a request that was wrongly sent the time to reach the service, so that the empty list
    // below means something.
    settle();
    EXPECT_EQ(formModel(), nullptr);
    EXPECT_FALSE(page->board().onIssue());
    EXPECT_TRUE(sent("create").isEmpty());
}

} // namespace
} // namespace varnel::customer_app::testing
