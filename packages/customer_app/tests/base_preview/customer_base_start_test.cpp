/*
 * Builds the customer start page inside a test scene and checks its texts, its phone preview, its
 * start button and its layout at several widths. A test signs in first and then shows the page,
 * because the page's inputs are taken from the controller at that moment. After a later change of
 * the controller the test hands over fresh inputs and grabs a frame before it reads the page
 * again. The fixture's preview builder notes every address it is asked for, so a test can tell a
 * hosted preview from the built-in sample and spot an unwanted reload.
 */
#include "customer_app/base_preview/customer_base_start_model.h"
#include "customer_app/base_preview/customer_preview_theme.h"
#include "customer_app/tests/base_preview/base_preview_scene.h"
#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "ui/preview/varnel_preview_viewport.h"
#include "vexa_kit/theme/theme.h"

namespace varnel::customer_app::testing {
namespace {

using vexa_kit::KitScene;
using vexa_kit::ManualAnimationDriver;

// Holds what the tests share: the page shown last and the list of previews it asked for. Both
// belong to one test, so a test that calls show several times overwrites the page pointer while
// the list keeps growing.
class CustomerBaseStartTest : public CustomerControllerFixture {
protected:
    // The page filling a scene of `width`, placed as the shell places it.
    std::unique_ptr<KitScene> show(int width, int height = 900)
    {
        auto scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"slot\"; anchors.fill: parent }"),
                                                QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")},
                                                QSize(width, height), QStringLiteral("VarnelTheme.dark"));
        // A scene that failed to load goes back without a page. Callers therefore assert ok()
        // before they touch the page or look up items.
        if (!scene->ok())
            return scene;
        page = makeCustomerBaseStart(scene->engine(), inputs(), scene->item(QStringLiteral("slot")));
        EXPECT_NE(page, nullptr);
        // Rendering a frame brings the layout up to date, so positions and sizes can be read
        // straight after show returns.
        scene->grab();
        return scene;
    }

    // What the shell hands over now: its start action follows the controller.
    CustomerBaseStartInputs inputs()
    {
        // The start action is worked out anew on each call and reflects the controller at that
        // moment. Inputs made before a start began do not show that it is running.
        return {.controller = controller.get(),
                .start = customerBaseStartAction(controller.get()),
                .previewBuilder = [this](const QString& address, int token) -> QQuickItem* {
                    // The token is kept beside the address so a test can check both arguments of
                    // the call. The plain item handed back stands for the web page and is found
                    // again by its object name.
                    built.push_back({address, token});
                    auto* item = new QQuickItem;
                    item->setObjectName(QStringLiteral("hosted.page"));
                    return item;
                }};
    }

    // The shell gives the page new inputs after every change of the controller.
    void rebuildInputs() { model()->setInputs(inputs()); }

    // Needs a page from show. The cast gives null if the property holds another type.
    CustomerBaseStartModel* model() const { return page->property("model").value<CustomerBaseStartModel*>(); }

    static QString textOf(const KitScene& scene, const char* key) { return scene.item(QLatin1String(key))->property("text").toString(); }

    static bool startEnabled(const KitScene& scene)
    {
        // The enabled state lives on the kit button inside the keyed item, not on the keyed item
        // itself. If either of the two is missing the answer is false, the same as for a button
        // that is off.
        QQuickItem* button = scene.item(QStringLiteral("customer.base.start-button"));
        auto* kit = button ? button->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.kit")) : nullptr;
        return kit && kit->property("isEnabled").toBool();
    }

    QQuickItem* page = nullptr;
    std::vector<std::pair<QString, int>> built;
};

TEST_F(CustomerBaseStartTest, WithoutAppsThePageInvitesAStartAndItsPhoneShowsTheHostedBaseApp)
{
    // Signing in comes before show, since the inputs are read from the controller while the page
    // is being built.
    signInAs(userId);
    auto scene = show(1280);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    EXPECT_EQ(textOf(*scene, "customer.base.heading"), u"기본 앱에서 바로 시작해요");
    EXPECT_EQ(textOf(*scene, "customer.base.subline"), u"앱마다 따로 고치고 따로 출시해요. 지금 앱은 0개예요.");
    EXPECT_EQ(scene->item(QStringLiteral("customer.base.heading"))->property("size").toDouble(), 32);
    EXPECT_FALSE(shownKey(*scene, QStringLiteral("customer.base.notice")));
    for (const char* key : {"customer.base.start", "customer.base.card", "customer.base.phone", "customer.base.start-button"})
        EXPECT_TRUE(shownKey(*scene, QLatin1String(key))) << key;
    EXPECT_TRUE(startEnabled(*scene));

    // One showing asks for exactly one preview; the assertion also guards the indexing below.
    ASSERT_EQ(built.size(), 1u);
    // The expected address is the fake's own base with the port at its end swapped, so a base
    // ending in :5000/ ends in :8082/ before the path is added. The pattern is anchored to the end
    // and leaves the rest of the base alone.
    EXPECT_EQ(built[0].first, fake->baseUrl().toString().replace(QRegularExpression(QStringLiteral(":\\d+/$")), QStringLiteral(":8082/")) +
                                      QStringLiteral("customer/base/index.html"));
    EXPECT_EQ(built[0].second, 0);
    QQuickItem* hosted = scene->item(QStringLiteral("hosted.page"));
    ASSERT_NE(hosted, nullptr);
    // Looking up from the hosted item finds the phone viewport around it, so a page placed there
    // is previewed as on a phone.
    EXPECT_EQ(ui::VarnelPreviewViewport::maybeOf(hosted), ui::VarnelPreviewDevice::phone());
    // The sample must not exist at all here, which is stricter than being hidden.
    EXPECT_EQ(scene->item(QStringLiteral("customer.base.phone.sample")), nullptr);
    // The tiny allowance absorbs floating-point rounding at the upper bound.
    EXPECT_LE(scene->item(QStringLiteral("customer.base.phone"))->width(), 179.159 + 1e-9);
}

TEST_F(CustomerBaseStartTest, WithoutAWebOriginThePhoneShowsTheBuiltInSample)
{
    // Declared ahead of the scene so that it is in place while the scene is built and is destroyed
    // after it.
    ManualAnimationDriver animations;
    withoutWebOrigin();
    signInAs(userId);
    auto scene = show(1280);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    // With no web origin there is no address to load, so the builder is not called even once.
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(scene->item(QStringLiteral("customer.base.phone.hosted")), nullptr);
    ASSERT_TRUE(shownKey(*scene, QStringLiteral("customer.base.phone.sample")));
    QQuickItem* sample = scene->item(QStringLiteral("customer.base.phone.sample"))->findChild<QQuickItem*>(QStringLiteral("base.preview"));
    ASSERT_NE(sample, nullptr);
    QQuickItem* inside = sample->findChild<QQuickItem*>(QStringLiteral("base.preview.phone"));
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(vexa_kit::Theme::of(inside), CustomerPreviewTheme::light()) << "the sample keeps its light theme in the dark workspace";
    // The sample is laid out at 393 although the phone drawn at this page width is less than 180
    // wide. That keeps it in its phone layout whatever the size on screen.
    EXPECT_EQ(sample->width(), 393);
    EXPECT_EQ(sample->property("layout").toString(), u"phone");
    settleLook(*scene);
    scene->saveScreenshots(QStringLiteral("customer-base-start"), animations);
}

TEST_F(CustomerBaseStartTest, ARunningStartTurnsTheButtonOffAndAFailureComesBackAsTheNotice)
{
    signInAs(userId);
    auto scene = show(1280);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    // Only the next start fails with 503; the second click further down gets the normal answer.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("startFromBase"), {.status = 503});
    clickKey(*scene, QStringLiteral("customer.base.start-button"));
    // Checked before settle, while the request is still open, so this sees the running state and
    // not its result.
    EXPECT_TRUE(controller->startingFromBase());
    rebuildInputs();
    scene->grab();
    EXPECT_FALSE(startEnabled(*scene)) << "no second start while one runs";
    settle();
    EXPECT_FALSE(controller->startingFromBase());
    rebuildInputs();
    scene->grab();
    EXPECT_TRUE(startEnabled(*scene));
    ASSERT_TRUE(shownKey(*scene, QStringLiteral("customer.base.notice")));
    QQuickItem* notice = scene->item(QStringLiteral("customer.base.notice"));
    EXPECT_EQ(notice->property("title").toString(), u"기본 앱을 열지 못했어요");
    EXPECT_EQ(notice->property("message").toString(), *controller->errorText());

    // The retry needs no reset after the failure. Its success adds the first project, which
    // switches the heading and the count in the subline.
    clickKey(*scene, QStringLiteral("customer.base.start-button"));
    settle();
    rebuildInputs();
    scene->grab();
    ASSERT_EQ(controller->snapshot()->projects.size(), 1);
    EXPECT_EQ(textOf(*scene, "customer.base.heading"), u"새 앱도 기본 앱에서 시작해요");
    EXPECT_EQ(built.size(), 1u) << "new inputs leave the hosted page loaded";
    EXPECT_EQ(textOf(*scene, "customer.base.subline"), u"앱마다 따로 고치고 따로 출시해요. 지금 앱은 1개예요.");
}

TEST_F(CustomerBaseStartTest, TheCardAndTheStepsStackOnlyWhenNarrow)
{
    withoutWebOrigin();
    signInAs(userId);
    // The card and the steps change at different widths: 732 gives the card the 620 it needs,
    // while the steps already sit in a row at 731 and stack at 699. The heading drops to 26
    // somewhere between 699 and 599.
    const struct {
        int width;
        bool cardSideBySide;
        bool stepsSideBySide;
        double heading;
    } cases[] = {
            // 731 leaves the card an inner width of 619: 24 margins, 32 of padding each side.
            {731, false, true, 32},
            {732, true, true, 32},
            {699, false, false, 32},
            {599, false, false, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto scene = show(c.width);
        ASSERT_TRUE(scene->ok()) << scene->errors();
        QQuickItem* card = scene->item(QStringLiteral("customer.base.card"));
        QQuickItem* phone = scene->item(QStringLiteral("customer.base.phone"));
        QQuickItem* about = scene->item(QStringLiteral("customer.base.about"));
        EXPECT_EQ(card->property("sideBySide").toBool(), c.cardSideBySide);
        if (c.cardSideBySide) {
            // Side by side, the text starts 48 after the phone; stacked, it starts 28 below it at
            // the left edge.
            EXPECT_EQ(about->x(), phone->width() + 48);
            EXPECT_EQ(phone->x(), 0);
        } else {
            EXPECT_EQ(about->x(), 0);
            EXPECT_EQ(about->y(), phone->height() + 28);
        }
        QQuickItem* first = scene->item(QStringLiteral("customer.base.step.0"));
        QQuickItem* second = scene->item(QStringLiteral("customer.base.step.1"));
        // Positions are compared in scene coordinates, so the check holds even if the steps have
        // different parents. Equal heights mean one row.
        const QPointF a = first->mapToScene({0, 0});
        const QPointF b = second->mapToScene({0, 0});
        EXPECT_EQ(a.y() == b.y(), c.stepsSideBySide);
        EXPECT_EQ(scene->item(QStringLiteral("customer.base.heading"))->property("size").toDouble(), c.heading);
        // All widths in the table are below 1000, so the margin is 24 here and 732 leaves a column
        // of 684.
        const double side = c.width >= 1000 ? 64 : 24;
        EXPECT_EQ(scene->item(QStringLiteral("customer.base.start.column"))->width(), c.width - 2 * side);
        EXPECT_EQ(scene->item(QStringLiteral("customer.base.start.column"))->y(), c.width >= 700 ? 64 : 32);
    }
}

TEST_F(CustomerBaseStartTest, TheDevelopmentSeedsStarterHasNoAppsSoTheStartPageInvitesTheFirst)
{
    auto seeded = developmentService();
    // The fixture's service is replaced first because the new controller is built over it.
    service = serviceSignedInAt(*seeded, QStringLiteral("starter@example.test"));
    controller = std::make_unique<CustomerController>(*service);
    // The service is already signed in, so restoring the session is enough to reach the signed-in
    // state without a login step.
    varnel::testing::runTask(controller->restoreSession());
    ASSERT_EQ(controller->loginState(), CustomerLoginState::signedIn);
    EXPECT_EQ(controller->snapshot()->account.email, u"starter@example.test");
    EXPECT_TRUE(controller->snapshot()->projects.isEmpty());
    auto scene = show(1280);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    EXPECT_EQ(textOf(*scene, "customer.base.heading"), u"기본 앱에서 바로 시작해요");
    EXPECT_EQ(textOf(*scene, "customer.base.subline"), u"앱마다 따로 고치고 따로 출시해요. 지금 앱은 0개예요.");
    // The controller is a fixture member and would otherwise outlive the local seeded service and
    // the scene, which are destroyed when this body ends.
    controller.reset();
}

} // namespace
} // namespace varnel::customer_app::testing
