/*
 * Exercises DeploymentIntent from its fields to the dispatch body and the stored JSON, and back
 * again. The tests start from intentFields(), a set the constructor accepts, and change a few
 * members at a time. accepted turns the constructor's throw into a boolean and checks the kind of
 * failure on the way. Reading stored JSON applies the same rules, so a text with a broken request
 * id is refused just as the constructor refuses it. New request ids are passed through those rules
 * as well.
 */
#include "projects_app/deployment/deployment_intent.h"

#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/tests/deployment/deployment_fixtures.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;

// Tells whether the constructor takes the fields. A refusal must be a DeploymentFailure of kind
// invalid; an exception of another type isn't caught here and fails the test that called.
bool accepted(const DeploymentIntentFields& fields)
{
    try {
        // The braces matter: with parentheses this statement would declare a variable named fields
        // instead of building an intent from the parameter.
        DeploymentIntent{fields};
        return true;
    } catch (const DeploymentFailure& failure) {
        EXPECT_EQ(failure.kind(), DeploymentFailureKind::invalid);
        return false;
    }
}

TEST(DeploymentIntentTest, Rules)
{
    using Change = std::function<void(DeploymentIntentFields&)>;
    // Limits are tested on both sides: request ids of 24 to 80 characters pass, 23 and 81 don't.
    // The ids with + and / are 23 + 1 = 24 long, so only the character can be what refuses them.
    // Note length is counted in UTF-16 units: 1000 Hangul syllables pass although they take 3000
    // bytes in UTF-8, while 999 of them and one emoji make 999 + 2 = 1001 units and fail.
    const struct {
        const char* what;
        Change change;
        bool accepted;
    } cases[] = {
        {"as given", [](auto&) {}, true},
        {"request id of 23", [](auto& f) { f.requestId = QStringLiteral("x").repeated(23); }, false},
        {"request id of 24", [](auto& f) { f.requestId = QStringLiteral("x").repeated(24); }, true},
        {"request id of 80", [](auto& f) { f.requestId = QStringLiteral("x").repeated(80); }, true},
        {"request id of 81", [](auto& f) { f.requestId = QStringLiteral("x").repeated(81); }, false},
        {"request id with +", [](auto& f) { f.requestId = QStringLiteral("x").repeated(23) + u'+'; }, false},
        {"request id with /", [](auto& f) { f.requestId = QStringLiteral("x").repeated(23) + u'/'; }, false},
        {"upper-case commit", [](auto& f) { f.sourceSha = kSource.toUpper(); }, false},
        {"short workflow commit", [](auto& f) { f.workflowSha = kWorkflow.left(39); }, false},
        {"deploy with a digest", [](auto& f) { f.sourceArtifactDigest = kDigest; }, true},
        {"malformed source digest", [](auto& f) { f.sourceArtifactDigest = kSource; }, false},
        {"rollback without digest", [](auto& f) { f.operation = DeploymentOperation::rollback; }, false},
        {"rollback with digest",
         [](auto& f) {
             // A rollback must say which artifact it restores, so the operation and the digest are
             // changed together. The case before this one shows the operation alone being refused.
             f.operation = DeploymentOperation::rollback;
             f.sourceArtifactDigest = kDigest;
         },
         true},
        {"malformed expected commit", [](auto& f) { f.expectedActiveSha = kDigest; }, false},
        {"malformed expected digest", [](auto& f) { f.expectedActiveDigest = kSource; }, false},
        {"expected commit alone", [](auto& f) { f.expectedActiveDigest.reset(); }, false},
        {"expected digest alone", [](auto& f) { f.expectedActiveSha.reset(); }, false},
        {"no expected pair",
         [](auto& f) {
             // Both halves go at once, because either one alone is refused by the two cases above.
             f.expectedActiveSha.reset();
             f.expectedActiveDigest.reset();
         },
         true},
        {"empty note", [](auto& f) { f.note.clear(); }, true},
        {"note of 1000 units", [](auto& f) { f.note = QStringLiteral("가").repeated(1000); }, true},
        // An emoji is two UTF-16 units.
        {"note of 1001 units", [](auto& f) { f.note = QStringLiteral("가").repeated(999) + QStringLiteral("😀"); }, false},
        {"note with U+0000", [](auto& f) { f.note = QStringLiteral("a") + QChar(u'\0') + u'b'; }, false},
    };
    for (const auto& c : cases) {
        // Each case gets fresh fields, so a change can't leak into the next one.
        DeploymentIntentFields fields = intentFields();
        c.change(fields);
        EXPECT_EQ(accepted(fields), c.accepted) << c.what;
    }
}

// With two faults, the one earlier in the checking order is the one reported: the faults are told
// apart by repairing the earlier and seeing the later one still refuse.
TEST(DeploymentIntentTest, FirstBrokenRuleDecides)
{
    DeploymentIntentFields both = intentFields();
    both.requestId = QStringLiteral("short");
    both.note = QStringLiteral("n").repeated(1001);
    EXPECT_FALSE(accepted(both));
    both.requestId = kRequestId;
    EXPECT_FALSE(accepted(both));
    both.note.clear();
    EXPECT_TRUE(accepted(both));
}

TEST(DeploymentIntentTest, DispatchBodyOfAFirstDeployment)
{
    DeploymentIntentFields fields = intentFields();
    // Without an expected release both members are sent as "none", and without a source digest the
    // artifact is sent as "build". The inputs always carry a value this way, never null.
    fields.expectedActiveSha.reset();
    fields.expectedActiveDigest.reset();
    fields.note.clear();
    fields.automaticRollback = false;
    fields.firstDeployment = true;
    const DeploymentIntent intent(fields);
    // Comparing bytes fixes the order of the inputs and the compact form. It also shows what isn't
    // sent: firstDeployment is set on the intent but has no input of its own.
    const QByteArray expected = "{\"ref\":\"main\",\"inputs\":{\"request_id\":\"" + kRequestId.toUtf8()
                                + "\",\"environment\":\"production\",\"source_sha\":\"" + kSource.toUtf8()
                                + "\",\"expected_workflow_sha\":\"" + kWorkflow.toUtf8()
                                + "\",\"operation\":\"deploy\",\"artifact_digest\":\"build\",\"expected_active_revision\":\"none\","
                                  "\"expected_active_digest\":\"none\",\"note\":\"\",\"automatic_rollback\":false}}";
    EXPECT_EQ(dumpJson(intent.dispatchBody()), expected);
    EXPECT_EQ(intent.runTitle(), QStringLiteral("varnel-deploy:") + kRequestId);
}

TEST(DeploymentIntentTest, DispatchCarriesTheGivenValues)
{
    DeploymentIntentFields fields = intentFields();
    // A deploy may name an existing artifact too; its digest then takes the place of "build" in
    // the inputs.
    fields.sourceArtifactDigest = kDigest;
    const Json inputs = DeploymentIntent(fields).dispatchBody()["inputs"];
    EXPECT_EQ(inputs["artifact_digest"], toStd(kDigest));
    EXPECT_EQ(inputs["expected_active_revision"], toStd(kPrevious));
    EXPECT_EQ(inputs["expected_active_digest"], toStd(kPreviousDigest));
    EXPECT_EQ(inputs["note"], toStd(QStringLiteral("첫 출시")));
    EXPECT_EQ(inputs["automatic_rollback"], true);
}

TEST(DeploymentIntentTest, JsonKeepsOrderAndSurvivesARoundTrip)
{
    // The first time needs all six fractional digits. The second ends in zeros below the
    // millisecond and must be written with three, so the text comes back exactly as given in both
    // cases.
    for (const char* createdAt : {"2025-03-04T09:05:07.123456Z", "2025-03-04T09:05:07.120Z"}) {
        SCOPED_TRACE(createdAt);
        DeploymentIntentFields fields = intentFields();
        fields.createdAt = *parseIso(QString::fromLatin1(createdAt));
        const DeploymentIntent intent(fields);
        const QByteArray text = intent.identity();
        const DeploymentIntent back = DeploymentIntent::fromJson(parseJson(text));
        // Comparing the text as well as the time catches a member that is lost or written
        // differently the second time.
        EXPECT_EQ(back.identity(), text);
        EXPECT_EQ(back.createdAt(), intent.createdAt());
        EXPECT_EQ(intent.toJson()["createdAt"], createdAt);
    }
    const DeploymentIntent intent(intentFields());
    const Json json = intent.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    // The order isn't alphabetical, so a JSON type that sorts its keys would fail here. It matters
    // because identity() is compared as text.
    EXPECT_EQ(keys, (std::vector<std::string>{"schema", "requestId", "repository", "workflowFile", "workflowRef", "environment", "sourceSha",
                                              "workflowSha", "createdAt", "operation", "sourceArtifactDigest", "expectedActiveSha",
                                              "expectedActiveDigest", "note", "automaticRollback", "firstDeployment"}));
    // An absent digest is still written, as null, so the list of keys stays the same for every
    // intent.
    EXPECT_TRUE(json["sourceArtifactDigest"].is_null());
}

TEST(DeploymentIntentTest, ReadingDefaultsAndRefusals)
{
    const Json stored = DeploymentIntent(intentFields()).toJson();
    Json withoutFlags = stored;
    // Null and a missing key must both lead to the default, so one flag is tried each way.
    withoutFlags["automaticRollback"] = nullptr;
    withoutFlags.erase("firstDeployment");
    // Both flags are set to the opposite of their defaults and then erased. Reading must give true
    // and false again, which shows that the defaults are fixed and that nothing else in the text
    // still carries the flipped values.
    DeploymentIntentFields flipped = intentFields();
    flipped.automaticRollback = false;
    flipped.firstDeployment = true;
    Json flippedStored = DeploymentIntent(flipped).toJson();
    flippedStored.erase("automaticRollback");
    flippedStored.erase("firstDeployment");
    const DeploymentIntent defaulted = DeploymentIntent::fromJson(flippedStored);
    EXPECT_TRUE(defaulted.automaticRollback());
    EXPECT_FALSE(defaulted.firstDeployment());
    EXPECT_EQ(DeploymentIntent::fromJson(withoutFlags), DeploymentIntent(intentFields()));

    using Change = std::function<void(Json&)>;
    // Defaults cover only flags that are null or missing. A flag of another type is refused, and
    // so is a missing note, although an empty note is allowed. Unknown names for environment or
    // operation are refused too, whereas a history payload with the operation "redeploy" reads as
    // a deploy.
    const struct {
        const char* what;
        Change change;
    } refused[] = {
        {"schema 2", [](Json& j) { j["schema"] = 2; }},
        {"schema as text", [](Json& j) { j["schema"] = "1"; }},
        {"no schema", [](Json& j) { j.erase("schema"); }},
        {"unknown environment", [](Json& j) { j["environment"] = "prod"; }},
        {"unknown operation", [](Json& j) { j["operation"] = "redeploy"; }},
        {"unparseable createdAt", [](Json& j) { j["createdAt"] = "yesterday"; }},
        {"note absent", [](Json& j) { j.erase("note"); }},
        {"number as text", [](Json& j) { j["sourceSha"] = 7; }},
        {"digest of wrong type", [](Json& j) { j["expectedActiveDigest"] = false; }},
        {"flag as text", [](Json& j) { j["automaticRollback"] = "true"; }},
        {"bad repository", [](Json& j) { j["repository"] = "a/b/c"; }},
        {"broken rule", [](Json& j) { j["requestId"] = "short"; }},
        {"not an object", [](Json& j) { j = Json::array(); }},
    };
    for (const auto& c : refused) {
        Json changed = stored;
        c.change(changed);
        try {
            DeploymentIntent::fromJson(changed);
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.what << " was read";
        } catch (const DeploymentFailure& failure) {
            EXPECT_EQ(failure.kind(), DeploymentFailureKind::invalid) << c.what;
        }
    }
}

TEST(DeploymentIntentTest, NewRequestIdsAreUnpaddedBase64UrlOf24Bytes)
{
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString id = newDeploymentRequestId();
        // 24 bytes are 192 bits, which at six bits a character makes 32 characters. As 24 divides
        // by three, no padding is needed.
        EXPECT_EQ(id.size(), 32);
        EXPECT_FALSE(id.contains(u'=') || id.contains(u'+') || id.contains(u'/')) << id.toStdString();
        EXPECT_EQ(QByteArray::fromBase64(id.toLatin1(), QByteArray::Base64UrlEncoding).size(), 24);
        DeploymentIntentFields fields = intentFields();
        fields.requestId = id;
        // A length of 32 lies within the accepted 24 to 80, so a generated id can go straight into
        // an intent.
        EXPECT_TRUE(accepted(fields));
        seen.insert(id);
    }
    // A repeated id would be stored once and leave the set smaller than the number of rounds.
    EXPECT_EQ(seen.size(), 20);
}

} // namespace
} // namespace varnel::projects_app
