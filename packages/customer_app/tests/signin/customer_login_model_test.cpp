/*
 * Checks what CustomerLoginModel shows and does in each state of a sign-in, with a controller from
 * the base fixture behind it. A test usually calls restore() to end the account check, then
 * login() to run the model's coroutine to its end, and then compares the model's texts and flags
 * or the addresses collected in opened. The browser is replaced by a coroutine steered by
 * openerOpens and openerThrows. Tables that run several cases in one test call startOver() and
 * hand the model the controller again before each case.
 */
#include "customer_app/signin/customer_login_model.h"

#include "customer_app/tests/controller/customer_controller_test_support.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::runTask;
using Content = CustomerLoginModel::Content;

class CustomerLoginModelTest : public CustomerControllerFixture {
protected:
    void SetUp() override
    {
        // A browser that records what it is asked to open, and may fail or break.
        urlOpener = [this](QUrl address) -> QCoro::Task<bool> {
            // The address is recorded before the flags are read, so an attempt that is refused or
            // throws still counts in opened.
            opened.push_back(address);
            if (openerThrows)
                throw std::runtime_error("no browser");
            co_return openerOpens;
        };
        CustomerControllerFixture::SetUp();
        model.setController(controller.get());
    }

    void TearDown() override
    {
        // The model is a member and outlives TearDown(), so it lets go of its raw controller
        // pointer before the base fixture takes things down.
        model.setController(nullptr);
        CustomerControllerFixture::TearDown();
    }

    // Sets the address on every call, so a GitHub or Google login without one also clears what an
    // earlier login typed. A failed assertion in here ends only this helper, and the calling test
    // runs on.
    void login(LoginProvider provider, const QString& email = {})
    {
        model.setEmail(email);
        auto logging = started(model.login(provider));
        settle();
        ASSERT_TRUE(logging->done);
    }

    CustomerLoginModel model;
    std::vector<QUrl> opened;
    bool openerOpens = true;
    bool openerThrows = false;
};

TEST_F(CustomerLoginModelTest, EachStateShowsItsTextsAndEnabledRules)
{
    // One row per state: reach drives a fresh controller there and the rest is what the model must
    // then show. The "checking" row does nothing in reach, because the controller stays in its
    // account check until restore() is called.
    struct Case {
        const char* name;
        std::function<void()> reach;
        Content content;
        QString title;
        QString subtitle;
        QString continueText;
        bool formEnabled;
        bool fieldError;
        bool errorShown;
        bool noteShown;
    } cases[] = {
        {"checking", [] {}, Content::Choices, QStringLiteral("바르넬에 로그인"),
         QStringLiteral("이메일이나 GitHub, Google 계정으로 로그인해요"), QStringLiteral("계정 확인 중…"), false, false, false, true},
        {"idle", [this] { restore(); }, Content::Choices, QStringLiteral("바르넬에 로그인"),
         QStringLiteral("이메일이나 GitHub, Google 계정으로 로그인해요"), QStringLiteral("이메일로 계속"), true, false, false, true},
        {"idle after an e-mail attempt failed",
         [this] {
             restore();
             login(LoginProvider::email, QStringLiteral("not an address"));
         },
         Content::Choices, QStringLiteral("바르넬에 로그인"), QStringLiteral("이메일이나 GitHub, Google 계정으로 로그인해요"),
         QStringLiteral("링크 다시 보내기"), true, true, true, true},
        {"idle after a GitHub attempt failed",
         [this] {
             restore();
             // The failure has to be queued before login() sends its start request. Unlike the bad
             // address above, it shows an error without marking the field, and the button keeps
             // its first text.
             fake->injectNext(QStringLiteral("customerDesktopAuth"), QStringLiteral("start"), {.status = 500});
             login(LoginProvider::github);
         },
         Content::Choices, QStringLiteral("바르넬에 로그인"), QStringLiteral("이메일이나 GitHub, Google 계정으로 로그인해요"),
         QStringLiteral("이메일로 계속"), true, false, true, true},
        {"e-mail sent",
         [this] {
             restore();
             login(LoginProvider::email, QStringLiteral("a@b.co"));
         },
         Content::EmailSent, QStringLiteral("메일을 확인해 주세요"),
         QStringLiteral("a@b.co 으로 로그인 링크를 보냈어요. 링크는 15분 동안 쓸 수 있어요."), QStringLiteral("이메일로 계속"), true, false,
         false, false},
        {"browser for Google",
         [this] {
             restore();
             login(LoginProvider::google);
         },
         Content::Browser, QStringLiteral("브라우저에서 로그인을 마쳐 주세요"),
         QStringLiteral("Google 로그인 창을 열었어요. 승인하면 Varnel IDE 로 자동으로 돌아와요."), QStringLiteral("이메일로 계속"), true,
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        // The same model serves all the cases, so it is pointed at the controller again after
        // startOver() and before reach() changes any state.
        model.setController(controller.get());
        c.reach();
        EXPECT_EQ(model.content(), c.content);
        EXPECT_EQ(model.title(), c.title);
        EXPECT_EQ(model.subtitle(), c.subtitle);
        EXPECT_EQ(model.continueText(), c.continueText);
        EXPECT_EQ(model.formEnabled(), c.formEnabled);
        EXPECT_EQ(model.fieldError(), c.fieldError);
        EXPECT_EQ(model.errorShown(), c.errorShown);
        // Ties the text to the flag in both directions: a shown error needs some text, and without
        // one the text must be empty. The wording itself is not compared here.
        EXPECT_EQ(model.errorText().isEmpty(), !c.errorShown);
        EXPECT_EQ(model.noteShown(), c.noteShown);
    }
}

TEST_F(CustomerLoginModelTest, TheBrowserStepsNameTheProvider)
{
    restore();
    login(LoginProvider::github);
    EXPECT_EQ(model.providerName(), QStringLiteral("GitHub"));
    EXPECT_EQ(model.waitingStep(), QStringLiteral("GitHub 승인 기다리는 중"));
    EXPECT_TRUE(model.smallTitle());
    EXPECT_TRUE(model.reopenEnabled());
}

TEST_F(CustomerLoginModelTest, TheResendCountdownTicksDownToAnEnabledButton)
{
    restore();
    login(LoginProvider::email, QStringLiteral("a@b.co"));
    // Each pass checks the text for the seconds left and then lets one second go by. The count
    // starts as "0:60", not "1:00", and the sixtieth tick leads to the checks after the loop.
    for (int left = 60; left >= 1; --left) {
        SCOPED_TRACE(left);
        // The number is padded to two digits with a zero, so 9 seconds left reads "0:09".
        EXPECT_EQ(model.resendText(), QStringLiteral("링크 다시 보내기 · 0:%1").arg(left, 2, 10, QLatin1Char('0')));
        EXPECT_FALSE(model.resendEnabled());
        passSeconds(1);
    }
    EXPECT_EQ(model.resendText(), QStringLiteral("링크 다시 보내기"));
    EXPECT_TRUE(model.resendEnabled());
}

TEST_F(CustomerLoginModelTest, OneLoginOpensTheProvidersPageOnceAndReopeningOpensItAgain)
{
    restore();
    login(LoginProvider::github);
    ASSERT_EQ(controller->loginState(), CustomerLoginState::browser);
    // Both the challenge and its url may be empty, so they are asserted before being dereferenced
    // below.
    ASSERT_TRUE(controller->challenge() && controller->challenge()->url);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], *controller->challenge()->url);
    model.reopen();
    settle();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], opened[0]);
    // The mail app is opened by its scheme alone.
    model.openMail();
    settle();
    EXPECT_EQ(opened.back(), QUrl(QStringLiteral("mailto:")));
    // An e-mail sign-in opens no browser.
    runTask(controller->cancelLogin());
    login(LoginProvider::email, QStringLiteral("a@b.co"));
    // Still three: the GitHub page, its reopening and the mail app. The e-mail login added none.
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(CustomerLoginModelTest, AnOpenerThatFailsOrBreaksShowsTheOpenFailureWhileTheScreenIsShown)
{
    // opens and throws steer the opener during reopen(), shown says whether the screen is still
    // up, and error is what the controller must hold afterwards. The third row is refused like the
    // first but expects no error, since the screen is gone by then.
    struct Case {
        const char* name;
        bool opens;
        bool throws;
        bool shown;
        std::optional<QString> error;
    } cases[] = {
        {"refused", false, false, true, CustomerLoginModel::openFailedText},
        {"broke", false, true, true, CustomerLoginModel::openFailedText},
        {"refused after the screen went", false, false, false, std::nullopt},
        {"opened", true, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        model.setController(controller.get());
        model.setShown(true);
        restore();
        // The login itself gets a working browser, so an error found later can only come from
        // reopen().
        openerOpens = true;
        openerThrows = false;
        login(LoginProvider::google);
        openerOpens = c.opens;
        openerThrows = c.throws;
        model.setShown(c.shown);
        // Counted after the login and setShown(), so their notifications don't pass for those of
        // reopen().
        const int seen = notifications;
        model.reopen();
        settle();
        EXPECT_EQ(controller->errorText(), c.error);
        // An error must bring at least one notification, and a case without an error must bring
        // none.
        EXPECT_EQ(notifications > seen, c.error.has_value());
    }
}

TEST_F(CustomerLoginModelTest, TheFieldStartsWithTheControllersAddressAndIsTheScreensAfterwards)
{
    restore();
    login(LoginProvider::email, QStringLiteral("a@b.co"));
    // A second model joins the controller after the login, as a newly opened screen would, and so
    // has to take its first address from the controller.
    CustomerLoginModel screen;
    screen.setController(controller.get());
    EXPECT_EQ(screen.email(), QStringLiteral("a@b.co"));
    screen.setEmail(QStringLiteral("c@d.co"));
    // Cancelling changes the controller's state, which must not put the controller's address back
    // over the one typed in the field.
    runTask(controller->cancelLogin());
    EXPECT_EQ(screen.email(), QStringLiteral("c@d.co"));
}

} // namespace
} // namespace varnel::customer_app::testing
