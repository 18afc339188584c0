// The deployment page in the whole entry on a real X display: from the workbench's top bar to
// "배포", where a project whose deployment connection is written but whose computer has no hosted-git
// client shows the missing tool in its alert; the project's detail then shows its compact cards and
// its deploy tab. Runs only under scripts/with-throwaway-desktop.sh
// (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

#include "projects_app/deployment/deployment_configuration_store.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/testing/hosted_git_repository.h"
#include "projects_app/testing/hosted_git_world.h"
#include "projects_app/tests/deployment/deployment_fixtures.h"
#include "renewal_app/shell/renewal_shell.h"

namespace varnel::app::deployment_walk {
namespace {

using app::testing::click;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::itemWithText;
using app::testing::openProjectOverviewFromRow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using varnel::testing::pumpUntil;

class VarnelDeploymentEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelDeploymentEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("deployment")) {}

    // A home of the walk's own whose login shell adds nothing to PATH, so `gh` stays missing.
    void bareHome()
    {
        workspace.write("home/.profile", "");
        environment.set("HOME", workspace.path("home").toUtf8());
    }
    // The project's deployment connection, as the connection dialog writes it.
    void connect(const QString& folder) const
    {
        const projects_app::DeploymentConfigurationStore store(folder);
        const projects_app::DeploymentConfiguration configuration(
            projects_app::DeploymentConnection(QStringLiteral("acme/shop"), QStringLiteral("varnel-deploy.yml"), QStringLiteral("main")),
            {{projects_app::DeploymentEnvironment::staging, QUrl(QStringLiteral("https://shop.example.com"))}});
        varnel::testing::runTask(store.repair(configuration, store.revision()), kStepLimit);
    }
    QString pageTexts() const { return shownTextsIn(findInWindow(root, QStringLiteral("deployment.page"))).join(u" | "); }
};

TEST_F(VarnelDeploymentEndToEndTest, TheTopBarsDeployOpensThePageWhereAConnectedProjectReportsTheMissingTool)
{
    bareHome();
    const QString folder = gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "# shop\n"}});
    connect(folder);
    ASSERT_NE(openSignedIn(folder), nullptr);
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/deployment-walk-workbench.png")));

    // 배포 in the top bar: the main window's deploy destination with the deployment page.
    auto* frame = qobject_cast<renewal_app::RenewalShell*>(findInWindow(root, QStringLiteral("varnel.renewal.shell")));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pressUntil(QStringLiteral("varnel.top_bar.deploy"), [&] {
        return frame->destinationName() == u"deploy" && shown(findInWindow(root, QStringLiteral("deployment.page")));
    })) << "the deploy destination showed: " << shownTextsIn(root).join(u" | ").toStdString();

    // The page's first refresh reads the connection and finds no `gh` to ask.
    const QString missing = projects_app::deploymentFailureMessage(projects_app::DeploymentFailure::toolMissing());
    ASSERT_TRUE(pumpUntil([&] { return shown(itemWithText(findInWindow(root, QStringLiteral("deployment.page")), missing)); }, kStepLimit))
        << "the page showed: " << pageTexts().toStdString();
    EXPECT_TRUE(pageTexts().contains(QStringLiteral("shop"))) << pageTexts().toStdString();
    ASSERT_TRUE(drawFrames(*window, 4));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/deployment-walk-missing-gh.png")));

    // The project's detail from the apps page: the overview's compact cards, then the deploy tab.
    ASSERT_TRUE(pressUntil(QStringLiteral("renewal.nav.apps"), [&] { return shown(findInWindow(root, QStringLiteral("renewal.project.menu.") + folder)); }))
        << "the apps page with the folder's row";
    // The table settles before its row's menu is pressed, so the press lands on the menu.
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/deployment-walk-apps.png")));
    ASSERT_TRUE(openProjectOverviewFromRow(*window, folder, kStepLimit)) << "the project's overview from its row menu";
    ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(root, QStringLiteral("deployment.project.cards"))); }, kStepLimit))
        << "the overview's deployment cards";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/deployment-walk-project-overview.png")));
    ASSERT_TRUE(pressUntil(QStringLiteral("renewal.project.tab.4"),
                           [&] { return shown(findInWindow(root, QStringLiteral("deployment.project.panel"))); }))
        << "the project's deploy tab";
    EXPECT_TRUE(shown(findInWindow(root, QStringLiteral("deployment.project.new"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/deployment-walk-project-deploy-tab.png")));
}

TEST_F(VarnelDeploymentEndToEndTest, AProjectConnectedInTheDialogIsDeployedToStagingAndFollowedToItsServiceCheck)
{
    using namespace projects_app::deployment_fixtures;
    // The stand-in `gh` on the login shell's PATH answers from a world of one repository.
    const QString home = workspace.path("home");
    QDir().mkpath(home);
    projects_app::testing::HostedGitWorld world(home);
    projects_app::testing::HostedGitRepository repository(world, QStringLiteral("acme/shop"), SystemClock::instance());
    repository.workflowFile = QStringLiteral("varnel-deploy.yml");
    repository.commits = {{QStringLiteral("main"), kWorkflow}, {kSource, kSource}};
    repository.tags = {Json{{"name", "v1"}, {"commit", {{"sha", toStd(kSource)}}}}};
    world.putFile(QStringLiteral("acme/shop"), QStringLiteral(".github/workflows/varnel-deploy.yml"), kWorkflow, kWorkflowFile);
    workspace.write("home/.profile", "PATH=\"" + projects_app::testing::HostedGitWorld::standInFolder().toUtf8() + ":$PATH\"\n");
    environment.set("HOME", home.toUtf8());
    // The program asks the login shell named by SHELL for its PATH, and asks none when SHELL is unset,
    // as it is where the suite runs in a container.
    environment.set("SHELL", "/bin/bash");

    const QString folder = gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "# shop\n"}});
    ASSERT_NE(openSignedIn(folder), nullptr);
    auto* frame = qobject_cast<renewal_app::RenewalShell*>(findInWindow(root, QStringLiteral("varnel.renewal.shell")));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pressUntil(QStringLiteral("varnel.top_bar.deploy"), [&] { return shown(findInWindow(root, QStringLiteral("deployment.connect.panel"))); }))
        << "the page showed: " << pageTexts().toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/deployment-walk-unconnected.png")));

    // 배포 연결 설정: the repository and the staging address typed in, the rest as offered.
    ASSERT_TRUE(pressUntil(QStringLiteral("deployment.connect"), [&] { return shown(findInWindow(root, QStringLiteral("deployment.connection"))); }));
    ASSERT_TRUE(typeInto(QStringLiteral("deployment.connection.repository"), QStringLiteral("acme/shop")));
    ASSERT_TRUE(typeInto(QStringLiteral("deployment.connection.url.staging"), QStringLiteral("https://shop.example.com")));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/deployment-walk-connection.png")));
    ASSERT_TRUE(pressUntil(QStringLiteral("deployment.connection.save"), [&] {
        return !shown(findInWindow(root, QStringLiteral("deployment.connection"))) && shown(findInWindow(root, QStringLiteral("deployment.environment.staging")));
    })) << "the page showed: " << pageTexts().toStdString();
    ASSERT_TRUE(pumpUntil([&] { return findInWindow(root, QStringLiteral("deployment.new")) && findInWindow(root, QStringLiteral("deployment.new"))->property("pressable").toBool(); }, kStepLimit));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/deployment-walk-connected.png")));

    // 새 배포 to staging as a first deployment: the probe cannot reach the app from here.
    ASSERT_TRUE(pressUntil(QStringLiteral("deployment.new"), [&] { return shown(findInWindow(root, QStringLiteral("deployment.draft"))); }));
    ASSERT_TRUE(pressUntil(QStringLiteral("deployment.draft.environment.staging"), [&] {
        QQuickItem* staging = findInWindow(root, QStringLiteral("deployment.draft.environment.staging"));
        return staging && staging->property("selected").toBool() && shown(findInWindow(root, QStringLiteral("deployment.draft.first")));
    })) << "the draft showed: " << shownTextsIn(findInWindow(root, QStringLiteral("deployment.draft"))).join(u" | ").toStdString();
    QQuickItem* first = findInWindow(root, QStringLiteral("deployment.draft.first"));
    ASSERT_TRUE(pumpUntil([&] {
        if (first->property("value").toBool())
            return true;
        click(*window, first);
        return pumpUntil([&] { return first->property("value").toBool(); }, std::chrono::seconds(2));
    }, kStepLimit));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/deployment-walk-draft.png")));
    ASSERT_TRUE(pressUntil(QStringLiteral("deployment.draft.start"), [&] { return shown(findInWindow(root, QStringLiteral("deployment.progress.phases"))); }))
        << "the page showed: " << pageTexts().toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/deployment-walk-running.png")));

    // The workflow's run completes; the next observation finds no release document it could read.
    ASSERT_EQ(repository.runs.size(), 1);
    Json& run = repository.runs.first();
    run["status"] = "completed";
    run["conclusion"] = "success";
    const auto headline = [&] {
        QQuickItem* item = findInWindow(root, QStringLiteral("deployment.progress.headline"));
        return item ? item->property("text").toString() : QString();
    };
    ASSERT_TRUE(pumpUntil([&] { return headline() == u"서비스 반영을 확인하는 중"; }, kStepLimit)) << headline().toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/deployment-walk-service-check.png")));
}

} // namespace
} // namespace varnel::app::deployment_walk
