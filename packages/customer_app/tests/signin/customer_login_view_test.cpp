/*
 * Runs the CustomerLogin screen in a KitScene over a controller from the base fixture and checks
 * the items the user would see. Each test builds the scene with show(), moves the controller or
 * presses a button, and calls grab() before it looks items up by key. Presses start work that
 * finishes later, so settle() comes between a press and its checks. Each state ends with
 * settleLook() and saved screenshots, so the pictures are taken after the checks and not halfway
 * through a change of look.
 */
#include "customer_app/signin/customer_login_model.h"
#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "vexa_kit/testing/kit_scene.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::runTask;
using vexa_kit::KitScene;

class CustomerLoginViewTest : public CustomerControllerFixture {
protected:
    void SetUp() override
    {
        urlOpener = [this](QUrl address) -> QCoro::Task<bool> {
            opened.push_back(address);
            co_return true;
        };
        CustomerControllerFixture::SetUp();
    }

    // The screen over the test's controller, in the application's dark theme.
    std::unique_ptr<KitScene> show()
    {
        // The screen is created with a null controller and gets the real one as a property,
        // because a C++ pointer can't be written into the QML text. If loading failed the view may
        // not exist, so the property is skipped and the caller's ok() assertion reports the
        // errors. The scene must go before the controller does; the tests keep it in a local,
        // which is destroyed before TearDown().
        auto scene = std::make_unique<KitScene>(
            QStringLiteral("CustomerLogin { objectName: \"view\"; anchors.fill: parent; controller: null }"),
            QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, QSize(640, 760),
            QStringLiteral("VarnelTheme.dark"));
        if (scene->ok())
            scene->item(QStringLiteral("view"))->setProperty("controller", QVariant::fromValue<QObject*>(controller.get()));
        return scene;
    }

    // Lets the cards move to their first look over their change time.
    static void settleLook(KitScene& scene)
    {
        scene.grab();
        scene.step(0ms);
        scene.step(250ms);
        scene.grab();
    }

    // Reads isEnabled from the kit button inside the named item, not from the item itself. A
    // missing item fails the test here, while a missing inner button just gives false.
    static bool enabled(const KitScene& scene, const QString& key)
    {
        QQuickItem* button = scene.item(key);
        EXPECT_NE(button, nullptr) << key.toStdString();
        auto* kit = button ? button->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.kit")) : nullptr;
        return kit && kit->property("isEnabled").toBool();
    }

    // A missing button gives an empty string, which then differs from the text the test expects.
    static QString label(const KitScene& scene, const QString& key)
    {
        QQuickItem* button = scene.item(key);
        return button ? button->property("label").toString() : QString();
    }

    // isVisible() also takes the parents into account, so an item in a hidden part counts as not
    // shown. So does one that was never created.
    static bool shown(const KitScene& scene, const QString& key)
    {
        QQuickItem* item = scene.item(key);
        return item && item->isVisible();
    }

    std::vector<QUrl> opened;
};

TEST_F(CustomerLoginViewTest, WhileCheckingEveryChoiceIsOffAndTheProgressLineShows)
{
    // There is no restore() before this, so the screen opens while the account check is still
    // running.
    auto scene = show();
    ASSERT_TRUE(scene->ok()) << scene->errors();
    scene->grab();
    for (const char* key : {"login.card", "login.email", "login.continue", "login.github", "login.google"})
        EXPECT_NE(scene->item(QLatin1String(key)), nullptr) << key;
    EXPECT_EQ(label(*scene, QStringLiteral("login.continue")), QStringLiteral("계정 확인 중…"));
    for (const char* key : {"login.continue", "login.github", "login.google", "login.browse"})
        EXPECT_FALSE(enabled(*scene, QLatin1String(key))) << key;
    // The field is not a button with a kit item inside, so its own enabled state is read.
    EXPECT_FALSE(scene->item(QStringLiteral("login.email"))->isEnabled());
    EXPECT_TRUE(shown(*scene, QStringLiteral("login.checking")));
    EXPECT_TRUE(shown(*scene, QStringLiteral("login.note")));
    settleLook(*scene);
    scene->saveScreenshots(QStringLiteral("customer-login-checking"));

    // The same scene stays open across the restore, so these checks also prove that the screen
    // follows the controller's change.
    restore();
    scene->grab();
    EXPECT_EQ(label(*scene, QStringLiteral("login.continue")), QStringLiteral("이메일로 계속"));
    for (const char* key : {"login.continue", "login.github", "login.google", "login.browse"})
        EXPECT_TRUE(enabled(*scene, QLatin1String(key))) << key;
    EXPECT_TRUE(scene->item(QStringLiteral("login.email"))->isEnabled());
    EXPECT_FALSE(shown(*scene, QStringLiteral("login.checking")));
    settleLook(*scene);
    scene->saveScreenshots(QStringLiteral("customer-login-idle"));
}

TEST_F(CustomerLoginViewTest, TheErrorBoxShowsTheControllersErrorAndTheFieldItsErrorLook)
{
    restore();
    auto scene = show();
    ASSERT_TRUE(scene->ok()) << scene->errors();
    // The login goes straight to the controller, past the field and the button, so what the screen
    // shows must come from the controller's state.
    runTask(controller->login(LoginProvider::email, QStringLiteral("not an address")));
    scene->grab();
    ASSERT_NE(scene->item(QStringLiteral("login.error")), nullptr);
    EXPECT_EQ(scene->item(QStringLiteral("login.error.text"))->property("text").toString(), QStringLiteral("이메일 주소를 확인해 주세요."));
    EXPECT_EQ(scene->item(QStringLiteral("login.error"))->property("role").toString(), QStringLiteral("status"));
    EXPECT_TRUE(shown(*scene, QStringLiteral("login.email.error")));
    EXPECT_EQ(label(*scene, QStringLiteral("login.continue")), QStringLiteral("링크 다시 보내기"));
    settleLook(*scene);
    scene->saveScreenshots(QStringLiteral("customer-login-error"));
}

TEST_F(CustomerLoginViewTest, TheMailAndBrowserStatesShowTheirContent)
{
    restore();
    auto scene = show();
    ASSERT_TRUE(scene->ok()) << scene->errors();
    // The address goes into the view's own model, because that is what the continue button sends.
    scene->item(QStringLiteral("view"))->property("model").value<CustomerLoginModel*>()->setEmail(QStringLiteral("a@b.co"));
    // Calls the button's signal by name, which needs no mouse position.
    QMetaObject::invokeMethod(scene->item(QStringLiteral("login.continue")), "pressed");
    settle();
    ASSERT_EQ(controller->loginState(), CustomerLoginState::emailSent);
    // The resend wait starts at 60 seconds, so 51 seconds later 9 are left and the label must read
    // "0:09".
    passSeconds(51);
    scene->grab();
    EXPECT_EQ(scene->item(QStringLiteral("login.title"))->property("text").toString(), QStringLiteral("메일을 확인해 주세요"));
    EXPECT_EQ(label(*scene, QStringLiteral("login.resend")), QStringLiteral("링크 다시 보내기 · 0:09"));
    EXPECT_FALSE(enabled(*scene, QStringLiteral("login.resend")));
    EXPECT_FALSE(shown(*scene, QStringLiteral("login.note")));
    EXPECT_TRUE(opened.empty());
    settleLook(*scene);
    scene->saveScreenshots(QStringLiteral("customer-login-email-sent"));

    // Ends the e-mail sign-in so that the Google login below starts from the choices. The list of
    // opened addresses is still empty here, which is why exactly one is expected next.
    runTask(controller->cancelLogin());
    QMetaObject::invokeMethod(scene->item(QStringLiteral("login.google")), "pressed");
    settle();
    ASSERT_EQ(controller->loginState(), CustomerLoginState::browser);
    scene->grab();
    // Asserted rather than expected, since the next line reads the first entry.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], *controller->challenge()->url);
    QMetaObject::invokeMethod(scene->item(QStringLiteral("login.reopen")), "pressed");
    settle();
    EXPECT_EQ(opened.size(), 2u);
    for (const char* icon : {"done", "current", "todo", "external"})
        EXPECT_NE(scene->item(QStringLiteral("login.asset.") + QLatin1String(icon)), nullptr) << icon;
    settleLook(*scene);
    scene->saveScreenshots(QStringLiteral("customer-login-browser"));
}

} // namespace
} // namespace varnel::customer_app::testing
