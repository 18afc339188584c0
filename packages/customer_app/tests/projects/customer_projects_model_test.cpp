/*
 * Runs the list's model over a real controller and shell signed in against the fake service, and
 * reads its cards, labels and totals straight from the model, with no scene shown. signInWithApps
 * comes first in each test, since model() takes its inputs from the shell made there. From then on
 * a test changes state through the controller or the model's own actions and reads the result
 * back. The build test hands the inputs over again after each change, while the restore test does
 * not, so it also proves that a made model follows new project data by itself.
 */
#include "customer_app/projects/customer_projects_model.h"

#include "customer_app/tests/projects/customer_projects_fixture.h"

namespace varnel::customer_app::testing {
namespace {

// Reads one value from each card into a string list, so a single comparison covers the values,
// their order and the number of cards.
class CustomerProjectsModelTest : public CustomerProjectsFixture {
protected:
    // `read` is a plain function pointer, which is why the readers below are static members.
    static QStringList field(const CustomerProjectsModel& model, QString (*read)(const CustomerProjectCard&))
    {
        QStringList values;
        for (const CustomerProjectCard& card : model.cards()->cards())
            values << read(card);
        return values;
    }
    static QString openLabel(const CustomerProjectCard& card) { return card.openLabel; }
    static QString statusLabel(const CustomerProjectCard& card) { return card.status.label; }
    static QString linkLine(const CustomerProjectCard& card) { return card.linkLine; }
    // Turns the flag into text so that it fits the same string list as the labels.
    static QString deletable(const CustomerProjectCard& card) { return card.deleteAvailable ? QStringLiteral("yes") : QStringLiteral("no"); }
};

TEST_F(CustomerProjectsModelTest, WithoutAppsTheListIsEmptyAndEveryValueIsZero)
{
    signInWithApps(Json::array());
    auto apps = model(false);
    EXPECT_EQ(apps->overline(), u"0개");
    EXPECT_EQ(apps->title(), u"내 앱");
    EXPECT_EQ(apps->cards()->count(), 0);
    EXPECT_TRUE(apps->revisionRows().isEmpty());
    // A default-made summary has zero in each count, so this one comparison covers them all.
    EXPECT_EQ(apps->summaryValues(), CustomerProjectsSummary{});
    EXPECT_TRUE(apps->canCreate());
    auto home = model(true);
    EXPECT_EQ(home->overline(), u"김민지님, 앱이 잘 돌아가고 있어요");
    EXPECT_EQ(home->title(), u"홈");
    QStringList values;
    // Joins each tile's title and value, so the comparison also fixes the order of the tiles.
    for (const QVariant& tile : home->summary())
        values << tile.toMap().value(QStringLiteral("title")).toString() + QLatin1Char('=') + tile.toMap().value(QStringLiteral("value")).toString();
    EXPECT_EQ(values, (QStringList{"내 앱=0", "수정 내역=0", "미리보기=0", "공유 중=0"}));
}

TEST_F(CustomerProjectsModelTest, ARunningBuildMarksItsCardAndTurnsDeletingAndCreatingOffEverywhere)
{
    // With three steps the build is still running after settle() and is done after passSeconds(3),
    // which leaves room to check the state in between.
    fake->setBuildSteps(3);
    signInWithApps(Json::array({customerPreviewApp("app-1", "꽃집", {1, 2}), customerPreviewApp("app-2", "카페", {3})}));
    auto apps = model(false);
    EXPECT_EQ(field(*apps, openLabel), (QStringList{"고치기", "고치기"}));
    EXPECT_EQ(field(*apps, statusLabel), (QStringList{"미리보기 중", "미리보기 중"}));
    EXPECT_EQ(field(*apps, deletable), (QStringList{"yes", "yes"}));
    EXPECT_TRUE(apps->canCreate());

    // The edit works on the opened project, so app-2 gets the build and app-1 stays idle for
    // comparison.
    controller->openProject(QStringLiteral("app-2"));
    auto editing = startTask(controller->edit(QStringLiteral("메뉴를 바꿔 줘"), std::nullopt));
    settle();
    ASSERT_TRUE(controller->building());
    // The shell hands the list its inputs again whenever it changes.
    apps->setInputs(customerProjectsInputs(*shell, false));
    EXPECT_EQ(field(*apps, openLabel), (QStringList{"고치기", "채팅으로 이동"}));
    EXPECT_EQ(field(*apps, statusLabel), (QStringList{"미리보기 중", "고치는 중"}));
    EXPECT_EQ(apps->cards()->cards()[1].status.text, QColor::fromRgba(0xFFE7A719));
    // Deleting is off for the idle app-1 too: one running build blocks it on both cards, while the
    // label and `busy` change on app-2's card alone.
    EXPECT_EQ(field(*apps, deletable), (QStringList{"no", "no"}));
    EXPECT_FALSE(apps->canCreate());
    EXPECT_TRUE(apps->cards()->cards()[1].busy);
    EXPECT_FALSE(apps->cards()->cards()[0].busy);

    passSeconds(3);
    ASSERT_TRUE(editing->done);
    apps->setInputs(customerProjectsInputs(*shell, false));
    EXPECT_EQ(field(*apps, openLabel), (QStringList{"고치기", "고치기"}));
    EXPECT_EQ(field(*apps, deletable), (QStringList{"yes", "yes"}));
    EXPECT_TRUE(apps->canCreate());
}

TEST_F(CustomerProjectsModelTest, TheGuestTourOffersViewingOnlyAndNoDeleting)
{
    signInWithApps(Json::array({customerPreviewApp("app-1", "꽃집", {1})}));
    // The tour starts before the model is made, so the inputs model() takes already carry it.
    CustomerControllerTestAccess::startTour(*controller);
    auto apps = model(false);
    EXPECT_EQ(field(*apps, openLabel), (QStringList{"앱 보기"}));
    EXPECT_EQ(field(*apps, deletable), (QStringList{"no"}));
    EXPECT_FALSE(apps->cards()->cards()[0].canEdit);
}

TEST_F(CustomerProjectsModelTest, OnlyALinkWithALaterExpiryCountsAsOpen)
{
    // Makes an app with a share address whose expiry counts from the fixture's clock; without
    // `expiresIn` the expiry is sent as a JSON null.
    const auto linked = [this](const char* id, std::optional<std::chrono::hours> expiresIn) {
        Json app = customerPreviewApp(id, id, {1});
        app["shareUrl"] = "https://example.test/share/" + std::string(id);
        app["shareExpiresAt"] = expiresIn ? Json(toStd(formatIsoUtc(time.now() + *expiresIn))) : Json();
        return app;
    };
    // One app for each way a link can stand: 30 hours left, an hour past its expiry, no expiry at
    // all, and no link. Only the first counts as shared, while all four have a preview, hence 1
    // and 4 below.
    signInWithApps(Json::array({linked("open", std::chrono::hours(30)), linked("expired", -std::chrono::hours(1)), linked("forever", std::nullopt),
                                customerPreviewApp("none", "none", {1})}));
    auto home = model(true);
    // Worked out from the clock because the date moves with it. Thirty hours ahead is always a
    // later local day, so the label is a date and not the word for today.
    const QString day = customerProjectDay(time.now() + std::chrono::hours(30), time.now());
    EXPECT_EQ(field(*home, linkLine), (QStringList{QStringLiteral("미리보기 링크 · %1까지 열림").arg(day), "공유하면 미리보기 링크가 열려요",
                                                   "공유하면 미리보기 링크가 열려요", "공유하면 미리보기 링크가 열려요"}));
    EXPECT_EQ(home->summaryValues().sharing, 1);
    EXPECT_EQ(home->summaryValues().previews, 4);
}

TEST_F(CustomerProjectsModelTest, ANewCurrentRevisionGivesTheCardANewReloadToken)
{
    signInWithApps(Json::array({customerPreviewApp("app-1", "꽃집", {1, 2, 3})}));
    auto apps = model(false);
    const int before = apps->cards()->cards()[0].reloadToken;
    // The seed makes the last of the three revisions current, and its ids count from 1.
    EXPECT_EQ(before, customerPreviewToken(QStringLiteral("app-1-rev-3")));
    int changedRows = 0;
    // Counts signals, not rows. A dataChanged updates a card in place, whereas a reset would make
    // a view build its delegates anew.
    QObject::connect(apps->cards(), &QAbstractItemModel::dataChanged, [&] { ++changedRows; });
    int resets = 0;
    QObject::connect(apps->cards(), &QAbstractItemModel::modelReset, [&] { ++resets; });

    controller->openProject(QStringLiteral("app-1"));
    auto restoring = started(controller->restoreRevision(QStringLiteral("app-1-rev-2")));
    settle();
    ASSERT_TRUE(restoring->done);
    ASSERT_EQ(controller->project()->currentRevisionId, u"app-1-rev-2");
    // Read after the restore has settled; `before` is a copy, so it still holds the token of
    // revision 3.
    const CustomerProjectCard& card = apps->cards()->cards()[0];
    EXPECT_NE(card.reloadToken, before);
    EXPECT_EQ(card.reloadToken, customerPreviewToken(QStringLiteral("app-1-rev-2")));
    EXPECT_TRUE(card.project.previewUrl->toString().contains(QStringLiteral("app-1-rev-2")));
    EXPECT_GE(changedRows, 1) << "the same app keeps its card";
    EXPECT_EQ(resets, 0);
}

TEST_F(CustomerProjectsModelTest, TheActionsReachTheShell)
{
    signInWithApps(Json::array({customerPreviewApp("app-1", "꽃집", {1, 2}), customerPreviewApp("app-2", "카페", {3})}));
    auto apps = model(false);
    apps->open(QStringLiteral("app-2"));
    EXPECT_EQ(controller->page(), CustomerPage::editor);
    EXPECT_EQ(controller->selectedProjectId(), u"app-2");
    // Going back to the apps page first makes sure the page checked next was reached by the
    // following action and not left over from the last one.
    controller->navigate(CustomerPage::apps);
    apps->share(QStringLiteral("app-1"));
    EXPECT_EQ(controller->page(), CustomerPage::share);
    EXPECT_EQ(controller->selectedProjectId(), u"app-1");
    controller->navigate(CustomerPage::apps);
    apps->create();
    EXPECT_EQ(controller->page(), CustomerPage::home);
    EXPECT_TRUE(shell->startRequested());
    // The apps page takes the full-stack list at its foot while full-stack apps are available; home never.
    EXPECT_TRUE(apps->hasTrailing());
    EXPECT_FALSE(model(true)->hasTrailing());
}

} // namespace
} // namespace varnel::customer_app::testing
