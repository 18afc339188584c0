/*
 * Reads a past deployment's payload leniently and rebuilds the request behind it. The constructor
 * makes sure the payload is an object, so every later lookup by key has something to search.
 * Missing, mistyped or malformed members count as absent here; the strict rules are applied when
 * intent ends in the DeploymentIntent constructor, which throws.
 */
#include "projects_app/deployment/deployment_history_record.h"

namespace varnel::projects_app {
namespace {

std::optional<QString> payloadText(const Json& payload, const char* key)
{
    const auto found = payload.find(key);
    if (found == payload.end() || !found->is_string())
        return std::nullopt;
    return fromStd(found->get<std::string>());
}

} // namespace

DeploymentHistoryRecord::DeploymentHistoryRecord(DeploymentHistoryRecordFields fields) : f_(std::move(fields))
{
    if (!f_.payload.is_object())
        f_.payload = Json::object();
}

std::optional<QString> DeploymentHistoryRecord::artifactDigest() const
{
    std::optional<QString> digest = payloadText(f_.payload, "artifact_digest");
    // A malformed digest is dropped rather than reported. For a rollback that still fails later,
    // because DeploymentIntent refuses a rollback without a source digest.
    if (digest && !isDeploymentDigest(*digest))
        return std::nullopt;
    return digest;
}

DeploymentIntent DeploymentHistoryRecord::intent(const DeploymentConnection& connection, Timestamp requestedAt) const
{
    // An absent operation compares unequal, so everything but the exact text "rollback" is rebuilt
    // as a deploy.
    const bool rollback = payloadText(f_.payload, "operation") == QStringLiteral("rollback");
    std::optional<QString> expectedSha = payloadText(f_.payload, "expected_active_revision");
    std::optional<QString> expectedDigest = payloadText(f_.payload, "expected_active_digest");
    // The workflow writes "none" for both when nothing was live; only a well-formed pair counts.
    const bool expected = expectedSha && expectedDigest && isDeploymentSha(*expectedSha) && isDeploymentDigest(*expectedDigest);
    // Both halves go together, since DeploymentIntent throws on half a pair and on a malformed
    // half.
    if (!expected) {
        expectedSha.reset();
        expectedDigest.reset();
    }
    // Without a boolean flag the value follows the pair: true when a previous release is known,
    // false when there was none to return to.
    const auto automatic = f_.payload.find("automatic_rollback");
    return DeploymentIntent(DeploymentIntentFields{
        .requestId = f_.requestId,
        .connection = connection,
        .environment = f_.environment,
        .sourceSha = f_.sha,
        .workflowSha = f_.workflowSha,
        .createdAt = requestedAt,
        .operation = rollback ? DeploymentOperation::rollback : DeploymentOperation::deploy,
        .sourceArtifactDigest = rollback ? artifactDigest() : std::nullopt,
        .expectedActiveSha = expectedSha,
        .expectedActiveDigest = expectedDigest,
        .note = payloadText(f_.payload, "note").value_or(QString()),
        .automaticRollback = automatic != f_.payload.end() && automatic->is_boolean() ? automatic->get<bool>() : expected,
        .firstDeployment = !expected,
    });
}

} // namespace varnel::projects_app
