/*
 * Checks the record of one verification attempt: how it is validated when built, how attempts are
 * encoded to JSON and read back, and how a single check result is parsed. The tests share `at`, a
 * fixed clock with an offset in seconds, and `finishedAttempt`, a sample with mixed outcomes, so
 * the expected JSON can be spelled out exactly. Bad input has to surface as a FormatError, and its
 * message tells which rule was applied.
 */
#include "agent_team_app/run_engine/team_verification.h"

#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;

namespace {

// Seconds after a fixed instant given in microseconds: at(0) is written as 22:13:20.000Z and at(5)
// as 22:13:25.000Z in the JSON expected below.
Timestamp at(qint64 seconds) { return timestampFromEpochMicros(1'700'000'000'000'000 + seconds * 1'000'000); }

TeamVerification finishedAttempt()
{
    // Two of the four results are filled in below; the others stay not run, so the sample has
    // results with and without optional fields.
    QList<TeamCheckResult> results = notRunResults();
    results[0] = {.check = TeamCheck::analyze, .state = TeamCheckState::passed, .exitCode = 0, .durationMs = 1200};
    results[1] = {.check = TeamCheck::unit,
                  .state = TeamCheckState::failed,
                  .reason = TeamCheckReason::processFailed,
                  .exitCode = 1,
                  .durationMs = 3400,
                  .passedTests = 3,
                  .failedTests = 1,
                  .skippedTests = 0};
    return TeamVerification(QStringLiteral("1700000000000000-1"), QStringLiteral("task-2"), 2, QStringLiteral("/w/1/task-2"), at(0), at(5), results);
}

TEST(TeamVerification, TheFileIsWrittenInItsKeyOrderAndReadsBackEqual)
{
    TeamVerification running(QStringLiteral("r"), QStringLiteral("t"), 1, QStringLiteral("/w"), at(0), std::nullopt, notRunResults());
    QList<TeamCheckResult> progress = notRunResults();
    progress[0].state = TeamCheckState::running;
    // `update` hands back the changed attempt, so its result must be assigned; the attempt still
    // has no finish time afterwards.
    running = running.update(progress);
    const TeamVerificationFile file{{finishedAttempt(), running}, {{QStringLiteral("/repo"), QStringLiteral("1700000000000000-1/task-2")}}};
    const QByteArray text = encodeVerificationFile(file);
    EXPECT_EQ(decodeVerificationFile(text), file);
    // Unset optional fields are left out, while a zero that was set is written: analyze has no
    // test counts, unit shows skippedTests 0, and golden has just its check and state.
    EXPECT_TRUE(text.startsWith(
        R"({"version":1,"history":[{"runId":"1700000000000000-1","taskId":"task-2","attempt":2,"worktreePath":"/w/1/task-2","startedAt":"2023-11-14T22:13:20.000Z","finishedAt":"2023-11-14T22:13:25.000Z","results":[{"check":"analyze","state":"passed","exitCode":0,"durationMs":1200},{"check":"unit","state":"failed","reason":"processFailed","exitCode":1,"durationMs":3400,"passedTests":3,"failedTests":1,"skippedTests":0},{"check":"golden","state":"notRun"},)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(R"({"runId":"r","taskId":"t","attempt":1,"worktreePath":"/w","startedAt":"2023-11-14T22:13:20.000Z","results":[{"check":"analyze","state":"running"})"))
        << "no finishedAt while running";
    EXPECT_TRUE(text.endsWith(R"("selection":{"/repo":"1700000000000000-1/task-2"}})"));
    // Counts checks, not tests: analyze passed and unit failed, which gives 1 although unit
    // carries passedTests 3.
    EXPECT_EQ(finishedAttempt().passed(), 1);
}

TEST(TeamVerification, ConstructionRulesInTheirOrder)
{
    QList<TeamCheckResult> three = notRunResults();
    three.removeLast();
    QList<TeamCheckResult> twice = notRunResults();
    twice[3].check = TeamCheck::unit;
    QList<TeamCheckResult> running = notRunResults();
    running[1].state = TeamCheckState::running;
    struct Case {
        QString runId;
        int attempt;
        QList<TeamCheckResult> results;
        std::optional<Timestamp> finishedAt;
        QString failure;
    };
    // The first row breaks two rules, with an empty run id and three results, and expects the
    // identity message, which pins that rule as the earlier one. The fourth row has four results,
    // but unit appears twice.
    const QList<Case> cases = {
        {QString(), 1, three, std::nullopt, QStringLiteral("Verification identity")},
        {QStringLiteral("r"), 0, notRunResults(), std::nullopt, QStringLiteral("Verification identity")},
        {QStringLiteral("r"), 1, three, at(1), QStringLiteral("Exactly four distinct checks are required")},
        {QStringLiteral("r"), 1, twice, std::nullopt, QStringLiteral("Exactly four distinct checks are required")},
        {QStringLiteral("r"), 1, running, at(1), QStringLiteral("A finished attempt cannot be running")},
    };
    for (const Case& c : cases) {
        try {
            TeamVerification(c.runId, QStringLiteral("t"), c.attempt, QStringLiteral("/w"), at(0), c.finishedAt, c.results);
            // Reached only when the constructor did not throw; the loop then goes on with the next
            // case.
            ADD_FAILURE() << c.failure.toStdString();
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(), c.failure);
        }
    }
    // A finished attempt may keep checks that never ran.
    EXPECT_NO_THROW(TeamVerification(QStringLiteral("r"), QStringLiteral("t"), 1, QStringLiteral("/w"), at(0), at(1), notRunResults()));
}

TEST(TeamVerification, ResultReadingRules)
{
    struct Case {
        const char* json;
        QString failure;
    };
    // On a passed unit check, passedTests -1 is reported as a bad count and not as missing tests.
    // A golden check without passedTests is refused just like a unit check with 0.
    const QList<Case> cases = {
        {R"({"check":"unit","state":"passed","passedTests":0})", QStringLiteral("A passed test check needs actual tests")},
        {R"({"check":"golden","state":"passed"})", QStringLiteral("A passed test check needs actual tests")},
        {R"({"check":"unit","state":"failed","durationMs":-1})", QStringLiteral("Count")},
        {R"({"check":"unit","state":"failed","skippedTests":-2})", QStringLiteral("Count")},
        {R"({"check":"unit","state":"passed","passedTests":-1})", QStringLiteral("Count")},
        {R"({"check":"lint","state":"passed"})", QStringLiteral("lint")},
        {R"({"check":"unit","state":"failed","reason":"bored"})", QStringLiteral("bored")},
        {R"({"check":"unit","state":"failed","exitCode":"1"})", QStringLiteral("exitCode")},
    };
    for (const Case& c : cases) {
        try {
            checkResultFromJson(parseJson(c.json));
            ADD_FAILURE() << c.json;
        } catch (const FormatError& error) {
            EXPECT_TRUE(error.message().contains(c.failure)) << c.json << ": " << error.message().toStdString();
        }
    }
    // Analyze is exempt from the rule on actual tests and may pass without a count.
    EXPECT_EQ(checkResultFromJson(parseJson(R"({"check":"analyze","state":"passed"})")).state, TeamCheckState::passed);
}

} // namespace
