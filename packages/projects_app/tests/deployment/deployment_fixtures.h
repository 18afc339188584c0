#pragma once
// A valid request to vary one field at a time.
#include "projects_app/deployment/deployment_intent.h"

namespace varnel::projects_app::deployment_fixtures {

inline const QString kSource = QStringLiteral("a").repeated(40);
inline const QString kWorkflow = QStringLiteral("b").repeated(40);
inline const QString kPrevious = QStringLiteral("c").repeated(40);
inline const QString kDigest = QStringLiteral("sha256:") + QStringLiteral("d").repeated(64);
inline const QString kPreviousDigest = QStringLiteral("sha256:") + QStringLiteral("e").repeated(64);
inline const QString kRequestId = QStringLiteral("req_0123456789abcdefghij-");

inline DeploymentIntentFields intentFields()
{
    return DeploymentIntentFields{
        .requestId = kRequestId,
        .connection = DeploymentConnection(QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("main")),
        .environment = DeploymentEnvironment::production,
        .sourceSha = kSource,
        .workflowSha = kWorkflow,
        .createdAt = *parseIso(u"2025-03-04T09:05:07.123456Z"),
        .operation = DeploymentOperation::deploy,
        .expectedActiveSha = kPrevious,
        .expectedActiveDigest = kPreviousDigest,
        .note = QStringLiteral("첫 출시"),
        .automaticRollback = true,
    };
}

} // namespace varnel::projects_app::deployment_fixtures
