#include "projects_app/operational_logs/operational_log_controller.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "projects_app/operational_logs/operational_log_configuration_store.h"
#include "projects_app/testing/cloud_logs_world.h"
#include "projects_app/testing/hosted_git_world.h"
#include "projects_app/tests/operational_logs/log_fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace log_controller_test {

using namespace std::chrono_literals;
using testing::CloudLogsWorld;
using testing::HostedGitWorld;
using testing::HostedGitCall;
using testing::StandInAnswer;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::testing::TempWorkspace;
using Kind = OperationalLogFailureKind;

// The user-facing texts for denied, changed and cancelled. They are spelled out here so that a
// change of wording in the controller shows up as a failure.
const QString kDenied = QStringLiteral("이 프로젝트의 로그를 읽을 권한을 확인해 주세요.");
const QString kChanged = QStringLiteral("로그 연결 파일이 바뀌었어요. 다시 확인한 뒤 시도해 주세요.");
const QString kCancelled = QStringLiteral("작업 공간이나 로그 선택이 바뀌어 조회를 취소했어요.");
// One hour after the start of the fixture's window. The controller's range is one hour at first,
// so a query made at this moment reaches back to kFromMs.
const qint64 kNowMs = log_fixtures::kFromMs + 3600000;

// Picks out calls that fetch logs, so a hold based on it lets the sts call through. value(0) gives
// an empty string for an empty argument list, where indexing would be out of range.
bool isLogCall(const HostedGitCall& call) { return call.program == u"aws" && call.arguments.value(0) == u"logs"; }

// Supplies two projects and one page of three events, all within the last three seconds of fake
// time. The events cover the cases the filters need: "a" is info, "b" is a warning with a source,
// and "c" is plain text, which has no level and counts as unknown.
class OperationalLogControllerTest : public ::testing::Test {
public:
    OperationalLogControllerTest()
    {
        entries = {entry(alpha, "alpha"), entry(beta, "beta")};
        cloud.putPage(std::nullopt, CloudLogsWorld::page(Json::array({
                                        CloudLogsWorld::event(QStringLiteral("a"), kNowMs - 3000, QStringLiteral(R"({"level":"info","message":"disk ok"})")),
                                        CloudLogsWorld::event(QStringLiteral("b"), kNowMs - 2000, QStringLiteral(R"({"level":"WARN","message":"disk low 한글","source":"api"})")),
                                        CloudLogsWorld::event(QStringLiteral("c"), kNowMs - 1000, QStringLiteral("started 한 번")),
                                    })));
    }

    static ProjectEntry entry(const TempWorkspace& folder, const char* name)
    {
        return ProjectEntry{.path = folder.root(), .name = QString::fromLatin1(name), .addedAt = *parseIso(u"2025-01-01T00:00:00Z")};
    }

    // The callbacks read the fixture's fields when called, so a test that flips `online` or edits
    // `entries` changes what a living controller sees. They capture `this`, so the controller has
    // to be gone before the fixture is; the tests ensure that by holding it in a local variable.
    std::unique_ptr<OperationalLogController> controller(bool withAws = true)
    {
        RemoteProjectAccess access{
            .remoteAllowed = [this] { return online; },
            .launcher = HostedGitWorld::launcher(home.path(), withAws),
            .projects = [this] { return entries; },
            .ensureTrust = [](QString) -> QCoro::Task<void> { co_return; },
            .checkTrust = [](QString) -> QCoro::Task<void> { co_return; },
        };
        auto made = std::make_unique<OperationalLogController>(std::move(access), time, time);
        // Counts every change signal, which lets a test show that a disposed controller stays
        // silent.
        QObject::connect(made.get(), &OperationalLogController::changed, [this] { ++notifications; });
        return made;
    }

    // Production logs of `project`, saved as the dialog would.
    void connectFile(const TempWorkspace& project)
    {
        // The nullopt revision goes with a project that has no connection file yet. Only
        // production gets a connection, so staging serves as the unconnected environment in the
        // tests below.
        runTask(OperationalLogConfigurationStore(project.root())
                    .save(OperationalLogConfiguration({{DeploymentEnvironment::production, log_fixtures::connection()}}),
                          []() -> QCoro::Task<void> { co_return; }, std::nullopt));
    }

    // Counts just the calls to logs, so that the identity check through sts doesn't blur whether
    // events were fetched.
    int logCalls() const
    {
        int count = 0;
        for (const auto& call : cloud.calls())
            count += call.service == u"logs";
        return count;
    }

    TempWorkspace alpha;
    TempWorkspace beta;
    QList<ProjectEntry> entries;
    bool online = true;
    int notifications = 0;
    // The clock takes microseconds, hence the factor of 1000.
    FakeTime time{timestampFromEpochMicros(kNowMs * 1000)};
    QTemporaryDir home;
    // Members are built in the order they are declared: this needs the path of `home`, and `cloud`
    // needs this one. Moving them apart would use an object before it exists.
    HostedGitWorld transport{home.path()};
    CloudLogsWorld cloud{transport};
};

TEST_F(OperationalLogControllerTest, InitializeSelectsTheRootOrTheFirstPresentProject)
{
    // alpha comes first but is marked missing, and the given path matches no entry, so the choice
    // falls to beta.
    entries.front().missing = true;
    const auto logs = controller();
    runTask(logs->initialize(QStringLiteral("/not/a/project")));
    EXPECT_EQ(logs->projectPath(), beta.root());
    EXPECT_EQ(logs->selectedProject()->name, u"beta");
    EXPECT_FALSE(logs->loading());

    // With no entries, even a folder that exists isn't selected. The controller still counts as
    // initialized, so an empty project list isn't mistaken for one that is still loading.
    entries.clear();
    const auto empty = controller();
    runTask(empty->initialize(alpha.root()));
    EXPECT_TRUE(empty->initialized());
    EXPECT_EQ(empty->projectPath(), std::nullopt);
    EXPECT_EQ(empty->selectedProject(), std::nullopt);
}

TEST_F(OperationalLogControllerTest, AConnectedProjectIsQueriedAndFiltered)
{
    connectFile(alpha);
    const auto logs = controller();
    runTask(logs->initialize(alpha.root()));
    ASSERT_TRUE(logs->batch());
    EXPECT_EQ(logs->message(), std::nullopt);
    EXPECT_EQ(logs->batch()->query, OperationalLogQuery(time.now() - 1h, time.now()));
    EXPECT_EQ(logs->visibleEvents().size(), 3);
    // Levels and search apply together: "a" contains "disk" but is info, "c" is unknown but lacks
    // the word, so only "b" remains. The search ignores letter case and surrounding spaces.
    logs->setLevels({OperationalLogLevel::warning, OperationalLogLevel::unknown});
    logs->setSearch(QStringLiteral("  DISK "));
    ASSERT_EQ(logs->visibleEvents().size(), 1);
    EXPECT_EQ(logs->visibleEvents().front().eventId(), u"b");
    // The text spans two fields of "b": its source is "api" and its message starts with "disk".
    logs->setSearch(QStringLiteral("api\ndisk"));
    EXPECT_EQ(logs->visibleEvents().size(), 1);
}

TEST_F(OperationalLogControllerTest, AnUnknownRangeIsRefusedAndChangesNothing)
{
    connectFile(alpha);
    const auto logs = controller();
    runTask(logs->initialize(alpha.root()));
    const qsizetype calls = cloud.calls().size();
    // Two hours isn't one of the offered ranges. The refusal comes before any state changes, so
    // the old range stays and no tool is started.
    EXPECT_EQ(log_fixtures::logFailureOf(logs->setRange(2h)), Kind::invalid);
    EXPECT_EQ(logs->range(), Micros(1h));
    EXPECT_EQ(cloud.calls().size(), calls);
    runTask(logs->setRange(std::chrono::days(7)));
    EXPECT_EQ(logs->batch()->query, OperationalLogQuery(time.now() - std::chrono::days(7), time.now()));
}

TEST_F(OperationalLogControllerTest, AnEnvironmentWithoutAConnectionRunsNoQuery)
{
    connectFile(alpha);
    const auto logs = controller();
    runTask(logs->initialize(alpha.root()));
    const qsizetype calls = cloud.calls().size();
    runTask(logs->selectEnvironment(DeploymentEnvironment::staging));
    // Nothing to query is a normal state, so the old batch goes away without a message and without
    // a loading flag left on.
    EXPECT_FALSE(logs->batch());
    EXPECT_EQ(logs->message(), std::nullopt);
    EXPECT_FALSE(logs->loading());
    EXPECT_EQ(cloud.calls().size(), calls);
}

TEST_F(OperationalLogControllerTest, ALevelChangeKeepsTheRunningQueryAndAnEnvironmentChangeKillsIt)
{
    connectFile(alpha);
    transport.holdWhen(isLogCall);
    const auto logs = controller();
    QCoro::Task<void> first = logs->initialize(alpha.root());
    // Waits until the query really hangs on the tool's answer; acting sooner would test a change
    // made before the fetch had begun.
    ASSERT_TRUE(pumpUntil([&] { return transport.heldAnswers() == 1; }));
    logs->setLevels({OperationalLogLevel::error});
    transport.release();
    runTask(std::move(first));
    ASSERT_TRUE(logs->batch());
    // The batch keeps all three events, and only the view is empty, because none of them is an
    // error. Changing levels therefore needs no new query.
    EXPECT_EQ(logs->batch()->events.size(), 3);
    EXPECT_TRUE(logs->visibleEvents().isEmpty());

    // The hold set at the start of the test is still in force, so this query is caught as well.
    QCoro::Task<void> second = logs->refresh();
    ASSERT_TRUE(pumpUntil([&] { return transport.heldAnswers() == 1; }));
    runTask(logs->selectEnvironment(DeploymentEnvironment::staging));
    // The answer is never released here. The connection closes because the controller ends the
    // running tool when the environment changes.
    EXPECT_TRUE(pumpUntil([&] { return transport.openConnections() == 0; }));
    runTask(std::move(second));
    EXPECT_FALSE(logs->batch());
    EXPECT_EQ(logs->message(), std::nullopt);
    EXPECT_FALSE(logs->loading());
}

// Each case changes something while the answer is held, so the query has to notice it although the
// tool itself succeeds. The late result is dropped, and the message names the cause.
TEST_F(OperationalLogControllerTest, QueriesEndWithTheTextOfWhatStoppedThem)
{
    const struct {
        const char* what;
        std::function<void(OperationalLogControllerTest&)> whileHeld;
        QString message;
    } cases[] = {
        {"the file edited by hand", [](OperationalLogControllerTest& t) { t.alpha.write(QString::fromLatin1(kOperationalLogsPath), "{}"); }, kChanged},
        {"the project left the registry", [](OperationalLogControllerTest& t) { t.entries.removeFirst(); }, kCancelled},
        {"online features switched off", [](OperationalLogControllerTest& t) { t.online = false; }, kDenied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases remove alpha from the list or switch `online` off, so both are put back
        // for each round.
        entries = {entry(alpha, "alpha"), entry(beta, "beta")};
        online = true;
        connectFile(alpha);
        const auto logs = controller();
        runTask(logs->initialize(alpha.root()));
        // Set only after initializing, so that the first query completes and the refresh is the
        // one caught.
        transport.holdWhen(isLogCall);
        QCoro::Task<void> query = logs->refresh();
        ASSERT_TRUE(pumpUntil([&] { return transport.heldAnswers() == 1; }));
        c.whileHeld(*this);
        // Lifted before the release, so that further log calls can't be held and leave the query
        // waiting forever.
        transport.holdWhen({});
        transport.release();
        runTask(std::move(query));
        EXPECT_FALSE(logs->batch());
        EXPECT_EQ(logs->message(), c.message);
        EXPECT_FALSE(logs->loading());
        // connectFile saves with a nullopt revision, which fits only a project without a file, so
        // the file goes before the next round.
        QFile::remove(alpha.path(QString::fromLatin1(kOperationalLogsPath)));
    }
}

TEST_F(OperationalLogControllerTest, AQueryWhileOfflineIsDeniedWithoutATool)
{
    connectFile(alpha);
    online = false;
    const auto logs = controller();
    runTask(logs->initialize(alpha.root()));
    EXPECT_FALSE(logs->batch());
    EXPECT_EQ(logs->message(), kDenied);
    // Being offline is checked before any tool starts, so not even the sts call is made.
    EXPECT_TRUE(cloud.calls().isEmpty());
}

TEST_F(OperationalLogControllerTest, ToolProblemsHaveTheirOwnTexts)
{
    connectFile(alpha);
    const auto missing = controller(/*withAws=*/false);
    runTask(missing->initialize(alpha.root()));
    EXPECT_EQ(missing->message(), u"AWS CLI(aws)를 찾지 못했어요. AWS CLI 버전 2를 설치하고 프로필을 설정한 뒤 다시 시도해 주세요.");
    // Version 1 of the AWS CLI doesn't know these options and exits with an error. The controller
    // recognises the old tool from this diagnostic text, and the sts call is where it meets it.
    cloud.answer(QStringLiteral("sts"), {.diagnostics = "\nUnknown options: --no-cli-pager, --no-cli-auto-prompt\n", .exitCode = 255});
    const auto old = controller();
    runTask(old->initialize(alpha.root()));
    EXPECT_EQ(old->message(), u"AWS CLI 버전 2가 필요해요. 설치된 aws를 버전 2로 바꾼 뒤 다시 시도해 주세요.");
}

TEST_F(OperationalLogControllerTest, ConnectProvesTheConnectionBeforeSavingIt)
{
    const auto logs = controller();
    runTask(logs->initialize(alpha.root()));
    // The caller belongs to account 210987654321 while the connection's ARN names 123456789012.
    // The mismatch stops connect before it writes the file or fetches a single event.
    cloud.setIdentity(Json{{"Account", "210987654321"}, {"Arn", "arn:aws:iam::210987654321:user/dev"}});
    EXPECT_EQ(log_fixtures::logFailureOf(logs->connect(std::nullopt, alpha.root(), DeploymentEnvironment::staging, log_fixtures::connection())),
              Kind::denied);
    EXPECT_EQ(logs->message(), kDenied);
    EXPECT_FALSE(alpha.exists(QString::fromLatin1(kOperationalLogsPath)));
    EXPECT_EQ(logCalls(), 0);

    cloud.setIdentity(Json{{"Account", "123456789012"}, {"Arn", "arn:aws:iam::123456789012:user/dev"}});
    runTask(logs->connect(std::nullopt, alpha.root(), DeploymentEnvironment::staging, log_fixtures::connection()));
    // A successful connect does more than save: it switches to the environment just connected,
    // takes over the file's new revision and runs a query.
    EXPECT_EQ(logs->environment(), DeploymentEnvironment::staging);
    EXPECT_EQ(logs->connection(), log_fixtures::connection());
    EXPECT_EQ(logs->revision(), OperationalLogConfigurationStore(alpha.root()).revision());
    ASSERT_TRUE(logs->batch());
    EXPECT_EQ(runTask(OperationalLogConfigurationStore(alpha.root()).load()), logs->configuration());

    // The dialog's revision is no longer the file's.
    EXPECT_EQ(log_fixtures::logFailureOf(logs->connect(std::nullopt, alpha.root(), DeploymentEnvironment::production, log_fixtures::connection())),
              Kind::changed);
    EXPECT_EQ(logs->message(), kChanged);
}

TEST_F(OperationalLogControllerTest, ConnectWhileLoadingIsCancelledAtOnce)
{
    connectFile(alpha);
    transport.holdWhen(isLogCall);
    const auto logs = controller();
    QCoro::Task<void> query = logs->initialize(alpha.root());
    ASSERT_TRUE(pumpUntil([&] { return transport.heldAnswers() == 1; }));
    // logFailureOf returns just the kind, and this test needs the failure itself to check its
    // text, so it catches by hand.
    try {
        runTask(logs->connect(logs->revision(), alpha.root(), DeploymentEnvironment::staging, log_fixtures::connection()));
        FAIL() << "connect went on";
    } catch (const OperationalLogFailure& failure) {
        EXPECT_EQ(operationalLogFailureMessage(failure), kCancelled);
    }
    // The refused connect leaves the running query alone; it is still loading and later delivers
    // its batch.
    EXPECT_TRUE(logs->loading());
    transport.release();
    runTask(std::move(query));
    EXPECT_TRUE(logs->batch());
}

TEST_F(OperationalLogControllerTest, TheExportHoldsTheVisibleEventsAndIsVoidOnceTheSearchChanged)
{
    connectFile(alpha);
    const auto logs = controller();
    runTask(logs->initialize(alpha.root()));
    // The last setLevels decides. With info included both "a" and "b" would match "disk"; after it
    // is removed only "b" is left, and the export must hold that one alone.
    logs->setLevels({OperationalLogLevel::warning, OperationalLogLevel::unknown, OperationalLogLevel::info});
    logs->setSearch(QStringLiteral("disk"));
    logs->setLevels({OperationalLogLevel::warning, OperationalLogLevel::unknown});
    std::optional<OperationalLogController::ExportProducer> producer = logs->prepareExport();
    ASSERT_TRUE(producer);
    const std::optional<QString> text = runTask((*producer)());
    ASSERT_TRUE(text);
    // The expected text is parsed and dumped again with an indent of two, so the comparison covers
    // key order and layout as well as values. The folder's path is pasted into the JSON as it is,
    // so it mustn't contain characters that JSON escapes.
    const Json expected = Json::parse(R"({"schema":1,"project":{"name":"alpha","path":")" + alpha.root().toStdString() +
                                      R"("},"environment":"production","connection":)" + dumpJson(log_fixtures::connection().toJson()).toStdString() +
                                      R"(,"awsCallerArn":"arn:aws:iam::123456789012:user/dev","query":)" + dumpJson(logs->batch()->query.toJson()).toStdString() +
                                      R"(,"resultScope":"fetched CloudWatch events","hasMore":false,"pagesFetched":1,"levels":["warning","unknown"],)"
                                      R"("search":"disk","events":[)" + dumpJson(logs->visibleEvents().front().toJson()).toStdString() + "]}");
    EXPECT_EQ(*text, QString::fromStdString(expected.dump(2)));
    EXPECT_TRUE(text->contains(u"\n  \"project\": {\n    \"name\": \"alpha\""));
    // Korean stays as it is, not escaped.
    EXPECT_TRUE(text->contains(u"\"message\": \"disk low 한글\""));

    // The new search "disk l" still finds the same event, "disk low". The producer gives up all
    // the same, because it is bound to the search it was prepared with and not to the resulting
    // events.
    producer = logs->prepareExport();
    logs->setSearch(QStringLiteral("disk l"));
    EXPECT_EQ(runTask((*producer)()), std::nullopt);
    online = false;
    EXPECT_FALSE(logs->prepareExport());
}

TEST_F(OperationalLogControllerTest, SuspendDropsTheBatchAndDisposeStopsEverything)
{
    connectFile(alpha);
    const auto logs = controller();
    runTask(logs->initialize(alpha.root()));
    ASSERT_TRUE(logs->batch());
    runTask(logs->suspend());
    EXPECT_FALSE(logs->batch());
    EXPECT_FALSE(logs->loading());

    transport.holdWhen(isLogCall);
    QCoro::Task<void> query = logs->refresh();
    ASSERT_TRUE(pumpUntil([&] { return transport.heldAnswers() == 1; }));
    // Taken after the refresh has announced that it is loading, so a later difference could only
    // come from the disposed controller.
    const int before = notifications;
    logs->dispose();
    EXPECT_TRUE(pumpUntil([&] { return transport.openConnections() == 0; }));
    runTask(std::move(query));
    EXPECT_EQ(notifications, before);
    // A refresh after dispose finishes quietly and sends no signal, so a late caller needs no
    // check of its own.
    runTask(logs->refresh());
    EXPECT_EQ(notifications, before);
}

} // namespace log_controller_test
} // namespace varnel::projects_app
