// Making an app by talking, from the development environment on a real X display: the dashboard's
// "폴더 추가", the dialog's "새로 만들기" tab with a name typed, then "말로 만들기", which closes the
// dialog and opens the new-app destination with the account's full-stack apps and the name carried
// into their create page. Runs only under scripts/with-throwaway-desktop.sh (the CTest entry of
// label e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

namespace varnel::app::new_app_walk {
namespace {

using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using varnel::testing::pumpUntil;

class VarnelNewAppEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelNewAppEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("new-app")) {}

    // Whether the item of `key` is on show.
    bool on(const QString& key) const { return shown(findInWindow(root, key)); }
};

TEST_F(VarnelNewAppEndToEndTest, BuildingByTalkingOpensTheFullStackAppsWithTheNameTyped)
{
    ASSERT_NE(openSignedIn(gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "shop\n"}})), nullptr);

    ASSERT_TRUE(pressToTheDashboard()) << "Ctrl+K opened no command dialog";
    ASSERT_TRUE(pumpUntil([&] { return on(QStringLiteral("renewal.dashboard.addFolder")); }, kStepLimit))
        << "no dashboard with its 폴더 추가";
    ASSERT_TRUE(drawFrames(*window, 4));
    ASSERT_TRUE(pressUntil(QStringLiteral("renewal.dashboard.addFolder"),
                           [&] { return on(QStringLiteral("varnel.projects.add_dialog")); }))
        << "폴더 추가 opened no add dialog";
    ASSERT_TRUE(pressUntil(QStringLiteral("varnel.projects.add_dialog.create"),
                           [&] { return on(QStringLiteral("varnel.projects.add_dialog.create.name")); }))
        << "the create tab did not show";
    ASSERT_TRUE(typeInto(QStringLiteral("varnel.projects.add_dialog.create.name"), QStringLiteral("독서 모임")));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/new-app-walk-dialog.png")));

    // "말로 만들기" leaves the dialog for the new-app destination, the full-stack apps.
    ASSERT_TRUE(pressUntil(QStringLiteral("varnel.projects.add_dialog.create.chat"),
                           [&] { return on(QStringLiteral("desktop.remote_apps")); }))
        << "말로 만들기 did not reach the full-stack apps: " << shownTextsIn(root).join(u'|').toStdString();
    EXPECT_TRUE(pumpUntil([&] { return !on(QStringLiteral("varnel.projects.add_dialog")); }, kStepLimit));
    EXPECT_FALSE(on(QStringLiteral("varnel.new_app.page"))) << "the stand-in page is gone";

    // Once the account's apps are known, the name typed waits in the create page.
    ASSERT_TRUE(pumpUntil([&] { return on(QStringLiteral("customer.remote.create.page")); }, kStepLimit)) << shownTextsIn(root).join(u'|').toStdString();
    QQuickItem* name = findInWindow(root, QStringLiteral("customer.remote.create.name"));
    ASSERT_TRUE(shown(name));
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("독서 모임"));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/new-app-walk-create.png")));
}

} // namespace
} // namespace varnel::app::new_app_walk
