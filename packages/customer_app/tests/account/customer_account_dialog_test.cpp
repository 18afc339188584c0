/*
 * Opens the account dialog for deleting an account or signing out and checks its buttons, error
 * text, Escape key and opening motion. The fixture signs an account in on a fake server, and each
 * dialog test builds a scene, starts the dialog as a task and presses buttons by key. Time runs on
 * two sides: settle and tick let the controller's work go on, while settleScene moves the scene's
 * animations. A closing dialog needs the scene moved first and the task settled after it. One
 * further test checks the text style without a scene.
 */
#include "customer_app/account/customer_account_dialog.h"

#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/views/customer_palette.h"
#include "vexa_kit/dialog/dialog_open_transition.h"
#include "vexa_kit/dialog/dialog_route.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;

class CustomerAccountDialogTest : public CustomerControllerFixture {
protected:
    static constexpr const char* kAccount = "user@example.com";

    void SetUp() override
    {
        // The base fixture goes first, and the account must be put in before userIdOf can look it
        // up for the sign-in.
        CustomerControllerFixture::SetUp();
        fake->putAccount(Json{{"email", kAccount}, {"plan", "admin"}});
        signInAs(fake->userIdOf(QString::fromLatin1(kAccount)));
    }

    // Declared before the scenes, so they outlive them; the buttons' colours move under it.
    vexa_kit::ManualAnimationDriver animations;

    std::unique_ptr<KitScene> scene()
    {
        // An empty item filling the window is enough, since the dialog is opened over it as a
        // route.
        return std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                          QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")},
                                          QSize(640, 640), QStringLiteral("VarnelTheme.dark"));
    }

    // Past the route's frame and its whole transition, and the buttons' move to their first look.
    static void settleScene(KitScene& scene)
    {
        // 400 ms for the route, then a frame, then 250 ms for the buttons. The zero step after the
        // frame lets a move begun by that frame start at the present time before the clock goes
        // on.
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
        scene.step(0ms);
        scene.step(250ms);
        scene.grab();
    }

    static void press(KitScene& scene, const char* key)
    {
        // Invokes the button's pressed by name, with no mouse event, so position and hit testing
        // play no part. A missing button fails the test but returns from this helper alone; the
        // caller goes on.
        QQuickItem* button = scene.item(QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        QMetaObject::invokeMethod(button, "pressed");
    }

    static bool enabled(const KitScene& scene, const char* key)
    {
        QQuickItem* button = scene.item(QLatin1String(key));
        EXPECT_NE(button, nullptr) << key;
        // The state is read from the kit button inside the named one. A missing outer button also
        // records a failure; either one missing gives false.
        auto* kit = button ? button->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.kit")) : nullptr;
        return kit && kit->property("isEnabled").toBool();
    }
};

TEST_F(CustomerAccountDialogTest, DeletionIsEnabledOnlyForTheAccountsAddressSpacesAside)
{
    // The last argument chooses the dialog: true deletes the account, false signs out.
    CustomerAccountDialogModel model(controller.get(), true);
    // Spaces around the address are dropped, but the rest must match exactly: two swapped letters
    // or capitals keep the button disabled.
    struct Case {
        const char* typed;
        bool enabled;
    } cases[] = {{"", false}, {"user@exampel.com", false}, {"USER@example.com", false}, {"  user@example.com ", true},
                 {"user@example.com", true}};
    for (const Case& c : cases) {
        model.setEmail(QString::fromLatin1(c.typed));
        EXPECT_EQ(model.actionEnabled(), c.enabled) << c.typed;
    }
    EXPECT_EQ(model.actionText(), QStringLiteral("계정 삭제"));
    EXPECT_EQ(model.title(), QStringLiteral("계정을 삭제할까요?"));
    // Signing out asks for no address, so its button is enabled from the start.
    CustomerAccountDialogModel signingOut(controller.get(), false);
    EXPECT_TRUE(signingOut.actionEnabled());
    EXPECT_EQ(signingOut.actionText(), QStringLiteral("로그아웃"));
    EXPECT_EQ(signingOut.title(), QStringLiteral("로그아웃할까요?"));
}

TEST_F(CustomerAccountDialogTest, AFailedDeletionKeepsTheDialogOpenWithTheErrorInRed)
{
    auto shown = scene();
    ASSERT_TRUE(shown->ok()) << shown->errors();
    // The task ends when the dialog has closed, so done tells below whether it is still open.
    auto dialog = started(showCustomerAccountDialog(shown->item(QStringLiteral("view")), controller.get(), true));
    settleScene(*shown);
    ASSERT_NE(shown->item(QStringLiteral("customer.account.dialog")), nullptr);
    shown->saveScreenshots(QStringLiteral("customer-account-delete"), animations);
    EXPECT_FALSE(enabled(*shown, "customer.account.delete"));

    // Goes through the dialog's own model in place of typing; the leading space is dropped as in
    // the cases above.
    shown->item(QStringLiteral("customer.account.dialog"))->property("model").value<CustomerAccountDialogModel*>()->setEmail(
        QStringLiteral(" user@example.com"));
    shown->grab();
    EXPECT_TRUE(enabled(*shown, "customer.account.delete"));
    // Must be set before the press, because it applies to the next deleteAccount call.
    fake->injectNext(QStringLiteral("customerAccount"), QStringLiteral("deleteAccount"), {.status = 500});
    press(*shown, "customer.account.delete");
    // The request has to fail first; only then can the scene draw the error and the buttons' new
    // look.
    settle();
    settleScene(*shown);
    EXPECT_FALSE(dialog->done);
    ASSERT_NE(shown->item(QStringLiteral("customer.account.dialog")), nullptr);
    QQuickItem* error = shown->item(QStringLiteral("customer.account.error"));
    ASSERT_TRUE(controller->errorText().has_value());
    EXPECT_EQ(error->property("text").toString(), *controller->errorText());
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->property("color").value<QColor>(), QColor::fromRgba(0xFFF04452));
    // Both buttons work again after the failure, so the user may retry or leave.
    EXPECT_TRUE(enabled(*shown, "customer.account.delete"));
    EXPECT_TRUE(enabled(*shown, "customer.account.cancel"));

    press(*shown, "customer.account.cancel");
    // The reverse order from above: the route's exit runs on the scene's clock, and the waiting
    // task can finish only after it.
    settleScene(*shown);
    settle();
    EXPECT_TRUE(dialog->done);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn);
}

TEST_F(CustomerAccountDialogTest, EscapeWhileSigningOutDoesNothingAndSuccessCloses)
{
    auto shown = scene();
    ASSERT_TRUE(shown->ok()) << shown->errors();
    auto dialog = started(showCustomerAccountDialog(shown->item(QStringLiteral("view")), controller.get(), false));
    settleScene(*shown);
    ASSERT_NE(shown->item(QStringLiteral("customer.account.dialog")), nullptr);
    shown->saveScreenshots(QStringLiteral("customer-account-sign-out"), animations);
    EXPECT_TRUE(enabled(*shown, "customer.account.signOut"));

    // The delay keeps the sign-out pending while the busy label, the disabled buttons and Escape
    // are checked.
    fake->injectNext(QStringLiteral("serverpod_auth_core.status"), QStringLiteral("signOutDevice"), {.delay = 1s});
    press(*shown, "customer.account.signOut");
    settle(1);
    shown->grab();
    EXPECT_EQ(shown->item(QStringLiteral("customer.account.signOut"))->property("label").toString(), QStringLiteral("처리 중…"));
    EXPECT_FALSE(enabled(*shown, "customer.account.signOut"));
    EXPECT_FALSE(enabled(*shown, "customer.account.cancel"));
    shown->key(Qt::Key_Escape);
    // Gives a wrongly started exit enough time to finish, so finding the dialog afterwards shows
    // that Escape was ignored.
    settleScene(*shown);
    EXPECT_NE(shown->item(QStringLiteral("customer.account.dialog")), nullptr);
    EXPECT_FALSE(dialog->done);

    // Stops as soon as the sign-out is through, and after five seconds of test time at the latest,
    // so a lost reply fails the check below instead of looping forever.
    for (int i = 0; i < 5 && controller->loginState() != CustomerLoginState::idle; ++i)
        tick(1s);
    settleScene(*shown);
    settle();
    EXPECT_EQ(controller->loginState(), CustomerLoginState::idle);
    EXPECT_TRUE(dialog->done);
    EXPECT_EQ(shown->item(QStringLiteral("customer.account.dialog")), nullptr);
}

TEST_F(CustomerAccountDialogTest, EscapeClosesAnIdleDialog)
{
    auto shown = scene();
    ASSERT_TRUE(shown->ok()) << shown->errors();
    auto dialog = started(showCustomerAccountDialog(shown->item(QStringLiteral("view")), controller.get(), false));
    settleScene(*shown);
    shown->key(Qt::Key_Escape);
    settleScene(*shown);
    settle();
    EXPECT_TRUE(dialog->done);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn);
}

TEST(CustomerText, LetterSpacingIsAHundredthOfTheSizeTightened)
{
    EXPECT_DOUBLE_EQ(customerText(20).letterSpacing, -0.2);
    // QFont keeps spacing in sixty-fourths: -0.2 is -12.8 of them, so the stored value is a
    // neighbour less than 1/64 away.
    EXPECT_NEAR(customerText(20).font.letterSpacing(), -0.2, 1.0 / 64);
    EXPECT_EQ(customerText(20).font.letterSpacingType(), QFont::AbsoluteSpacing);
    const CustomerTextStyle plain = customerText();
    EXPECT_EQ(plain.font.pixelSize(), 14);
    EXPECT_EQ(plain.font.weight(), QFont::Normal);
    EXPECT_EQ(plain.color, QColor::fromRgba(0xFFF4F5F6));
    EXPECT_DOUBLE_EQ(plain.lineHeight, 1.5);
}

TEST_F(CustomerAccountDialogTest, TheDialogOpensIn100MsDeceleratingAndClosesAsTheKitDoes)
{
    auto shown = scene();
    ASSERT_TRUE(shown->ok()) << shown->errors();
    auto dialog = started(showCustomerAccountDialog(shown->item(QStringLiteral("view")), controller.get(), false));
    // The dialog was opened last, so its route is on top of the stack that the view belongs to.
    auto* route = qobject_cast<vexa_kit::DialogRoute*>(
            vexa_kit::OverlayRouteStack::rootOf(shown->item(QStringLiteral("view")))->top());
    ASSERT_TRUE(route && route->page());
    auto* transition = route->page()->findChild<vexa_kit::DialogOpenTransition*>();
    ASSERT_TRUE(transition);
    shown->step(50ms);
    // Progress is linear in time: 50 of 100 ms. The curve shows in the opacity alone, where 1 - (1
    // - 0.5)² gives 0.75.
    EXPECT_NEAR(route->progress(), 0.5, 1e-6);
    // Decelerating: three quarters of the way in at half the time.
    EXPECT_NEAR(transition->opacity(), 0.75, 1e-6);
    shown->step(50ms);
    EXPECT_DOUBLE_EQ(route->progress(), 1.0);

    settleScene(*shown);
    shown->key(Qt::Key_Escape);
    shown->step(50ms);
    // An exit as short as the opening would stand at 0.5 here. With a route duration of 200 ms,
    // for example, the expected value is 1 - 50/200 = 0.75.
    EXPECT_NEAR(route->progress(), 1.0 - 50.0 / route->durationMs(), 1e-6) << "the exit keeps the kit's duration";
    settleScene(*shown);
    settle();
    EXPECT_TRUE(dialog->done);
}

} // namespace
} // namespace varnel::customer_app::testing
