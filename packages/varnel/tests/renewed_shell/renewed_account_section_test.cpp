// The account section on its way to the workbench: every build of the main window hands it to the live
// workbench, the account destination hands it again to a workbench made since, and the object the
// settings page reads follows the latest section without telling the view of unchanged values.

#include "varnel/tests/renewed_shell/renewed_shell_fixture.h"

#include "varnel/renewed_shell/renewed_account_section_model.h"

namespace varnel::app::testing {
namespace {

using varnel::testing::runTask;

class RenewedAccountSectionTest : public RenewedShellFixture {
protected:
    void SetUp() override
    {
        RenewedShellFixture::SetUp();
        trust(alpha);
        trust(beta);
        makeRenewedState(alpha);
    }
};

TEST_F(RenewedAccountSectionTest, EveryBuildAndTheAccountPageHandTheSectionToTheLiveWorkbench)
{
    VarnelRenewedShell& shell = wiring();
    shell.parameters({});
    ASSERT_TRUE(renewedBench()->accountSection.has_value());
    const RenewedAccountSection& given = *renewedBench()->accountSection;
    EXPECT_EQ(given.displayName, u"관리자");
    EXPECT_EQ(given.email, u"admin@example.test");
    EXPECT_EQ(given.serverLabel, u"서버에서 확인한 계정");
    EXPECT_EQ(given.roleText, u"Admin");
    EXPECT_EQ(given.roleDescription, u"관리자");
    EXPECT_EQ(given.features.size(), 4);
    EXPECT_TRUE(given.signOut);

    // A workbench made for another root after the last build gets it when the account page is built.
    renewal_app::RenewalShellParameters p = shell.parameters({});
    const qsizetype made = renewedBenches.size();
    ASSERT_TRUE(runTask(state->_selectProject(beta, VarnelShellMode::chat)));
    ASSERT_EQ(renewedBenches.size(), made + 1);
    EXPECT_FALSE(renewedBench()->accountSection.has_value());
    QQuickItem parent;
    p.accountPageBuilder([] {}, {}, &parent);
    ASSERT_TRUE(renewedBench()->accountSection.has_value());
    EXPECT_EQ(renewedBench()->accountSection->displayName, u"관리자");
}

TEST_F(RenewedAccountSectionTest, TheSectionObjectFollowsTheLatestValuesAndSignOut)
{
    QStringList called;
    const auto section = [&called](QString name, QString signOut) {
        RenewedAccountValues values{.name = std::move(name), .email = QStringLiteral("a@example.test"), .role = QStringLiteral("Admin")};
        return renewedAccountSection(values, [&called, signOut] { called << signOut; });
    };
    RenewedAccountSectionModel model(section(QStringLiteral("민지"), QStringLiteral("first")));
    int changed = 0;
    QObject::connect(&model, &RenewedAccountSectionModel::changed, [&changed] { ++changed; });
    EXPECT_EQ(model.displayName(), u"민지");
    EXPECT_EQ(model.statusLabel(), u"서버에서 확인한 계정");
    EXPECT_EQ(model.roleTitle(), u"Admin");
    EXPECT_EQ(model.roleBadge(), u"관리자");
    EXPECT_EQ(model.notes().size(), 4);

    // Same values: the view is not told, but the newer sign-out is the one pressed.
    model.setSection(section(QStringLiteral("민지"), QStringLiteral("second")));
    EXPECT_EQ(changed, 0);
    model.signOut();
    EXPECT_EQ(called, QStringList{QStringLiteral("second")});

    model.setSection(section(QStringLiteral("지호"), QStringLiteral("third")));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(model.displayName(), u"지호");

    // A section without a sign-out makes the button do nothing rather than fail.
    RenewedAccountSection none = section(QStringLiteral("지호"), QString());
    none.signOut = {};
    model.setSection(std::move(none));
    model.signOut();
    EXPECT_EQ(called.size(), 1);
}

} // namespace
} // namespace varnel::app::testing
