// The customer's apps in the whole entry on a real X display: the development seed's customer sees
// both apps on home with the stand-in's preview page in each phone, the summary tiles and the
// recent revisions; on "내 앱" deletes "예시 앱" from its card menu by typing its name; and back on
// home, "고치기" on "단골 카페" opens that app's chat editor. Runs only under
// scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_customer_walk.h"

#include "run_app/preview/preview_page.h"

namespace varnel::app::customer_projects_walk {
namespace {

using app::testing::click;
using app::testing::findInWindow;
using app::testing::itemWithText;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using varnel::testing::pumpUntil;

class VarnelCustomerProjectsEndToEndTest : public app::testing::CustomerWalk {
protected:
    VarnelCustomerProjectsEndToEndTest() : CustomerWalk(QStringLiteral("customer-projects")) {}

    // The shell's state, which decides the page the body shows.
    QString shellValue(const char* name) const
    {
        QQuickItem* workspace = findInWindow(root, QStringLiteral("customer.workspace"));
        QObject* shell = workspace ? workspace->property("shell").value<QObject*>() : nullptr;
        return shell ? shell->property(name).toString() : QString();
    }

    // Whether the app's phone shows the stand-in's page for it, laid out at the phone's width.
    bool previewShown(const char* projectId) const
    {
        QQuickItem* viewport = findInWindow(root, QStringLiteral("customer.preview.viewport.") + QLatin1String(projectId));
        run_app::PreviewPage* page = viewport ? viewport->findChild<run_app::PreviewPage*>() : nullptr;
        return page && page->logicalWidth() == 393.0;
    }
};

TEST_F(VarnelCustomerProjectsEndToEndTest, TheCustomerSeesTheAppsDeletesOneByItsNameAndOpensTheOtherToChange)
{
    // The stand-in serves the apps' pages on its own address, which the run command makes the
    // service's web origin, so the previews may load them.
    adjustHost = [this](VarnelAppHost&) { environment.set("VARNEL_WEB_ORIGIN", qgetenv("VARNEL_API_BASE")); };
    ASSERT_TRUE(signInAsTheCustomer());
    ASSERT_TRUE(pumpUntil([&] { return shownKey("customer.project.project-1") && shownKey("customer.project.project-2"); }, kStepLimit))
        << texts();
    EXPECT_EQ(textOf("customer.projects.title"), u"홈");
    EXPECT_EQ(textOf("customer.projects.overline"), u"고객님, 앱이 잘 돌아가고 있어요");
    EXPECT_EQ(textOf("customer.summary.value.0"), u"2");
    EXPECT_EQ(textOf("customer.summary.value.1"), u"4");
    EXPECT_TRUE(shownKey("customer.revisions-panel"));
    EXPECT_EQ(textOf("customer.revision.label.0"), u"메뉴에 시즌 음료 넣기");
    ASSERT_TRUE(pumpUntil([&] { return previewShown("project-1") && previewShown("project-2"); }, kStepLimit)) << texts();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-projects-walk-home.png")));

    // "내 앱": the grid, the new-app card and the full-stack list's place at the foot.
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.nav.apps"), [&] { return textOf("customer.projects.title") == u"내 앱"; })) << texts();
    ASSERT_TRUE(pumpUntil([&] { return shownKey("customer.projects.new") && shownKey("customer.project.menu.project-1"); }, kStepLimit))
        << texts();
    EXPECT_EQ(textOf("customer.projects.overline"), u"2개");
    EXPECT_NE(findInWindow(findInWindow(root, QStringLiteral("customer.projects.trailing")), QStringLiteral("customer.remote.workspace")),
              nullptr);
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-projects-walk-apps.png")));

    // The card menu's "앱 삭제", the name typed, "삭제".
    QQuickItem* entry = nullptr;
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.project.menu.project-1"),
                           [&] { return shown(entry = itemWithText(root, QStringLiteral("앱 삭제"))); }))
        << texts();
    ASSERT_TRUE(pumpUntil([&] {
        if (shownKey("customer.project.delete-dialog"))
            return true;
        if (shown(entry = itemWithText(root, QStringLiteral("앱 삭제"))))
            click(*window, entry);
        return pumpUntil([&] { return shownKey("customer.project.delete-dialog"); }, std::chrono::seconds(2));
    }, kStepLimit)) << texts();
    EXPECT_EQ(textOf("customer.project.delete.title"), u"예시 앱을 삭제할까요?");
    ASSERT_TRUE(typeInto(QStringLiteral("customer.project.delete-confirmation"), QStringLiteral("예시 앱")));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-projects-walk-delete.png")));
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.project.delete-submit"),
                           [&] { return !shownKey("customer.project.delete-dialog") && !shownKey("customer.project.project-1"); }))
        << texts();
    EXPECT_EQ(requestsTo(QStringLiteral("/customerWorkspace/deleteProject")).size(), 1);
    EXPECT_TRUE(shownKey("customer.project.project-2"));
    ASSERT_TRUE(pumpUntil([&] { return textOf("customer.projects.overline") == u"1개"; }, kStepLimit)) << texts();

    // Home again, and "고치기" on "단골 카페": its chat editor.
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.nav.home"), [&] { return textOf("customer.projects.title") == u"홈"; })) << texts();
    EXPECT_EQ(findInWindow(root, QStringLiteral("customer.project.open.project-2"))->property("label").toString(), u"고치기");
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.project.open.project-2"), [&] { return shellValue("page") == u"editor"; })) << texts();
    EXPECT_EQ(shellValue("content"), u"editor");
    EXPECT_EQ(shellValue("currentProjectId"), u"project-2");
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-projects-walk-editor.png")));
}

} // namespace
} // namespace varnel::app::customer_projects_walk
