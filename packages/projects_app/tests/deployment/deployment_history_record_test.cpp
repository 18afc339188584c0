/*
 * Checks how a DeploymentHistoryRecord turns its stored JSON payload back into a DeploymentIntent,
 * and when it gives out an artifact digest. payload starts from a complete set of members and
 * applies a few changes, and recordWith puts the result into a record whose other fields are
 * fixed. Calling intent with a connection and a request time then fills in the rest. Missing or
 * mistyped members mostly fall back to a default, while values that break a rule of the request
 * end in a failure of kind invalid.
 */
#include "projects_app/deployment/deployment_history_record.h"

#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/tests/deployment/deployment_fixtures.h"

#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using Kind = DeploymentFailureKind;

// The fraction goes down to a single microsecond, so the comparison of createdAt below would
// notice a time that was cut to milliseconds.
const Timestamp kRequestedAt = *parseIso(u"2025-03-04T09:00:00.250001Z");

// Only the payload varies, so a difference between two rebuilt intents can come from nothing else.
DeploymentHistoryRecord recordWith(Json payload)
{
    return DeploymentHistoryRecord(DeploymentHistoryRecordFields{
        .id = 31,
        .requestId = kRequestId,
        .workflowRunId = 9,
        .runAttempt = 1,
        .sha = kSource,
        .workflowSha = kWorkflow,
        .environment = DeploymentEnvironment::staging,
        .actor = QStringLiteral("kim"),
        .createdAt = kNow,
        .state = QStringLiteral("success"),
        .payload = std::move(payload),
    });
}

// What the workflow writes for a deploy over a live release; each case changes a few members.
Json payload(std::initializer_list<std::pair<const char*, Json>> changes)
{
    // The digest is present even though this is a deploy. The cases expect a deploy to drop it and
    // only a rollback to take it over as its source digest.
    Json written{{"contract", "varnel-deployment-v1"},
                 {"operation", "deploy"},
                 {"artifact_digest", toStd(kDigest)},
                 {"expected_active_revision", toStd(kPrevious)},
                 {"expected_active_digest", toStd(kPreviousDigest)},
                 {"note", "봄 출시"}};
    // A discarded value means that the member is to be removed. Any other value replaces the
    // member or adds it, as with automatic_rollback, which the starting set lacks.
    for (const auto& [key, value] : changes) {
        if (value.is_discarded())
            written.erase(key);
        else
            written[key] = value;
    }
    return written;
}

// Discarded isn't the same as JSON null, so removing a member stays distinct from setting it to
// null.
const Json kRemoved = Json(Json::value_t::discarded);

TEST(DeploymentHistoryRecord, RebuildsTheRequestBehindItFromThePayload)
{
    struct Case {
        const char* name;
        Json payload;
        DeploymentOperation operation;
        std::optional<QString> sourceDigest;
        std::optional<QString> expectedSha;
        bool automaticRollback;
        bool firstDeployment;
        QString note;
    };
    // The expected commit and digest count only as a pair. With the digest removed, the commit
    // that is still there is ignored: no expected release, a first deployment, and automatic
    // rollback off. The rollback flag is taken only when it is a boolean; otherwise it is true
    // exactly when there is an expected release, so the text "false" over a live release still
    // gives true.
    const Case cases[] = {
        {"a deploy over a live release", payload({}), DeploymentOperation::deploy, std::nullopt, kPrevious, true, false,
         QStringLiteral("봄 출시")},
        {"the workflow's placeholder for no release",
         payload({{"expected_active_revision", "none"}, {"expected_active_digest", "none"}, {"automatic_rollback", true}}),
         DeploymentOperation::deploy, std::nullopt, std::nullopt, true, true, QStringLiteral("봄 출시")},
        {"no release and no flag: the flag follows the missing state",
         payload({{"expected_active_revision", "none"}, {"expected_active_digest", "none"}}), DeploymentOperation::deploy, std::nullopt,
         std::nullopt, false, true, QStringLiteral("봄 출시")},
        {"a flag that is no boolean follows the present state", payload({{"automatic_rollback", "false"}}),
         DeploymentOperation::deploy, std::nullopt, kPrevious, true, false, QStringLiteral("봄 출시")},
        {"a boolean flag is taken", payload({{"automatic_rollback", false}}), DeploymentOperation::deploy, std::nullopt, kPrevious,
         false, false, QStringLiteral("봄 출시")},
        {"half an expected pair counts as none", payload({{"expected_active_digest", kRemoved}}), DeploymentOperation::deploy,
         std::nullopt, std::nullopt, false, true, QStringLiteral("봄 출시")},
        {"a rollback restores the recorded artifact", payload({{"operation", "rollback"}}), DeploymentOperation::rollback, kDigest,
         kPrevious, true, false, QStringLiteral("봄 출시")},
        {"any other operation is a deploy", payload({{"operation", "redeploy"}}), DeploymentOperation::deploy, std::nullopt, kPrevious,
         true, false, QStringLiteral("봄 출시")},
        {"a note that is no text is empty", payload({{"note", 7}}), DeploymentOperation::deploy, std::nullopt, kPrevious, true, false,
         QString()},
        {"a note of 1000 characters", payload({{"note", std::string(1000, 'n')}}), DeploymentOperation::deploy, std::nullopt,
         kPrevious, true, false, QStringLiteral("n").repeated(1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeploymentIntent intent = recordWith(c.payload).intent(kConnection, kRequestedAt);
        EXPECT_EQ(intent.operation(), c.operation);
        EXPECT_EQ(intent.sourceArtifactDigest(), c.sourceDigest);
        EXPECT_EQ(intent.expectedActiveSha(), c.expectedSha);
        // The table has no column for the expected digest because it must be present exactly when
        // the expected commit is.
        EXPECT_EQ(intent.expectedActiveDigest(), c.expectedSha ? std::optional(kPreviousDigest) : std::nullopt);
        EXPECT_EQ(intent.automaticRollback(), c.automaticRollback);
        EXPECT_EQ(intent.firstDeployment(), c.firstDeployment);
        EXPECT_EQ(intent.note(), c.note);
        // The rest comes from the record and the caller, never from the payload.
        EXPECT_EQ(intent.requestId(), kRequestId);
        EXPECT_EQ(intent.environment(), DeploymentEnvironment::staging);
        EXPECT_EQ(intent.sourceSha(), kSource);
        EXPECT_EQ(intent.workflowSha(), kWorkflow);
        EXPECT_EQ(intent.connection(), kConnection);
        EXPECT_EQ(intent.createdAt(), kRequestedAt);
    }
}

TEST(DeploymentHistoryRecord, APayloadThatBreaksTheRequestsRulesIsInvalid)
{
    // A rollback can't do without a digest, so a malformed one is refused here where a deploy
    // would not use it. The note limit lies between the 1000 characters accepted above and the
    // 1001 here. The explicit length of 3 keeps the text after the zero character, at which a
    // plain C string would end.
    const std::pair<const char*, Json> cases[] = {
        {"a rollback without a well-formed digest", payload({{"operation", "rollback"}, {"artifact_digest", "sha256:ABC"}})},
        {"a rollback without any digest", payload({{"operation", "rollback"}, {"artifact_digest", kRemoved}})},
        {"a note of 1001 characters", payload({{"note", std::string(1001, 'n')}})},
        {"a note with U+0000", payload({{"note", std::string("a\0b", 3)}})},
    };
    for (const auto& [name, written] : cases) {
        SCOPED_TRACE(name);
        const DeploymentHistoryRecord record = recordWith(written);
        // The refusal comes from rebuilding the intent. Creating the record with the same payload
        // has to succeed, since that happens outside the checked call.
        EXPECT_EQ(failureOf([&] { record.intent(kConnection, kRequestedAt); }), Kind::invalid);
    }
}

TEST(DeploymentHistoryRecord, GivesItsArtifactDigestOnlyWhenWellFormed)
{
    EXPECT_EQ(recordWith(payload({})).artifactDigest(), kDigest);
    // A dispatch without a source digest sends the word "build" in this member, so such text must
    // read as no digest. A wrong type or a missing member gives the same answer and doesn't throw.
    EXPECT_EQ(recordWith(payload({{"artifact_digest", "build"}})).artifactDigest(), std::nullopt);
    EXPECT_EQ(recordWith(payload({{"artifact_digest", 3}})).artifactDigest(), std::nullopt);
    EXPECT_EQ(recordWith(payload({{"artifact_digest", kRemoved}})).artifactDigest(), std::nullopt);
}

} // namespace
} // namespace varnel::projects_app
