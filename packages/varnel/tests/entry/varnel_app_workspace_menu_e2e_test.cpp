// The team-workspace switcher in the whole entry on a real X display: the administrator signs in,
// goes to the dashboard, opens the title row's workspace menu and finds the seeded workspace marked
// as the one in use. Runs only under scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

namespace varnel::app::workspace_menu_walk {
namespace {

using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using varnel::testing::pumpUntil;

class VarnelWorkspaceMenuEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelWorkspaceMenuEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("workspace-menu")) {}
};

TEST_F(VarnelWorkspaceMenuEndToEndTest, TheTitleRowsMenuListsTheSeededWorkspaceInUse)
{
    ASSERT_NE(openSignedIn(gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "shop\n"}})), nullptr);
    ASSERT_TRUE(pressToTheDashboard()) << "Ctrl+K opened no command dialog";
    ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(root, QStringLiteral("ide.workspace.menu"))); }, kStepLimit))
        << "no workspace menu in the title row: " << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    QQuickItem* label = findInWindow(root, QStringLiteral("ide.workspace.menu.label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), u"데모 작업 공간");

    const QString row = QStringLiteral("ide.workspace.select.de3000000000000000000000000000000000000000000002");
    ASSERT_TRUE(pressUntil(QStringLiteral("ide.workspace.menu"), [&] { return shown(findInWindow(root, row)); }))
        << "the menu listed no workspace: " << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    QQuickItem* item = findInWindow(root, row);
    EXPECT_EQ(item->property("text").toString(), u"데모 작업 공간");
    EXPECT_TRUE(item->property("selected").toBool());
    EXPECT_TRUE(shownTextsIn(item).contains(QStringLiteral("사용 중"))) << shownTextsIn(item).join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shown(findInWindow(root, QStringLiteral("ide.workspace.invitations"))));
    EXPECT_TRUE(shown(findInWindow(root, QStringLiteral("ide.workspace.create"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/workspace-menu-walk.png")));
}

} // namespace
} // namespace varnel::app::workspace_menu_walk
