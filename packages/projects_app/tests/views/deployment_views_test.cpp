// The deployment page, its progress view and its dialogs over a controller of the hosted-git world,
// offscreen: what each state shows, the actions that reach the controller, and screenshots of the
// overview, the progress view and both dialogs.

#include "projects_app/deployment/deployment_connection_dialog.h"
#include "projects_app/deployment/deployment_draft_dialog.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/deployment/deployment_page_model.h"
#include "projects_app/deployment/deployment_project_panel_model.h"
#include "projects_app/tests/deployment/deployment_controller_world.h"

#include "base/async.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QFile>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using namespace std::chrono_literals;

// Takes the expected text from the function that words failures, so a test checks which failure is
// shown and not its wording.
QString viewFailureText(DeploymentFailureKind kind)
{
    return deploymentFailureMessage(DeploymentFailure(kind));
}

// Adds an offscreen scene to the controller world. Pages, panels and dialogs are created in the
// scene's host item and looked up by their keys, while the base supplies the controller, the
// repository and the clock. The lambdas given to the page write into the fields below, where tests
// read what the page asked for.
class DeploymentViewsTest : public DeploymentControllerWorld {
protected:
    void SetUp() override
    {
        DeploymentControllerWorld::SetUp();
        // Stops here with the scene's own errors, since no lookup could succeed in a scene that
        // failed to load.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The one tag the repository offers: v1, pointing at kSource. Drafts below take their
        // version from it.
        repository.tags = {Json{{"name", "v1"}, {"commit", {{"sha", toStd(kSource)}}}}};
    }
    void TearDown() override
    {
        // Deferred deletions need an event loop to run. They are carried out here, while the scene
        // and the controller still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Steps the scene 30 times by 16 ms, 480 ms in all, and then grabs a frame, so that
    // transitions and layout have caught up before a test looks at items or presses them.
    void settle()
    {
        for (int i = 0; i < 30; ++i)
            scene.step(16ms);
        scene.grab();
    }
    QQuickItem* host() const { return scene.item(QStringLiteral("host")); }
    QQuickItem* item(const QString& key) const { return scene.item(key); }
    // False both for an item that does not exist and for one that is hidden, itself or through a
    // parent. A test that needs to tell these apart has to use item().
    bool shown(const QString& key) const
    {
        QQuickItem* found = item(key);
        return found && found->isVisible();
    }
    // An absent item, or one without the property, counts as not pressable.
    bool pressable(const QString& key) const
    {
        QQuickItem* found = item(key);
        return found && found->property("pressable").toBool();
    }
    // Sends a real press and release to the window at the item's centre, so the scene itself
    // decides what is hit. The item must lie inside the window and uncovered. A failed ASSERT
    // leaves this helper, not the test that called it.
    void press(const QString& key)
    {
        QQuickItem* target = item(key);
        ASSERT_NE(target, nullptr) << key.toStdString();
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        // On release the left button is the cause but is no longer held, hence NoButton as the
        // state.
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
        settle();
    }
    // Waits for the controller's work to end and the views to follow.
    void idle()
    {
        EXPECT_TRUE(pumpUntil([&] { return !controller->busy(); }));
        settle();
    }

    // Creates the page with its outside effects tied to the fixture: going back counts in backs,
    // opened addresses go to opened, and exports run through save(). Returns null when the page
    // could not be created, so callers check the result before using it.
    DeploymentPageModel* openPage()
    {
        QQuickItem* page = createDeploymentPage(host(), DeploymentPageInputs{
                                                            .controller = controller.get(),
                                                            .onBack = [this] { ++backs; },
                                                            .save = [this](QString name, DeploymentExportText text) { return save(name, text); },
                                                            .opener = [this](const QUrl& url) { opened.append(url); return openerAnswers; },
                                                            .clock = &time});
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // The page gets its size by hand, which is also why resize() has to set it again.
        page->setWidth(host()->width());
        page->setHeight(host()->height());
        settle();
        // Waits until the controller is no longer busy, so that tests start from loaded data.
        idle();
        return page->findChild<DeploymentPageModel*>();
    }
    // Host, page and window are sized together. If the window stayed smaller than the page,
    // press() could aim at a point outside it.
    void resize(int width, int height = 800)
    {
        host()->setWidth(width);
        host()->setHeight(height);
        if (QQuickItem* page = item(QStringLiteral("deployment.page"))) {
            page->setWidth(width);
            page->setHeight(height);
        }
        scene.window().resize(width, height);
        settle();
    }
    // Plays the save dialog. The suggested name is noted even when the dialog is cancelled.
    QCoro::Task<bool> save(QString name, DeploymentExportText text)
    {
        suggested = name;
        // A cancelled dialog returns before the text is asked for, so no export is produced for
        // it.
        if (!savePath)
            co_return false;
        const std::optional<QString> written = co_await text();
        QFile file(*savePath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(written.value_or(QString()).toUtf8());
        co_return true;
    }
    template <class Model>
    Model* dialogModel(const char* key)
    {
        // Null when the dialog is not there or its model has another type. The pointer belongs to
        // the dialog and is good only while that exists.
        QQuickItem* dialog = item(QString::fromLatin1(key));
        return dialog ? qobject_cast<Model*>(dialog->property("model").value<QObject*>()) : nullptr;
    }
    // A staging deployment of v1 started and observed until verified, so the history has a record.
    void deployedOnce()
    {
        const PreparedDeployment prepared = runTask(controller->prepare(Environment::staging, QStringLiteral("출시"), project.root(), kVersion));
        runTask(controller->start(prepared));
        // The run number is known once the start has been carried out, and the steps below
        // complete and observe that run.
        const qint64 runId = *controller->selected()->runId;
        advance(5s);
        completeRun(runId, prepared.intent.requestId());
        // Success may take a second observation, so the loop tries at most twice and stops as soon
        // as the outcome is reached.
        for (int round = 0; round < 2 && outcome() != DeploymentOutcome::succeeded; ++round)
            observeRound(runId);
        ASSERT_EQ(outcome(), DeploymentOutcome::succeeded);
        repository.statuses[800] = {Json{{"state", "success"}}};
    }

    int backs = 0;
    QList<QUrl> opened;
    // What the opener reports back; false plays a desktop that could not open the address.
    bool openerAnswers = true;
    // Where an export is written; unset plays a cancelled save dialog.
    std::optional<QString> savePath;
    QString suggested;
    // The folder of a second project, which has no stored connection until a test writes or saves
    // one.
    varnel::testing::TempWorkspace other;
    // Declared last so that it is destroyed first: the views in it refer to the fields above and
    // to the controller in the base class.
    vexa_kit::KitScene scene{R"(Item { objectName: "host"; width: 1200; height: 800 })", {}, {1200, 800}, QStringLiteral("VarnelTheme.dark")};
};

TEST_F(DeploymentViewsTest, WithoutProjectsTheConnectButtonIsDisabled)
{
    entries.clear();
    // Made again after the entries changed, so that the controller starts from the empty list.
    makeController();
    ASSERT_NE(openPage(), nullptr);
    EXPECT_TRUE(shown(QStringLiteral("deployment.connect.panel")));
    EXPECT_FALSE(pressable(QStringLiteral("deployment.connect")));
    EXPECT_TRUE(pressable(QStringLiteral("deployment.choose_app")));
    press(QStringLiteral("deployment.choose_app"));
    // Choosing an app is done outside this page, so the button runs the page's back action.
    EXPECT_EQ(backs, 1);
}

TEST_F(DeploymentViewsTest, RegisteredButUnconnectedProjectsOfferTheConnection)
{
    // The project is registered, but no connection has been written for its folder.
    entries = {ProjectEntry{.path = other.root(), .name = QStringLiteral("카페"), .addedAt = kNow}};
    makeController();
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(item(QStringLiteral("deployment.subtitle"))->property("text").toString(), QStringLiteral("모든 앱 · 0개 환경"));
    EXPECT_FALSE(pressable(QStringLiteral("deployment.export")));
    EXPECT_TRUE(pressable(QStringLiteral("deployment.connect")));
    // A new deployment can be asked for without a connection; the draft dialog then deals with
    // there being no eligible project.
    EXPECT_TRUE(pressable(QStringLiteral("deployment.new")));

    press(QStringLiteral("deployment.connect"));
    auto* connection = dialogModel<DeploymentConnectionModel>("deployment.connection");
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->selected(), other.root());
    // The repository and the addresses start empty because they differ per project, while the
    // workflow file and branch come with defaults.
    EXPECT_EQ(connection->repository()->text(), QString());
    EXPECT_EQ(connection->workflowFile()->text(), QStringLiteral("varnel-deploy.yml"));
    EXPECT_EQ(connection->workflowRef()->text(), QStringLiteral("main"));
    for (const DeploymentEnvironment environment : allDeploymentEnvironments)
        EXPECT_EQ(connection->address(environment)->text(), QString());
}

TEST_F(DeploymentViewsTest, ASnapshotMessageIsADangerAlertThatOpensTheConnection)
{
    // A complete connection whose repository cannot be read, so the snapshot carries a message
    // while the stored settings remain.
    writeConnection(DeploymentConfiguration(DeploymentConnection(QStringLiteral("acme/gone"), QStringLiteral("deploy.yml"), QStringLiteral("main")),
                                            {{Environment::staging, QUrl(QStringLiteral("https://") + kStagingHost)}}));
    makeController();
    DeploymentPageModel* page = openPage();
    ASSERT_NE(page, nullptr);
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller->forProject(project.root());
    ASSERT_TRUE(snapshot && snapshot->message);
    // Alert keys end in the project's root, so alerts of several projects stay apart. The connect
    // button's key is built the same way.
    const QString alert = QStringLiteral("deployment.alert.message.") + project.root();
    ASSERT_TRUE(shown(alert));
    EXPECT_EQ(item(alert)->property("title").toString(), QStringLiteral("가게"));
    EXPECT_EQ(item(alert)->property("message").toString(), *snapshot->message);
    press(QStringLiteral("deployment.alert.connect.") + project.root());
    auto* connection = dialogModel<DeploymentConnectionModel>("deployment.connection");
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->repository()->text(), QStringLiteral("acme/gone")) << "the stored connection is loaded";
}

TEST_F(DeploymentViewsTest, TheOverviewAndTheProgressViewOfTwoProjects)
{
    const QString second = other.root();
    // Both projects point at the same repository, so the single staging deployment made below is
    // found once for each of them.
    writeConnection(configuration, second);
    entries.append(ProjectEntry{.path = second, .name = QStringLiteral("카페"), .addedAt = kNow});
    makeController();
    deployedOnce();
    runTask(controller->refresh());
    DeploymentPageModel* page = openPage();
    ASSERT_NE(page, nullptr);
    // deployedOnce() left its deployment selected in the controller, so the page opens on the
    // progress view and not on the overview.
    ASSERT_TRUE(page->selected());
    EXPECT_TRUE(shown(QStringLiteral("deployment.progress")));
    EXPECT_FALSE(shown(QStringLiteral("deployment.overview")));
    EXPECT_EQ(item(QStringLiteral("deployment.progress.headline"))->property("text").toString(), QStringLiteral("배포 완료"));
    EXPECT_TRUE(shown(QStringLiteral("deployment.rollback")));
    resize(1000, 760);
    scene.saveScreenshots(QStringLiteral("deployment-progress-1000"));
    resize(700, 900);
    scene.saveScreenshots(QStringLiteral("deployment-progress-700"));

    press(QStringLiteral("deployment.open"));
    // The address opened is the one configured for the deployment's environment.
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://") + kStagingHost)});
    // From here the opener reports failure, which must appear as an alert without leaving the
    // progress view.
    openerAnswers = false;
    press(QStringLiteral("deployment.open"));
    EXPECT_EQ(page->progress()->alertTitle(), deploymentFailureMessage(StateError(QStringLiteral("open failed"))));
    EXPECT_TRUE(page->selected()) << "the view stays on the same deployment";

    resize(1200, 1600);
    press(QStringLiteral("deployment.back"));
    EXPECT_TRUE(shown(QStringLiteral("deployment.overview")));
    EXPECT_EQ(page->subtitle(), QStringLiteral("모든 앱 · 1개 환경"));
    const QList<QVariant> history = page->history();
    ASSERT_EQ(history.size(), 2) << "each project's catalog lists the one staging record";
    EXPECT_EQ(item(QStringLiteral("deployment.environment.staging.version"))->property("text").toString(), QStringLiteral("v1"));
    resize(1200, 800);
    scene.saveScreenshots(QStringLiteral("deployment-overview-1200"));
    resize(800, 900);
    scene.saveScreenshots(QStringLiteral("deployment-overview-800"));

    // A history row's key is also the name of its item, and the button inside it adds ".details"
    // to that key.
    const QVariantMap first = history.first().toMap();
    const QString row = first.value(QStringLiteral("key")).toString();
    EXPECT_TRUE(shown(row + QStringLiteral(".details"))) << "a successful record in page mode";
    // Makes the window tall again so that the row lies inside it; press() could not hit a row
    // below the edge.
    resize(1200, 1600);
    idle();
    press(row);
    // Ends on an error as well as on success. A failed opening is then reported by the next check
    // with its text, not just as a timeout.
    EXPECT_TRUE(pumpUntil([&] { return page->selected() || !page->actionError().isEmpty(); }, 10s));
    EXPECT_EQ(page->actionError(), QString());
    EXPECT_TRUE(page->selected()) << "the row opens its record";
}

TEST_F(DeploymentViewsTest, ResumingShowsTheProgressViewAndTheListKeepsItsFilter)
{
    // The request was made 20 seconds ago and its run 5 seconds later. The run carries the
    // request's id, which lets resuming tie the two together.
    const DeploymentIntent intent = stagingIntent(kNow - 20s);
    journalled(intent, 9300);
    repository.runs.append(repository.makeRun(9300, intent.requestId(), kWorkflow, kNow - 15s));
    DeploymentPageModel* page = openPage();
    ASSERT_NE(page, nullptr);
    // Set before the progress view is opened, so that coming back can show whether the filter
    // survived.
    page->setFilter(QStringLiteral("staging"));
    // The number after the root is the request's place among the project's pending ones, here the
    // first.
    const QString alert = QStringLiteral("deployment.alert.pending.%1.0").arg(project.root());
    ASSERT_TRUE(shown(alert));
    EXPECT_EQ(item(alert)->property("message").toString(), QStringLiteral("실행 9300의 현재 상태를 확인합니다."));
    EXPECT_FALSE(shown(QStringLiteral("deployment.alert.close.%1.0").arg(project.root()))) << "a request with a run is not closed by hand";

    press(QStringLiteral("deployment.alert.resume.%1.0").arg(project.root()));
    // Waits for an observation too, because the progress view can be up before the run has been
    // read.
    ASSERT_TRUE(pumpUntil([&] { return page->progress()->shown() && controller->selected()->observation; }));
    settle();
    EXPECT_TRUE(shown(QStringLiteral("deployment.progress")));
    EXPECT_EQ(item(QStringLiteral("deployment.progress.app"))->property("text").toString(), QStringLiteral("가게 · 스테이징"));
    press(QStringLiteral("deployment.back"));
    EXPECT_TRUE(shown(QStringLiteral("deployment.overview")));
    // The model and the control on screen are checked separately, since the control could come
    // back showing its default.
    EXPECT_EQ(page->filter(), QStringLiteral("staging"));
    EXPECT_EQ(item(QStringLiteral("deployment.history.filter"))->property("value").toString(), QStringLiteral("staging"));
}

TEST_F(DeploymentViewsTest, ClosingARequestAsksFirstAndTheAlertGoes)
{
    // The request is 301 seconds old and has no run number. Here the alert offers closing by hand,
    // which it does not for a request with a run.
    journalled(stagingIntent(kNow - 301s));
    DeploymentPageModel* page = openPage();
    ASSERT_NE(page, nullptr);
    const QString alert = QStringLiteral("deployment.alert.pending.%1.0").arg(project.root());
    ASSERT_TRUE(shown(alert));
    EXPECT_EQ(item(alert)->property("message").toString(), QStringLiteral("응답을 확인하지 못한 요청입니다. 다시 전송하지 않고 같은 실행을 찾습니다."));

    press(QStringLiteral("deployment.alert.close.%1.0").arg(project.root()));
    ASSERT_TRUE(shown(QStringLiteral("deployment.pending.close")));
    // Cancelling the question must leave the request in the project's pending list.
    press(QStringLiteral("deployment.pending.close.cancel"));
    EXPECT_FALSE(shown(QStringLiteral("deployment.pending.close")));
    EXPECT_EQ(controller->forProject(project.root())->pending.size(), 1);

    press(QStringLiteral("deployment.alert.close.%1.0").arg(project.root()));
    press(QStringLiteral("deployment.pending.close.confirm"));
    // The request goes from the snapshot first, and the alert follows once the view has settled.
    ASSERT_TRUE(pumpUntil([&] { return controller->forProject(project.root())->pending.isEmpty(); }));
    settle();
    EXPECT_FALSE(shown(alert));
    // Closing the request reports no failure of its own on the page.
    EXPECT_EQ(page->alertTitle(), QString());
}

TEST_F(DeploymentViewsTest, F5Refreshes)
{
    ASSERT_NE(openPage(), nullptr);
    const QString tags = QStringLiteral("repos/acme/shop/tags");
    const int before = int(world.calls().size());
    // Key presses go to the item with focus, so the page must have it before F5 is sent.
    item(QStringLiteral("deployment.page"))->forceActiveFocus();
    scene.key(Qt::Key_F5);
    // A new call to the hosted service proves the refresh began; waiting for the controller to be
    // idle keeps that work from running on into teardown.
    EXPECT_TRUE(pumpUntil([&] { return int(world.calls().size()) > before && !controller->busy(); }));
}

TEST_F(DeploymentViewsTest, TheExportWritesTheControllersTextAndACancelNothing)
{
    deployedOnce();
    // Clears the selection that deployedOnce() left, so the page opens on the overview where the
    // export button is.
    controller->showOverview();
    runTask(controller->refresh());
    DeploymentPageModel* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pressable(QStringLiteral("deployment.export")));

    // savePath is still unset, so this press plays a cancelled dialog. The name is suggested all
    // the same.
    press(QStringLiteral("deployment.export"));
    EXPECT_EQ(suggested, QStringLiteral("deployment-history.json"));
    EXPECT_EQ(page->alertTitle(), QString()) << "a cancelled dialog shows nothing";

    // With a path set, the same button now writes a file.
    savePath = other.path(QStringLiteral("deployment-history.json"));
    press(QStringLiteral("deployment.export"));
    ASSERT_TRUE(pumpUntil([&] { return QFile::exists(*savePath); }));
    QFile file(*savePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the bytes on disk with the controller's export, so the page may neither reformat
    // nor shorten it.
    EXPECT_EQ(file.readAll(), controller->exportHistory());
    EXPECT_TRUE(controller->exportHistory().contains("가게")) << "the text is more than an empty list";
}

TEST_F(DeploymentViewsTest, TheDraftPreselectsProductionEvenWithoutAnAddress)
{
    // The catalog is loaded before the dialog opens, so the app and the version are already chosen
    // when it appears.
    runTask(controller->refresh());
    // The dialog's task is detached so that the test can work on the dialog while the task is
    // still running.
    detach(showDeploymentDraft(host(), controller.get()), QStringLiteral("the draft"));
    settle();
    auto* draft = dialogModel<DeploymentDraftModel>("deployment.draft");
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(draft->app(), project.root());
    EXPECT_EQ(draft->version(), QStringLiteral("v1"));
    // Production is chosen although its option is disabled for want of an address, so pressing
    // start has to be refused.
    EXPECT_EQ(draft->chosenEnvironment(), Environment::production);
    const QVariantList environments = draft->environments();
    // Only the middle option, staging, has an address in the fixture's connection.
    EXPECT_EQ((QList<bool>{environments.at(0).toMap().value(QStringLiteral("enabled")).toBool(),
                           environments.at(1).toMap().value(QStringLiteral("enabled")).toBool(),
                           environments.at(2).toMap().value(QStringLiteral("enabled")).toBool()}),
              (QList<bool>{false, true, false}));
    press(QStringLiteral("deployment.draft.start"));
    ASSERT_TRUE(pumpUntil([&] { return !draft->busy(); }));
    EXPECT_EQ(draft->error(), viewFailureText(DeploymentFailureKind::invalid));
    // A refused start keeps the dialog open, which also keeps the draft pointer good for the steps
    // below.
    EXPECT_TRUE(shown(QStringLiteral("deployment.draft")));

    draft->selectEnvironment(int(Environment::staging));
    // Builds the expected line by putting the first 7 characters of kPrevious, the commit now on
    // staging, in place of v0; v1 stays.
    EXPECT_EQ(draft->comparison(), QStringLiteral("v0 → v1에서 바뀌는 것").replace(QStringLiteral("v0"), kPrevious.left(7)));
    EXPECT_FALSE(draft->firstDeploymentShown()) << "the staging release was read";
    // Set by hand although staging does not ask for it, to have something for the change of
    // environment to clear.
    draft->setFirstDeployment(true);
    draft->selectEnvironment(int(Environment::production));
    EXPECT_FALSE(draft->firstDeployment()) << "another environment clears the confirmation";
    press(QStringLiteral("deployment.draft.cancel"));
    EXPECT_FALSE(shown(QStringLiteral("deployment.draft")));
}

TEST_F(DeploymentViewsTest, ADraftOpenedBeforeTheCatalogLoadedTakesTheAppWhenItArrives)
{
    // No refresh comes before this, so the dialog opens with no app to offer.
    detach(showDeploymentDraft(host(), controller.get()), QStringLiteral("the draft"));
    settle();
    auto* draft = dialogModel<DeploymentDraftModel>("deployment.draft");
    ASSERT_NE(draft, nullptr);
    EXPECT_TRUE(draft->app().isEmpty());
    // The draft is already open when the catalog arrives, and must take up the app and version
    // without being opened again.
    runTask(controller->refresh());
    settle();
    EXPECT_EQ(draft->app(), project.root());
    EXPECT_EQ(draft->version(), QStringLiteral("v1"));
    draft->selectEnvironment(int(Environment::staging));
    EXPECT_TRUE(draft->environments().at(1).toMap().value(QStringLiteral("enabled")).toBool()) << "staging has its address";
    press(QStringLiteral("deployment.draft.cancel"));
}

TEST_F(DeploymentViewsTest, WithoutAnEligibleProjectTheDraftOnlyOffersTheConnection)
{
    // The one project registered has no connection, so none can be deployed.
    entries = {ProjectEntry{.path = other.root(), .name = QStringLiteral("카페"), .addedAt = kNow}};
    makeController();
    runTask(controller->refresh());
    detach(showDeploymentDraft(host(), controller.get()), QStringLiteral("the draft"));
    settle();
    EXPECT_TRUE(shown(QStringLiteral("deployment.draft.none")));
    EXPECT_FALSE(shown(QStringLiteral("deployment.draft.start")));
    // The connection dialog takes the draft's place; the two are not open together.
    press(QStringLiteral("deployment.draft.connect"));
    EXPECT_FALSE(shown(QStringLiteral("deployment.draft")));
    EXPECT_TRUE(shown(QStringLiteral("deployment.connection")));
}

TEST_F(DeploymentViewsTest, AStagingStartClosesTheDraftAndShowsTheRun)
{
    runTask(controller->refresh());
    // Counts how often the dialog asks for the run to be shown.
    int shownRuns = 0;
    detach(showDeploymentDraft(host(), controller.get(), project.root(), [&] { ++shownRuns; }), QStringLiteral("the draft"));
    settle();
    auto* draft = dialogModel<DeploymentDraftModel>("deployment.draft");
    ASSERT_NE(draft, nullptr);
    // Staging starts straight from the draft. The next test shows that production stops at a
    // confirmation first.
    draft->selectEnvironment(int(Environment::staging));
    draft->note()->setText(QStringLiteral("예약금 결제 공개"));
    press(QStringLiteral("deployment.draft.start"));
    ASSERT_TRUE(pumpUntil([&] { return shownRuns == 1; }));
    settle();
    EXPECT_FALSE(shown(QStringLiteral("deployment.draft")));
    ASSERT_TRUE(controller->selected());
    // The note typed in the dialog has travelled with the request itself, not just stayed in the
    // view.
    EXPECT_EQ(controller->selected()->intent.note(), QStringLiteral("예약금 결제 공개"));
}

TEST_F(DeploymentViewsTest, AFirstProductionDeploymentGoesThroughTheConfirmation)
{
    // Both environments have an address here, and the same host serves for both, so production can
    // be chosen without being refused.
    writeConnection(DeploymentConfiguration(kConnection, {{Environment::staging, QUrl(QStringLiteral("https://") + kStagingHost)},
                                                          {Environment::production, QUrl(QStringLiteral("https://") + kStagingHost)}}));
    makeController();
    runTask(controller->refresh());
    detach(showDeploymentDraft(host(), controller.get()), QStringLiteral("the draft"));
    settle();
    auto* draft = dialogModel<DeploymentDraftModel>("deployment.draft");
    ASSERT_NE(draft, nullptr);
    ASSERT_TRUE(draft->firstDeploymentShown()) << "no production release and no production record";
    // With nothing deployed to production before, the draft asks for this extra confirmation.
    draft->setFirstDeployment(true);
    settle();
    scene.saveScreenshots(QStringLiteral("deployment-draft"));
    press(QStringLiteral("deployment.draft.start"));
    // Preparing runs in the background, so the test waits for the confirmation item to exist
    // before looking at it.
    ASSERT_TRUE(pumpUntil([&] { return item(QStringLiteral("deployment.production.confirm")) != nullptr; }));
    settle();
    EXPECT_FALSE(shown(QStringLiteral("deployment.draft")));
    auto* confirmation = dialogModel<DeploymentConfirmationModel>("deployment.production.confirm");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->title(), QStringLiteral("운영에 v1을 배포할까요?"));
    EXPECT_EQ(confirmation->hostLine(), QStringLiteral("손님이 쓰는 ") + kStagingHost + QStringLiteral("에 바로 반영돼요."));
    // A first deployment has no earlier version to return to. The text says so, automatic rollback
    // is off and its switch cannot be turned on.
    EXPECT_EQ(confirmation->rollbackText(), QStringLiteral("최초 배포에는 되돌릴 버전이 없어요."));
    EXPECT_FALSE(confirmation->automaticRollback());
    EXPECT_FALSE(item(QStringLiteral("deployment.production.rollback"))->property("isEnabled").toBool());
    scene.saveScreenshots(QStringLiteral("deployment-production-confirm"));
    press(QStringLiteral("deployment.production.cancel"));
    // Cancelling also drops the prepared deployment from the controller, so it cannot be started
    // later by accident.
    EXPECT_FALSE(controller->prepared());
}

TEST_F(DeploymentViewsTest, TurningRollbackOffPreparesAgainBeforeStarting)
{
    runTask(controller->refresh());
    // The confirmation is opened directly on a staging deployment, because staging has an earlier
    // release and so something to roll back to.
    const PreparedDeployment prepared = runTask(controller->prepare(Environment::staging, QString(), project.root(), kVersion));
    int shownRuns = 0;
    detach(showDeploymentConfirmation(host(), controller.get(), prepared, [&] { ++shownRuns; }), QStringLiteral("the confirmation"));
    settle();
    auto* confirmation = dialogModel<DeploymentConfirmationModel>("deployment.production.confirm");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->changes(), QStringList{QStringLiteral("선택한 커밋 ") + kSource.left(7) + QStringLiteral("을 배포합니다.")});
    // The version to return to is named by the first 7 characters of its commit.
    EXPECT_EQ(confirmation->rollbackText(), QStringLiteral("상태 검사에 실패하면 ") + kPrevious.left(7) + QStringLiteral("로 자동 롤백"));
    ASSERT_TRUE(confirmation->automaticRollback());
    // The rollback choice is part of the request, so the deployment prepared above no longer
    // matches what is to be started.
    confirmation->setAutomaticRollback(false);
    press(QStringLiteral("deployment.production.start"));
    ASSERT_TRUE(pumpUntil([&] { return shownRuns == 1; }));
    ASSERT_TRUE(controller->selected());
    // A different request id shows that a new request was prepared and the earlier one was not
    // sent with a changed setting.
    EXPECT_NE(controller->selected()->intent.requestId(), prepared.intent.requestId());
    EXPECT_FALSE(controller->selected()->intent.automaticRollback());
}

TEST_F(DeploymentViewsTest, TheConnectionDialogLoadsPerProjectAndRefusesBadAddresses)
{
    entries.append(ProjectEntry{.path = other.root(), .name = QStringLiteral("카페"), .addedAt = kNow});
    makeController();
    runTask(controller->refresh());
    detach(showDeploymentConnection(host(), controller.get()), QStringLiteral("the connection"));
    settle();
    auto* connection = dialogModel<DeploymentConnectionModel>("deployment.connection");
    ASSERT_NE(connection, nullptr);
    // Both registered projects can be chosen, and the form opens on the connected one with its
    // stored values.
    EXPECT_EQ(connection->projects().size(), 2);
    EXPECT_EQ(connection->repository()->text(), QStringLiteral("acme/shop"));
    EXPECT_EQ(connection->workflowFile()->text(), QStringLiteral("deploy.yml"));
    EXPECT_EQ(connection->address(Environment::staging)->text(), QStringLiteral("https://") + kStagingHost);
    scene.saveScreenshots(QStringLiteral("deployment-connection"));

    connection->select(other.root());
    // Typed but not saved. Going to the first project and back reads the stored values again, and
    // this one has none.
    connection->repository()->setText(QStringLiteral("typed/away"));
    connection->select(project.root());
    connection->select(other.root());
    EXPECT_EQ(connection->repository()->text(), QString()) << "switching the app discards what was typed";

    // The spaces are deliberate: the stored connection at the end must hold the repository without
    // them.
    connection->repository()->setText(QStringLiteral("  acme/shop "));
    // In order: no address, one with a port, one with a bare IP address and one with a query. Each
    // is refused as invalid and leaves the dialog open.
    for (const QString& address : {QString(), QStringLiteral("https://cafe.example.com:8443/"), QStringLiteral("https://10.0.0.8/"),
                                   QStringLiteral("https://cafe.example.com/?a=1")}) {
        SCOPED_TRACE(address.toStdString());
        connection->address(Environment::staging)->setText(address);
        connection->save();
        // Saving runs in the background, and the error is read once it has ended.
        ASSERT_TRUE(pumpUntil([&] { return !connection->saving(); }));
        EXPECT_EQ(connection->error(), viewFailureText(DeploymentFailureKind::invalid));
        EXPECT_TRUE(shown(QStringLiteral("deployment.connection")));
    }
    // The same dialog accepts a valid address after the refusals, with the spaces around it
    // removed.
    connection->address(Environment::staging)->setText(QStringLiteral(" https://") + kStagingHost + QStringLiteral(" "));
    connection->workflowRef()->setText(QStringLiteral(" main "));
    press(QStringLiteral("deployment.connection.save"));
    // Waits for the configuration in the controller's own snapshot, so the check covers what was
    // stored and not just that the dialog closed.
    ASSERT_TRUE(pumpUntil([&] { return controller->forProject(other.root()) && controller->forProject(other.root())->configuration; }));
    settle();
    EXPECT_FALSE(shown(QStringLiteral("deployment.connection")));
    const DeploymentConfiguration stored = *controller->forProject(other.root())->configuration;
    // The workflow file was not typed in this test, so the default the form offers is what gets
    // stored.
    EXPECT_EQ(stored.connection(), DeploymentConnection(QStringLiteral("acme/shop"), QStringLiteral("varnel-deploy.yml"), QStringLiteral("main")));
    EXPECT_EQ(stored.applicationUrls().at(Environment::staging), QUrl(QStringLiteral("https://") + kStagingHost));
}

TEST_F(DeploymentViewsTest, AnUnconnectedProjectsPanelInvitesAndItsCompactCardsReadUnconnected)
{
    entries = {ProjectEntry{.path = other.root(), .name = QStringLiteral("카페"), .addedAt = kNow}};
    makeController();
    QQuickItem* panel = createProjectDeploymentPanel(host(), controller.get(), other.root(), {});
    ASSERT_NE(panel, nullptr);
    // Only the width is set for the panel; it is not filled to the host's height as the page is.
    panel->setWidth(900);
    settle();
    idle();
    EXPECT_TRUE(shown(QStringLiteral("deployment.project.invitation")));
    EXPECT_EQ(item(QStringLiteral("deployment.project.message"))->property("text").toString(), QStringLiteral("이 앱의 배포 환경이 연결되지 않았어요."));
    press(QStringLiteral("deployment.project.connect"));
    auto* connection = dialogModel<DeploymentConnectionModel>("deployment.connection");
    ASSERT_NE(connection, nullptr);
    // The dialog opened from a project's panel starts on that project.
    EXPECT_EQ(connection->selected(), other.root());

    auto* model = panel->findChild<DeploymentProjectPanelModel*>();
    ASSERT_NE(model, nullptr);
    // The same unconnected state is worded differently by size: compact cards say it is not
    // connected, full cards that it needs checking.
    for (const QVariant& card : model->compactCards())
        EXPECT_EQ(card.toMap().value(QStringLiteral("badge")).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("미연결"));
    for (const QVariant& card : model->cards())
        EXPECT_EQ(card.toMap().value(QStringLiteral("badge")).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("확인 필요"));
}

TEST_F(DeploymentViewsTest, AConnectedProjectsPanelOpensARecordBeforeShowingTheRun)
{
    deployedOnce();
    // Clears the selection, so that the callback below can only find one if the panel opened the
    // record first.
    controller->showOverview();
    runTask(controller->refresh());
    int shownRuns = 0;
    // Checked inside the callback because the order matters: whoever shows the run reads the
    // controller's selection at that moment.
    QQuickItem* panel = createProjectDeploymentPanel(host(), controller.get(), project.root(), [&] {
        EXPECT_TRUE(controller->selected()) << "the run is shown once the record is open";
        ++shownRuns;
    });
    ASSERT_NE(panel, nullptr);
    panel->setWidth(900);
    settle();
    idle();
    EXPECT_FALSE(shown(QStringLiteral("deployment.project.invitation")));
    EXPECT_TRUE(pressable(QStringLiteral("deployment.project.new")));
    EXPECT_FALSE(item(QStringLiteral("deployment.environment.staging.last"))->property("text").toString().contains(QStringLiteral(" · ")))
        << "the project's own cards leave out its name and the actor";
    auto* model = panel->findChild<DeploymentProjectPanelModel*>();
    ASSERT_NE(model, nullptr);
    // The panel lists the records of its own project, and there is one.
    ASSERT_EQ(model->history().size(), 1);
    const QString row = model->history().first().toMap().value(QStringLiteral("key")).toString();
    // Unlike the overview page, the panel has no details button on a row; pressing the row itself
    // opens the record.
    EXPECT_FALSE(shown(row + QStringLiteral(".details"))) << "rows open by themselves in a project";
    scene.saveScreenshots(QStringLiteral("deployment-project-panel"));
    press(row);
    ASSERT_TRUE(pumpUntil([&] { return shownRuns == 1; }));
}

TEST_F(DeploymentViewsTest, AProductionRepeatOpensTheConfirmationInsteadOfStarting)
{
    const QString address = QStringLiteral("https://") + kStagingHost;
    // Production is the only environment connected, and it uses the host that the test server
    // answers for.
    writeConnection(DeploymentConfiguration(kConnection, {{Environment::production, QUrl(address)}}));
    // The host reports kPrevious as the healthy production release, which gives the repeated
    // deployment a state to start from.
    server->answer({.body = dumpJson(Json{{"contract", "varnel-deployment-v1"},
                                          {"repository", "acme/shop"},
                                          {"environment", "production"},
                                          {"request_id", toStd(kPreviousRequest)},
                                          {"source_sha", toStd(kPrevious)},
                                          {"artifact_digest", toStd(kPreviousDigest)},
                                          {"healthy", true}})});
    makeController();
    DeploymentIntentFields fields = intentFields();
    // Dated 5 seconds before its run, which is added below with the same request id.
    fields.createdAt = kNow - 20s;
    const DeploymentIntent intent(fields);
    journalled(intent, 9300);
    repository.runs.append(repository.makeRun(9300, intent.requestId(), kWorkflow, kNow - 15s));
    DeploymentPageModel* page = openPage();
    ASSERT_NE(page, nullptr);
    // Resuming selects the pending request, so the progress view has a production deployment to
    // repeat.
    runTask(controller->resume(project.root(), controller->forProject(project.root())->pending.front()));
    ASSERT_EQ(controller->selected()->intent.environment(), Environment::production);
    // Verified meanwhile, so the environment takes a new request.
    Look verified;
    verified.intent = fields;
    verified.run.id = 9300;
    // Acknowledging goes straight to the project's journal, with the same request and run number
    // as the pending entry.
    runTask(ProjectDeploymentJournal(project.root(), time).acknowledge(verified.observation()));
    // Counted after the setup, so that the comparison below covers the repeat alone.
    const int dispatched = posts();

    runTask(page->progress()->repeating(false));
    settle();
    EXPECT_TRUE(shown(QStringLiteral("deployment.production.confirm")));
    EXPECT_EQ(posts(), dispatched) << "nothing was sent before the confirmation";
    // The progress view still follows the earlier request, as the new one is merely prepared.
    EXPECT_EQ(controller->selected()->intent.requestId(), intent.requestId());
    press(QStringLiteral("deployment.production.cancel"));
    // After the cancel nothing stays prepared, so the repeat leaves no trace in the controller.
    EXPECT_FALSE(controller->prepared());
}

} // namespace
} // namespace varnel::projects_app
