/*
 * Shows the real page in a kit scene and checks what its keyed items say, where they lie and how
 * they follow the controller. A test signs in, then calls show(), which builds a scene of the
 * given size and gives the page the shell. Each further show() replaces that scene, so items found
 * before it must not be used afterwards. When the controller changes under a shown page, settle()
 * lets the service work finish and frames() steps the scene before it is read.
 */
#include "customer_app/projects/customer_dashed_outline.h"
#include "customer_app/projects/customer_project_menu_host.h"
#include "customer_app/tests/projects/customer_projects_fixture.h"
#include "ui/preview/varnel_preview_viewport.h"
#include "vexa_kit/menu/menu_entry.h"

#include <QQmlListReference>

namespace varnel::customer_app::testing {
namespace {

class CustomerProjectsViewTest : public CustomerProjectsFixture {
protected:
    // The two apps of the development seed's customer, the second with three revisions.
    void signInWithTwoApps()
    {
        // Four revisions in all, two of them app-2's at the same noon of 10 December. The last of
        // each app is current.
        signInWithApps(Json::array({customerPreviewApp("app-1", "예시 앱", {1}), customerPreviewApp("app-2", "단골 카페", {10, 10, 12})}));
    }

    // Finds an entry of a card's menu through the host's QML list property, without opening the
    // menu. Entry 0 opens the app and entry 2 is the one a running build disables. Gives null when
    // the card has no menu host.
    vexa_kit::MenuEntry* menuEntry(const QString& projectId, int index) const
    {
        auto* host = qobject_cast<CustomerProjectMenuHost*>(item(QStringLiteral("customer.project.menu.host.") + projectId));
        if (!host)
            return nullptr;
        QQmlListReference entries(host, "entries");
        return qobject_cast<vexa_kit::MenuEntry*>(entries.at(index));
    }

    // Boxes are in scene coordinates, so items under different parents can be compared. A missing
    // item gives an empty box.
    QRectF boxOf(const QString& key) const
    {
        QQuickItem* found = item(key);
        return found ? found->mapRectToScene(QRectF(0, 0, found->width(), found->height())) : QRectF();
    }
};

TEST_F(CustomerProjectsViewTest, TheAppsPageFillsARowOfThreeWithTwoWidenedCardsAndTheNewAppCard)
{
    signInWithTwoApps();
    // The page keeps an inset of 36 on both sides at this width, so 72 more leaves a column of
    // exactly 1100.
    ASSERT_TRUE(show(false, 1100 + 72));
    EXPECT_EQ(text(QStringLiteral("customer.projects.overline")), u"2개");
    EXPECT_EQ(text(QStringLiteral("customer.projects.title")), u"내 앱");
    EXPECT_EQ(item(QStringLiteral("customer.projects.column"))->width(), 1100);
    const QRectF first = boxOf(QStringLiteral("customer.project.app-1"));
    const QRectF second = boxOf(QStringLiteral("customer.project.app-2"));
    const QRectF fresh = boxOf(QStringLiteral("customer.projects.new"));
    // The row adds up to the column: 366 + 16 + 366 + 16 + 336 = 1100, which the check on the
    // new-app card's right edge confirms in the scene.
    EXPECT_DOUBLE_EQ(first.width(), 366);
    EXPECT_DOUBLE_EQ(second.width(), 366);
    EXPECT_DOUBLE_EQ(fresh.width(), 336);
    EXPECT_DOUBLE_EQ(fresh.height(), 314);
    EXPECT_EQ(first.top(), fresh.top()) << "one row";
    EXPECT_DOUBLE_EQ(second.left() - first.right(), 16);
    EXPECT_DOUBLE_EQ(fresh.right(), first.left() + 1100);
    EXPECT_FALSE(shown(QStringLiteral("customer.projects.new.waiting")));
    EXPECT_TRUE(shown(QStringLiteral("customer.project.menu.app-1")));
    // The panels and the summary belong to home, so the apps page must not show them.
    EXPECT_FALSE(shown(QStringLiteral("customer.projects-panel")));
    EXPECT_FALSE(shown(QStringLiteral("customer.projects.summary")));
    EXPECT_TRUE(buttonActive(QStringLiteral("customer.projects.create")));
    EXPECT_EQ(text(QStringLiteral("customer.project.link.app-1")), u"공유하면 미리보기 링크가 열려요");
    EXPECT_EQ(menuEntry(QStringLiteral("app-2"), 0)->label(), u"고치기");
    EXPECT_FALSE(menuEntry(QStringLiteral("app-2"), 2)->disabled());
    saveShot(QStringLiteral("customer-apps-page"));
}

TEST_F(CustomerProjectsViewTest, ACardShowsTheLivePreviewInAScaledPhoneLaidOutAtThePhonesWidth)
{
    signInWithTwoApps();
    ASSERT_TRUE(show(true, 1100));
    // The builder was asked once for each app with a preview, in the order of the cards.
    ASSERT_EQ(built.size(), 2u);
    const CustomerProject second = controller->snapshot()->projects.at(1);
    // The token comes from the current revision, so a new revision asks for a new build even if
    // the app is the same.
    EXPECT_EQ(built[1], (std::pair{second.previewUrl->toString(), customerPreviewToken(second.currentRevisionId)}));
    QQuickItem* phone = item(QStringLiteral("customer.preview.phone.app-2"));
    ASSERT_NE(phone, nullptr);
    EXPECT_NEAR(phone->width(), 92.256, 1e-9);
    EXPECT_NEAR(phone->height(), 189.1248, 0.5);
    // Starting at 14 and about 189 high, the phone reaches past the 170 of the preview area it
    // stands in.
    EXPECT_EQ(phone->y(), 14);
    EXPECT_FALSE(phone->isEnabled()) << "the preview takes no input";
    // Equal space on the left and right: twice the left offset plus the phone's width is the width
    // of the area.
    EXPECT_DOUBLE_EQ(phone->x() * 2 + phone->width(), item(QStringLiteral("customer.preview.app-2"))->width());
    EXPECT_EQ(item(QStringLiteral("customer.preview.app-2"))->height(), 170);
    QQuickItem* hosted = item(QStringLiteral("customer.preview.viewport.app-2"))->findChild<QQuickItem*>(QStringLiteral("hosted.page"));
    ASSERT_NE(hosted, nullptr);
    // The hosted page is told it is on a phone, so it lays itself out for one although it appears
    // only about 92 wide.
    EXPECT_EQ(ui::VarnelPreviewViewport::maybeOf(hosted), ui::VarnelPreviewDevice::phone());
    EXPECT_EQ(item(QStringLiteral("customer.project.status.app-2"))->property("label").toString(), u"미리보기 중");

    // Pressing the preview opens the app.
    clickKey(*scene, QStringLiteral("customer.preview.open.app-2"));
    EXPECT_EQ(controller->page(), CustomerPage::editor);
    EXPECT_EQ(controller->selectedProjectId(), u"app-2");
}

TEST_F(CustomerProjectsViewTest, AnAppWithoutAPreviewSaysItIsBeingPrepared)
{
    // customerTestApp alone does not set the preview flag that customerPreviewApp adds, so the
    // builder is never called and the card shows its waiting text.
    signInWithApps(Json::array({customerTestApp("app-1", "꽃집")}));
    ASSERT_TRUE(show(false, 900));
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(shown(QStringLiteral("customer.preview.waiting.app-1")));
    EXPECT_FALSE(shown(QStringLiteral("customer.preview.phone.app-1")));
    EXPECT_EQ(item(QStringLiteral("customer.project.status.app-1"))->property("label").toString(), u"준비 중");
}

TEST_F(CustomerProjectsViewTest, HomeSetsTheRevisionsPanelBesideTheAppsFrom1050AndBelowThemUnder)
{
    signInWithTwoApps();
    // 1050 and 1049 lie on both sides of the switch, which goes by the width of the whole page.
    // The cases with a name also save a screenshot.
    const struct {
        int width;
        bool beside;
        const char* shot;
    } cases[] = {{1100, true, "customer-home-1100"}, {1050, true, nullptr}, {1049, false, nullptr}, {700, false, "customer-home-700"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(show(true, c.width, 900));
        EXPECT_EQ(text(QStringLiteral("customer.projects.overline")), u"김민지님, 앱이 잘 돌아가고 있어요");
        EXPECT_EQ(text(QStringLiteral("customer.projects.title")), u"홈");
        const QRectF apps = boxOf(QStringLiteral("customer.projects-panel"));
        const QRectF revisions = boxOf(QStringLiteral("customer.revisions-panel"));
        if (c.beside) {
            EXPECT_EQ(revisions.width(), 380);
            EXPECT_EQ(revisions.top(), apps.top());
            EXPECT_EQ(revisions.left() - apps.right(), 16);
            // 900 − 288 = 612 high at least, less the panels' 44 of padding for their content.
            EXPECT_GE(apps.height(), 612);
            EXPECT_GE(revisions.height(), 612);
        } else {
            // Stacked, the two panels share one width and keep the same gap of 16, now from top to
            // bottom.
            EXPECT_EQ(revisions.width(), apps.width());
            EXPECT_EQ(revisions.top() - apps.bottom(), 16);
        }
        EXPECT_FALSE(shown(QStringLiteral("customer.projects.new")));
        EXPECT_FALSE(shown(QStringLiteral("customer.project.menu.app-1")));
        QStringList values;
        for (int i = 0; i < 4; ++i)
            values << text(QStringLiteral("customer.summary.value.%1").arg(i));
        // Two apps, 1 + 3 revisions, two previews and no shared link.
        EXPECT_EQ(values, (QStringList{"2", "4", "2", "0"}));
        // Row 0 is app-2's revision of 12 December and row 3 is app-1's only one, from 1 December.
        // The two between share one time, so their order is left unchecked. Four revisions leave
        // no row 4.
        EXPECT_EQ(text(QStringLiteral("customer.revision.label.0")), u"2번째 수정");
        EXPECT_EQ(text(QStringLiteral("customer.revision.label.3")), u"기본 앱");
        EXPECT_EQ(item(QStringLiteral("customer.revision.4")), nullptr);
        if (c.shot)
            saveShot(QString::fromLatin1(c.shot));
    }
}

TEST_F(CustomerProjectsViewTest, WithoutAppsTheAppsPageShowsOnlyTheNewAppCardAndHomeItsEmptyPanels)
{
    signInWithApps(Json::array());
    ASSERT_TRUE(show(false, 1100 + 72));
    EXPECT_EQ(text(QStringLiteral("customer.projects.overline")), u"0개");
    // With no app card to widen, the new-app card keeps the plain cell of 356 and does not stretch
    // over the row.
    EXPECT_DOUBLE_EQ(item(QStringLiteral("customer.projects.new"))->width(), (1100 - 32) / 3.0);
    ASSERT_TRUE(show(true, 1100));
    EXPECT_TRUE(shown(QStringLiteral("customer.revisions.empty")));
    EXPECT_EQ(text(QStringLiteral("customer.revisions.empty")), u"앱을 고치면 수정 내역이 여기에 보여요.");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(text(QStringLiteral("customer.summary.value.%1").arg(i)), u"0");
}

TEST_F(CustomerProjectsViewTest, ARunningBuildShowsItsProgressAndTurnsTheNewAppCardToItsWaitingChip)
{
    fake->setBuildSteps(3);
    signInWithTwoApps();
    ASSERT_TRUE(show(false, 1100));
    controller->openProject(QStringLiteral("app-2"));
    // Opening an app leads to the editor, so the controller goes back to the apps page; app-2
    // stays the project being edited.
    controller->navigate(CustomerPage::apps);
    auto editing = startTask(controller->edit(QStringLiteral("메뉴를 바꿔 줘"), std::nullopt));
    settle();
    // The model is not handed new inputs here as in the model's tests: the page has to take up the
    // build from the shell by itself.
    frames();
    ASSERT_TRUE(controller->building());
    EXPECT_TRUE(shown(QStringLiteral("customer.project.progress.app-2")));
    // On the building card the progress takes the place of the link line.
    EXPECT_FALSE(shown(QStringLiteral("customer.project.link.app-2")));
    EXPECT_FALSE(shown(QStringLiteral("customer.project.progress.app-1")));
    EXPECT_EQ(item(QStringLiteral("customer.project.open.app-2"))->property("label").toString(), u"채팅으로 이동");
    EXPECT_EQ(item(QStringLiteral("customer.project.open.app-1"))->property("label").toString(), u"고치기");
    EXPECT_EQ(menuEntry(QStringLiteral("app-2"), 0)->label(), u"채팅으로 이동");
    // Entry 2 is off for the idle app-1 as well, since a build anywhere blocks it.
    EXPECT_TRUE(menuEntry(QStringLiteral("app-1"), 2)->disabled());
    EXPECT_TRUE(menuEntry(QStringLiteral("app-2"), 2)->disabled());
    EXPECT_FALSE(buttonActive(QStringLiteral("customer.projects.create")));
    EXPECT_TRUE(shown(QStringLiteral("customer.projects.new.waiting")));
    // The card stays in its place but takes no press while it shows the waiting chip.
    EXPECT_FALSE(item(QStringLiteral("customer.projects.new.button"))->isEnabled());
    saveShot(QStringLiteral("customer-apps-page-building"));
    passSeconds(3);
    ASSERT_TRUE(editing->done);
    frames();
    EXPECT_TRUE(buttonActive(QStringLiteral("customer.projects.create")));
    EXPECT_FALSE(shown(QStringLiteral("customer.projects.new.waiting")));
}

TEST_F(CustomerProjectsViewTest, TheAppsPageEndsWithTheFullStackListOverTheShellsInputs)
{
    signInWithTwoApps();
    // The list stands at the foot of the page only while full-stack apps are available, so without
    // this the checks below would fail for another reason.
    ASSERT_TRUE(shell->remoteAvailable());
    ASSERT_TRUE(show(false, 1100));
    auto* area = qobject_cast<CustomerRemoteWorkspace*>(item(QStringLiteral("customer.remote.workspace")));
    ASSERT_NE(area, nullptr);
    // One item lies between the page's trailing slot and the view placed in it, hence the parent's
    // parent.
    EXPECT_EQ(area->parentItem()->parentItem(), item(QStringLiteral("customer.projects.trailing")));
    // The view has to work on the shell's own remote controller, not on a second one with separate
    // state.
    EXPECT_EQ(area->controller(), shell->remote());
    EXPECT_TRUE(area->remoteAllowed());
    EXPECT_TRUE(area->compact());
    EXPECT_EQ(area->viewInForce(), CustomerRemoteView::list) << "the apps page embeds the list, not the full-stack page's app view";
    // The section waits, hidden, for the list this fixture's service never gives.
    EXPECT_NE(item(QStringLiteral("customer.remote.section")), nullptr);
    EXPECT_EQ(item(QStringLiteral("customer.remote.page.loading")), nullptr);
    EXPECT_EQ(area->width(), item(QStringLiteral("customer.projects.column"))->width());
    ASSERT_TRUE(show(true, 1100));
    EXPECT_EQ(item(QStringLiteral("customer.remote.workspace")), nullptr) << "home has no trailing view";
}

TEST_F(CustomerProjectsViewTest, TheNewAppCardsOutlineIsPaintedOncePerSize)
{
    signInWithApps(Json::array());
    ASSERT_TRUE(show(false, 1100));
    auto* outline = qobject_cast<CustomerDashedOutline*>(item(QStringLiteral("customer.projects.new.outline")));
    ASSERT_NE(outline, nullptr);
    // The count is taken after show() has stepped its frames, so the first painting is already in
    // it.
    const int first = outline->paints();
    EXPECT_GE(first, 1);
    frames();
    // Gives the page a change that leaves sizes alone; the count has to stay where it was.
    controller->navigate(CustomerPage::apps);
    frames();
    EXPECT_EQ(outline->paints(), first) << "nothing but a new size paints it again";
    // The outline follows the card's size, so narrowing the card is enough to have it painted
    // again.
    item(QStringLiteral("customer.projects.new"))->setWidth(200);
    frames();
    EXPECT_GT(outline->paints(), first);
}

} // namespace
} // namespace varnel::customer_app::testing
