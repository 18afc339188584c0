/*
 * Builds the controller and the services around it, then lets tests change the world while it
 * runs. The controller gets the registry, the actor and the remote gate through callbacks that
 * read this fixture's fields, so a changed field counts from the next call on. Release documents
 * come from the server and runs from the fake repository; completeRun updates both so that they
 * agree. Journal checks read the file on disk and not the controller. Two clocks are in play:
 * advance moves both, and moving probeTime alone gives a release an age.
 */
#pragma once
// A controller over the hosted-git world with "acme/shop" connected for staging, whose app answers
// its release document over TLS from a loopback server, at fake time: what the controller's tests
// and the deployment screens' tests start from.
#include "base/testing/run_task.h"
#include "projects_app/deployment/deployment_configuration_store.h"
#include "projects_app/deployment/deployment_controller.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/deployment/project_deployment_journal.h"
#include "projects_app/tests/deployment/hosted_git_test.h"
#include "projects_app/tests/deployment/release_document_server.h"
#include "projects_app/tests/deployment/test_authority.h"
#include "toolchain/testing/table_resolver.h"

#include <QSslSocket>
#include <gtest/gtest.h>

namespace varnel::projects_app::deployment_fixtures {

using testing::HostedGitCall;
using testing::HostedGitWorld;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using Environment = DeploymentEnvironment;
using Kind = DeploymentFailureKind;

inline const QString kStagingHost = QStringLiteral("app.example.test");
// The address the resolver returns for the staging host. It is never dialled, as StagingDialer
// goes to the loopback server.
inline const QHostAddress kStagingAddress(QStringLiteral("93.184.216.34"));
inline const DeploymentVersion kVersion{QStringLiteral("v1"), kSource};

// Sends each probe connection to the loopback server, whatever address and port were resolved. It
// opens only the plain connection; connectToHost does not start the TLS handshake.
class StagingDialer final : public DeploymentProbeDialer {
public:
    explicit StagingDialer(quint16 port) : port(port) {}
    void connectTo(QSslSocket& socket, const QHostAddress&, quint16) override { socket.connectToHost(QHostAddress::LocalHost, port); }
    quint16 port;
};

class DeploymentControllerWorld : public HostedGitTest {
protected:
    void SetUp() override
    {
        // Has to come first: the authority signs the server's certificate, and makeController
        // hands its own certificate to the probes.
        authority = TestAuthority::make(tlsFolder.path(), QStringLiteral("trusted"));
        ASSERT_TRUE(authority) << "the openssl tool could not make an authority";
        server = std::make_unique<ReleaseDocumentServer>(*authority->serverFor(kStagingHost));
        dialer = std::make_shared<StagingDialer>(server->port());
        resolver->table.insert(kStagingHost, {kStagingAddress});
        // The version that is live before any deployment. stagingIntent expects these same values,
        // so change the two together.
        serve(kPreviousRequest, kPrevious, kPreviousDigest);

        // The branch main resolves to the workflow's commit, while the source commit resolves to
        // itself, so tests can tell the two apart.
        repository.commits = {{QStringLiteral("main"), kWorkflow}, {kSource, kSource}};
        // The key has the "base...head" form of a comparison, from the live version to the one
        // being deployed.
        repository.comparisons.insert(kPrevious + QStringLiteral("...") + kSource, {});
        world.putFile(QStringLiteral("acme/shop"), QStringLiteral(".github/workflows/deploy.yml"), kWorkflow, kWorkflowFile);
        entries = {ProjectEntry{.path = project.root(), .name = QStringLiteral("가게"), .addedAt = kNow}};
        // The connection is on disk before the controller exists, as it would be after a restart.
        writeConnection(configuration);
        makeController();
    }

    void makeController()
    {
        // Timeouts and the observing timer run on `time`, and only the stamp on a probe's read
        // comes from probeTime. Moving probeTime alone therefore fires no timer.
        DeploymentControllerOptions options{
            .clock = &time,
            .timers = &time,
            .backends = {.clock = &time,
                         .timers = &time,
                         .probes = {.resolver = resolver,
                                    .dialer = dialer,
                                    .authorities = QList<QSslCertificate>{authority->certificate()},
                                    .clock = &probeTime,
                                    .timers = &time}},
        };
        // The lambdas capture this fixture and read its fields on each call, so tests can change
        // remoteAllowed or entries without a new controller. Both trust steps finish at once.
        RemoteProjectAccess access{
            .remoteAllowed = [this] { return remoteAllowed; },
            .launcher = HostedGitWorld::launcher(home.path()),
            .projects = [this] { return entries; },
            .ensureTrust = [](QString) -> QCoro::Task<void> { co_return; },
            .checkTrust = [](QString) -> QCoro::Task<void> { co_return; },
        };
        controller = std::make_unique<DeploymentController>([this] { return actor; }, std::move(access), options);
    }

    // What the app at the staging address serves from now on.
    void serve(const QString& requestId, const QString& sha, const QString& digest)
    {
        // Only the request, commit and digest vary. Repository and environment are fixed to the
        // connected project, and the app always reports itself healthy.
        server->answer({.body = dumpJson(Json{{"contract", "varnel-deployment-v1"},
                                              {"repository", "acme/shop"},
                                              {"environment", "staging"},
                                              {"request_id", toStd(requestId)},
                                              {"source_sha", toStd(sha)},
                                              {"artifact_digest", toStd(digest)},
                                              {"healthy", true}})});
    }
    // Goes through a store of its own, so the controller is not told of the change. An empty root
    // means the fixture's project.
    void writeConnection(const DeploymentConfiguration& written, const QString& root = {})
    {
        const DeploymentConfigurationStore store(root.isEmpty() ? project.root() : root);
        runTask(store.repair(written, store.revision()));
    }
    void advance(std::chrono::seconds by)
    {
        time.advance(by);
        probeTime.advance(by);
    }
    // Counts cancels as well as dispatches. Use callsTo with a path where both can occur.
    int posts() const
    {
        return int(std::count_if(world.calls().begin(), world.calls().end(), [](const HostedGitCall& call) { return call.method == u"POST"; }));
    }
    // The state of the journal's request, or none.
    std::optional<QString> journalState(const QString& requestId) const
    {
        // Before the first request there is no journal file, which reads the same as a request
        // that is not in it.
        if (!project.exists(QString::fromLatin1(kDeploymentJournalPath)))
            return std::nullopt;
        const Json journalFile = parseJson(project.read(QString::fromLatin1(kDeploymentJournalPath)));
        for (const Json& request : journalFile.at("requests")) {
            if (fromStd(request.at("intent").at("requestId").get<std::string>()) == requestId)
                return fromStd(request.at("state").get<std::string>());
        }
        return std::nullopt;
    }
    PreparedDeployment prepare(DeploymentController::PrepareOptions options = {})
    {
        return runTask(controller->prepare(Environment::staging, QStringLiteral("출시"), project.root(), kVersion, options));
    }
    // Gives the failure kind, or none if prepare succeeded; in that case the new preparation is
    // stored in the controller.
    std::optional<Kind> prepareFailure(DeploymentController::PrepareOptions options = {})
    {
        return failureOf([&] { prepare(options); });
    }
    // The world's run finishes as the workflow would after deploying the request.
    void completeRun(qint64 runId, const QString& requestId, const char* conclusion = "success")
    {
        // The run must already be in the repository; there is no check for a missing one.
        Json& run = *repository.run(runId);
        run["status"] = "completed";
        run["conclusion"] = conclusion;
        Json steps = Json::array();
        // Every step gets the run's conclusion and the same start and end time, so a "failure" run
        // has no step that passed.
        for (const char* name : {"varnel:build", "varnel:check", "varnel:upload", "varnel:switch", "varnel:health"})
            steps.push_back({{"name", name}, {"status", "completed"}, {"conclusion", conclusion}, {"started_at", toStd(formatIsoUtc(time.now()))},
                             {"completed_at", toStd(formatIsoUtc(time.now()))}});
        // Jobs are filed under run and attempt: run 9300 has the key "9300/1".
        repository.jobs.insert(QStringLiteral("%1/1").arg(runId),
                               {Json{{"id", 600},
                                     {"run_id", runId},
                                     {"run_attempt", 1},
                                     {"head_sha", toStd(kWorkflow)},
                                     {"run_url", "https://api.github.com/repos/acme/shop/actions/runs/" + std::to_string(runId)},
                                     {"steps", steps}}});
        // Decides which version the receipt calls active. After a failure it is still the previous
        // commit and digest, with the health check not passed.
        const bool passed = std::string_view(conclusion) == "success";
        // The id is 800 plus the deployments already there: the first is 800, the second 801.
        // Tests that add statuses rely on this.
        repository.deployments.append(Json{{"id", 800 + repository.deployments.size()},
                                           {"sha", toStd(kSource)},
                                           {"environment", "staging"},
                                           {"task", "varnel-deployment-v1"},
                                           {"created_at", toStd(formatIsoUtc(time.now()))},
                                           {"creator", {{"login", "kim"}}},
                                           {"payload",
                                            {{"contract", "varnel-deployment-v1"},
                                             {"request_id", toStd(requestId)},
                                             {"workflow_run_id", runId},
                                             {"run_attempt", 1},
                                             {"workflow_sha", toStd(kWorkflow)},
                                             {"source_sha", toStd(kSource)},
                                             {"operation", "deploy"},
                                             {"artifact_digest", toStd(kDigest)},
                                             {"active_revision", toStd(passed ? kSource : kPrevious)},
                                             {"active_digest", toStd(passed ? kDigest : kPreviousDigest)},
                                             {"health_passed", passed},
                                             {"rollback_verified", false},
                                             {"observed_at", toStd(formatIsoUtc(time.now()))}}}});
        // A failed run leaves the server's answer alone, so the app goes on reporting the release
        // it had.
        if (passed)
            serve(requestId, kSource, kDigest);
    }
    std::optional<DeploymentOutcome> outcome() const
    {
        // None means either that nothing is selected or that the selected run has not been
        // observed yet.
        const auto& selected = controller->selected();
        if (!selected || !selected->observation)
            return std::nullopt;
        return selected->observation->outcome();
    }
    // Advances fake time by one observe interval and waits for the refresh it starts to read the run.
    void observeRound(qint64 runId)
    {
        // With no timer armed, advancing the clock would start nothing and the wait below would
        // run out. A failed assertion here leaves only this helper; the test goes on.
        ASSERT_TRUE(controller->observeTimerArmed());
        const QString path = QStringLiteral("repos/acme/shop/actions/runs/%1").arg(runId);
        // Taken before the clock moves, since the refresh may read the run as soon as the timer
        // fires.
        const int before = callsTo(path);
        advance(10s);
        // Both conditions are needed: refreshing() is also false before the refresh has begun, and
        // the run's read comes before the refresh has finished.
        ASSERT_TRUE(pumpUntil([&] { return callsTo(path) > before && !controller->refreshing(); }));
    }
    PendingDeployment journalled(const DeploymentIntent& intent, std::optional<qint64> runId = std::nullopt)
    {
        // A separate journal object on the same folder, so the entry looks to the controller like
        // the work of another instance. Without a run id it stays pending; with one it becomes
        // accepted.
        ProjectDeploymentJournal journal(project.root(), time);
        runTask(journal.begin(intent));
        if (runId)
            runTask(journal.attachRun(intent, *runId));
        return PendingDeployment{intent, runId};
    }
    DeploymentIntent stagingIntent(Timestamp createdAt)
    {
        // Request id and version come from the shared fields; the environment, the creation time
        // and the expected live version are set here. Tests choose createdAt to give the request
        // an age, such as kNow - 299 s.
        DeploymentIntentFields fields = intentFields();
        fields.environment = Environment::staging;
        fields.createdAt = createdAt;
        fields.expectedActiveSha = kPrevious;
        fields.expectedActiveDigest = kPreviousDigest;
        return DeploymentIntent(fields);
    }

    QTemporaryDir tlsFolder;
    std::optional<TestAuthority> authority;
    std::unique_ptr<ReleaseDocumentServer> server;
    std::shared_ptr<StagingDialer> dialer;
    std::shared_ptr<toolchain::testing::TableResolver> resolver = std::make_shared<toolchain::testing::TableResolver>();
    // What the probes stamp their reads with; apart from the controller's time only to make a read look old.
    FakeTime probeTime{kNow};
    const DeploymentConfiguration configuration{kConnection, {{Environment::staging, QUrl(QStringLiteral("https://") + kStagingHost)}}};
    // The project registry. The controller reads it through a callback, so a change takes effect
    // at the next refresh.
    QList<ProjectEntry> entries;
    bool remoteAllowed = true;
    QString actor = QStringLiteral("김배포");
    // Declared last so that it is destroyed first: its callbacks point into this fixture, and its
    // probes use the server and clocks above.
    std::unique_ptr<DeploymentController> controller;
};

} // namespace varnel::projects_app::deployment_fixtures
