/*
 * Pins the exact bytes that deploymentHistoryExport returns for hand-built project snapshots.
 * exported makes one history record and snapshotOf wraps a catalog, or none, into a project. The
 * tests pass a list of such projects and compare the whole text, so key order, indentation and
 * number format all count.
 */
#include "projects_app/deployment/deployment_history_export.h"

#include "projects_app/tests/deployment/deployment_fixtures.h"

#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;

// The record id is one above the run id, so writing the wrong one would show up as 12 instead of
// 11 in the first entry.
DeploymentHistoryRecord exported(qint64 runId, DeploymentEnvironment environment, std::optional<QString> state, Json payload,
                                 const QString& sha = kSource)
{
    return DeploymentHistoryRecord(DeploymentHistoryRecordFields{
        .id = runId + 1,
        .requestId = kRequestId,
        .workflowRunId = runId,
        .runAttempt = 1,
        .sha = sha,
        .workflowSha = kWorkflow,
        .environment = environment,
        .actor = QStringLiteral("김배포"),
        .createdAt = *parseIso(u"2025-03-04T09:30:00Z"),
        .state = std::move(state),
        .payload = std::move(payload),
    });
}

ProjectDeploymentSnapshot snapshotOf(const QString& name, std::optional<DeploymentCatalogSnapshot> catalog)
{
    // Each project gets the same connection, which is why the expected text names the repository
    // acme/shop even for the project called blog.
    return ProjectDeploymentSnapshot{
        .project = ProjectEntry{.path = QStringLiteral("/work/") + name, .name = name},
        .configuration = DeploymentConfiguration(kConnection, {{DeploymentEnvironment::production, QUrl(QStringLiteral("https://shop.example.com/"))}}),
        .catalog = std::move(catalog),
    };
}

TEST(DeploymentHistoryExport, IsAnEmptyListWithoutCatalogs)
{
    EXPECT_EQ(deploymentHistoryExport({}), "[]");
    // A project without a catalog adds nothing to the list, not even an entry with empty values.
    EXPECT_EQ(deploymentHistoryExport({snapshotOf(QStringLiteral("상점"), std::nullopt)}), "[]");
}

TEST(DeploymentHistoryExport, ListsEveryRecordOfEveryProjectInOrder)
{
    // The version is the tag when the project's catalog lists the commit, as for kSource and v1.2.
    // kPrevious isn't listed here, so its first seven characters stand in. Both payloads claim a
    // verified rollback, but only the run whose state is failure reports one.
    const DeploymentCatalogSnapshot shop({{QStringLiteral("v1.2"), kSource}},
                                         {exported(11, DeploymentEnvironment::production, QStringLiteral("failure"),
                                                   Json{{"rollback_verified", true}}),
                                          exported(12, DeploymentEnvironment::staging, QStringLiteral("success"),
                                                   Json{{"rollback_verified", true}}, kPrevious)});
    // This catalog has no versions, so the same commit that is v1.2 in the shop becomes aaaaaaa
    // here: names are looked up per project. The absent state must come out as null.
    const DeploymentCatalogSnapshot blog({}, {exported(21, DeploymentEnvironment::development, std::nullopt, Json::object())});

    const QByteArray text = deploymentHistoryExport(
        {snapshotOf(QStringLiteral("상점"), shop), snapshotOf(QStringLiteral("unconnected"), std::nullopt), snapshotOf(QStringLiteral("blog"), blog)});
    EXPECT_EQ(QString::fromUtf8(text), QStringLiteral(R"([
  {
    "project": "상점",
    "repository": "acme/shop",
    "version": "v1.2",
    "sha": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "environment": "production",
    "reportedStatus": "failure",
    "reportedRollback": true,
    "actor": "김배포",
    "createdAt": "2025-03-04T09:30:00.000Z",
    "runId": 11
  },
  {
    "project": "상점",
    "repository": "acme/shop",
    "version": "ccccccc",
    "sha": "cccccccccccccccccccccccccccccccccccccccc",
    "environment": "staging",
    "reportedStatus": "success",
    "reportedRollback": false,
    "actor": "김배포",
    "createdAt": "2025-03-04T09:30:00.000Z",
    "runId": 12
  },
  {
    "project": "blog",
    "repository": "acme/shop",
    "version": "aaaaaaa",
    "sha": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "environment": "development",
    "reportedStatus": null,
    "reportedRollback": false,
    "actor": "김배포",
    "createdAt": "2025-03-04T09:30:00.000Z",
    "runId": 21
  }
])"));
}

} // namespace
} // namespace varnel::projects_app
