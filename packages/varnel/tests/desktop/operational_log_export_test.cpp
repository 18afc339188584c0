// The log export end to end below the page: a controller's batch of three events read through the
// stand-in `aws`, one level turned off and a search, saved through the desktop's JSON export with a
// scripted save dialog. The file's bytes are the whole expected document.

#include "varnel/desktop/desktop_exports.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "projects_app/operational_logs/operational_log_configuration_store.h"
#include "projects_app/operational_logs/operational_log_controller.h"
#include "projects_app/testing/cloud_logs_world.h"
#include "projects_app/testing/hosted_git_world.h"
#include "shell_app/testing/scripted_file_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using namespace projects_app;
using projects_app::testing::CloudLogsWorld;
using projects_app::testing::HostedGitWorld;
using varnel::testing::runTask;

// 2025-03-04T10:00:00Z.
const qint64 kNowMs = 1741082400000;

TEST(OperationalLogExport, TheSavedFileHoldsTheVisibleEventsInTheDocumentsOrderAndIndentation)
{
    varnel::testing::TempWorkspace project;
    QTemporaryDir out;
    QTemporaryDir home;
    HostedGitWorld transport(home.path());
    CloudLogsWorld cloud(transport);
    cloud.putPage(std::nullopt,
                  CloudLogsWorld::page(Json::array({
                      CloudLogsWorld::event(QStringLiteral("a"), kNowMs - 3000, QStringLiteral(R"({"level":"info","message":"disk ok"})")),
                      CloudLogsWorld::event(QStringLiteral("b"), kNowMs - 2000, QStringLiteral(R"({"level":"WARN","message":"disk low 한글","source":"api"})")),
                      CloudLogsWorld::event(QStringLiteral("c"), kNowMs - 1000, QStringLiteral("disk \"quoted\" started")),
                  })));
    const QString arn = QStringLiteral("arn:aws:logs:us-east-1:123456789012:log-group:/shop/production");
    runTask(OperationalLogConfigurationStore(project.root())
                .save(OperationalLogConfiguration({{DeploymentEnvironment::production,
                                                    OperationalLogConnection(arn, QStringLiteral("dev"), QStringLiteral("us-east-1"))}}),
                      []() -> QCoro::Task<void> { co_return; }, std::nullopt));
    const ProjectEntry entry{.path = project.root(), .name = QStringLiteral("가게"), .addedAt = *parseIso(u"2025-01-01T00:00:00Z")};
    varnel::testing::FakeTime time(timestampFromEpochMicros(kNowMs * 1000));
    OperationalLogController logs(
        RemoteProjectAccess{
            .remoteAllowed = [] { return true; },
            .launcher = HostedGitWorld::launcher(home.path()),
            .projects = [entry] { return QList<ProjectEntry>{entry}; },
            .ensureTrust = [](QString) -> QCoro::Task<void> { co_return; },
            .checkTrust = [](QString) -> QCoro::Task<void> { co_return; },
        },
        time, time);
    runTask(logs.initialize(project.root()));
    ASSERT_TRUE(logs.batch()) << logs.message().value_or(QString()).toStdString();
    logs.setLevels({OperationalLogLevel::unknown, OperationalLogLevel::warning, OperationalLogLevel::error, OperationalLogLevel::debug});
    logs.setSearch(QStringLiteral("disk"));
    std::optional<OperationalLogController::ExportProducer> producer = logs.prepareExport();
    ASSERT_TRUE(producer);

    shell_app::testing::ScriptedFileDialogs dialogs;
    const QString path = QDir(out.path()).filePath(QStringLiteral("logs.json"));
    dialogs.saveAnswer = path;
    EXPECT_TRUE(runTask(saveDesktopOperationalLogJson(dialogs, QStringLiteral("varnel-logs-production.json"), *producer)));
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].suggestedName, u"varnel-logs-production.json");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = QStringLiteral(R"({
  "schema": 1,
  "project": {
    "name": "가게",
    "path": "%1"
  },
  "environment": "production",
  "connection": {
    "profile": "dev",
    "region": "us-east-1",
    "logGroupArn": "arn:aws:logs:us-east-1:123456789012:log-group:/shop/production"
  },
  "awsCallerArn": "arn:aws:iam::123456789012:user/dev",
  "query": {
    "fromUtc": "2025-03-04T09:00:00.000Z",
    "untilUtc": "2025-03-04T10:00:00.000Z"
  },
  "resultScope": "fetched CloudWatch events",
  "hasMore": false,
  "pagesFetched": 1,
  "levels": [
    "unknown",
    "warning",
    "error",
    "debug"
  ],
  "search": "disk",
  "events": [
    {
      "eventId": "c",
      "timestamp": "2025-03-04T09:59:59.000Z",
      "ingestionTime": "2025-03-04T09:59:59.005Z",
      "stream": "api/1",
      "level": "unknown",
      "source": "api/1",
      "message": "disk \"quoted\" started",
      "originalMessage": "disk \"quoted\" started"
    },
    {
      "eventId": "b",
      "timestamp": "2025-03-04T09:59:58.000Z",
      "ingestionTime": "2025-03-04T09:59:58.005Z",
      "stream": "api/1",
      "level": "warning",
      "source": "api",
      "message": "disk low 한글",
      "originalMessage": "{\"level\":\"WARN\",\"message\":\"disk low 한글\",\"source\":\"api\"}"
    }
  ]
})")
                                   .arg(project.root())
                                   .toUtf8();
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QString::fromUtf8(expected));
}

} // namespace
} // namespace varnel::app
