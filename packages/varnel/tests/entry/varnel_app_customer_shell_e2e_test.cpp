// The customer shell in the whole entry on a real X display: the development seed's customer signs in
// by e-mail against the stand-in service's executable, sees the top bar with the shop's name, reaches
// the pages through the sidebar and the command search, and signs out again from the account menu.
// Runs only under scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_customer_walk.h"

namespace varnel::app::customer_shell_walk {
namespace {

using app::testing::click;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using app::testing::typeText;
using varnel::testing::pumpUntil;

class VarnelCustomerShellEndToEndTest : public app::testing::CustomerWalk {
protected:
    VarnelCustomerShellEndToEndTest() : CustomerWalk(QStringLiteral("customer-shell")) {}
};

TEST_F(VarnelCustomerShellEndToEndTest, TheCustomerSignsInReachesThePagesFromTheShellAndSignsOutFromTheAccountMenu)
{
    ASSERT_TRUE(signInAsTheCustomer());
    EXPECT_EQ(findInWindow(root, QStringLiteral("customer.workspace-button.name"))->property("text").toString(), QStringLiteral("예시 상점"));
    EXPECT_EQ(findInWindow(root, QStringLiteral("customer.account.letter"))->property("text").toString(), QStringLiteral("예"));
    // The seed's customer has apps, so home is the apps list.
    ASSERT_TRUE(pumpUntil([&] { return shownKey("customer.page.apps"); }, kStepLimit)) << texts();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-shell-walk.png")));

    // The sidebar's entries.
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.nav.billing"), [&] { return shownKey("customer.billing"); })) << texts();
    EXPECT_EQ(findInWindow(root, QStringLiteral("customer.breadcrumb.text"))->property("text").toString(), QStringLiteral("요금제 · 결제"));
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.nav.home"), [&] { return shownKey("customer.page.apps"); })) << texts();

    // Ctrl+K, "설정", Enter.
    ASSERT_TRUE(openSearch()) << "Ctrl+K opened no search: " << texts();
    typeText(*window, QStringLiteral("설정"));
    drawFrames(*window, 5);
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(pumpUntil([&] { return shownKey("customer.settings") && !shownKey("customer.command-search"); }, kStepLimit))
        << texts();
    EXPECT_EQ(findInWindow(root, QStringLiteral("customer.breadcrumb.text"))->property("text").toString(), QStringLiteral("설정"));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-shell-walk-settings.png")));

    // "계정 메뉴" → "로그아웃" → "로그아웃".
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.account"), [&] { return shownKey("customer.account-menu.signOut"); })) << texts();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-shell-walk-menu.png")));
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.account-menu.signOut"), [&] { return shownKey("customer.account.signOut"); })) << texts();
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.account.signOut"), [&] { return shownKey("login.email"); })) << texts();
    EXPECT_FALSE(shownKey("customer.topbar"));
}

} // namespace
} // namespace varnel::app::customer_shell_walk
