// The team workspace's members in the whole entry on a real X display: the administrator signs in,
// goes to the dashboard, opens "멤버 · 권한" under "관리" and finds the customer account that joined
// the workspace on "고객 계정". Runs only under scripts/with-throwaway-desktop.sh (the CTest entry of
// label e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

namespace varnel::app::members_walk {
namespace {

using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using varnel::testing::pumpUntil;

// Walks one signed-in session from the workbench to the dashboard and on to the members page,
// checking what each view shows. The test seeds a customer account first, then signs in, since the
// later expectations are all drawn from that account's fields. Each press waits for an item of the
// next view before its texts are read, so the steps depend on their order.
class VarnelMembersEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelMembersEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("members")) {}
};

TEST_F(VarnelMembersEndToEndTest, TheMembersDestinationListsTheCustomerAccountOfTheWorkspace)
{
    // Appended before openSignedIn so that the account is there from the start of the walk. Its
    // email, businessName and number of sharedApps are matched below, so change them together with
    // the expected texts.
    moreAccounts.append(Json{{"email", "customer@example.test"},
                             {"displayName", "고객"},
                             {"businessName", "예시 상점"},
                             {"ideMemberships", Json::array({Json{{"id", "de3000000000000000000000000000000000000000000002"},
                                                                  {"role", "customer"},
                                                                  {"sharedApps", Json::array({"예시 앱"})}}})}});
    ASSERT_NE(openSignedIn(gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "shop\n"}})), nullptr);
    ASSERT_TRUE(pressToTheDashboard()) << "Ctrl+K opened no command dialog";

    // The condition looks the roster up anew on each call, so no item pointer is kept while the
    // page is still being built.
    ASSERT_TRUE(pressUntil(QStringLiteral("renewal.nav.members"), [&] { return shown(findInWindow(root, QStringLiteral("ide.members.roster"))); }))
        << "멤버 · 권한 showed no roster: " << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    QQuickItem* header = findInWindow(root, QStringLiteral("ide.members.header"));
    ASSERT_NE(header, nullptr);
    // The count of 2 takes in the customer added above as well as the administrator who signed in.
    EXPECT_EQ(header->property("text").toString(), u"데모 작업 공간 · 2명");
    const QStringList roster = shownTextsIn(findInWindow(root, QStringLiteral("ide.members.roster")));
    EXPECT_TRUE(roster.contains(QStringLiteral("customer@example.test"))) << roster.join(QStringLiteral(" | ")).toStdString();

    ASSERT_TRUE(pressUntil(QStringLiteral("ide.members.tab.2"), [&] { return shown(findInWindow(root, QStringLiteral("ide.members.customers.note"))); }))
        << "고객 계정 showed nothing: " << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    // The texts are read once, without polling, so the customer's row has to be there by the time
    // the note shows.
    const QStringList texts = shownTextsIn(findInWindow(root, QStringLiteral("ide.members.page")));
    EXPECT_TRUE(texts.contains(QStringLiteral("예시 상점"))) << texts.join(QStringLiteral(" | ")).toStdString();
    // sharedApps holds one entry, "예시 앱", hence "앱 1"; a second entry would need another number
    // here.
    EXPECT_TRUE(texts.contains(QStringLiteral("앱 1"))) << texts.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/members-walk.png")));
}

} // namespace
} // namespace varnel::app::members_walk
