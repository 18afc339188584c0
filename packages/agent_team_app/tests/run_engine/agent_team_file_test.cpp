/*
 * Pins the stored text form of team runs: the exact bytes written and the input that reading
 * accepts. Small builders make run snapshots or raw JSON texts; encodeAgentTeamFile turns
 * snapshots into bytes, and decodeAgentTeamFile turns bytes back into complete runs or throws
 * FormatError. The last test chains both with interruptActiveTasks, as a restore of stored runs
 * whose tasks had not finished. Expected bytes are literal, so a change in key order, spacing or
 * defaults fails here.
 */
#include "agent_team_app/run_engine/agent_team_file.h"

#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using settings_app::AgentLaunchProfile;
using settings_app::CodingAgent;

namespace {

// The id is fixed, so tests that put several tasks in one run overwrite it afterwards.
TeamTaskSnapshot fileTask(TeamTaskSpec spec, TeamTaskStatus status = TeamTaskStatus::queued)
{
    return TeamTaskSnapshot{.id = QStringLiteral("task-1"), .spec = std::move(spec), .status = status};
}

TeamRunSnapshot fileRun(QList<TeamTaskSnapshot> tasks)
{
    return TeamRunSnapshot{.id = QStringLiteral("1765900000000000-1"), .repositoryPath = QStringLiteral("/repo"),
                           .baseSha = QStringLiteral("abc"), .tasks = std::move(tasks), .maxConcurrent = 2};
}

// A run text around one task object.
QByteArray runAround(const QByteArray& task)
{
    // The task bytes are pasted in unchecked, which lets the failure table pass something that is
    // not an object, such as a bare string.
    return R"([{"id":"r","repositoryPath":"/repo","baseSha":"abc","tasks":[)" + task + R"(],"maxConcurrent":1}])";
}

// Leaves out both network switches and the launch profile, so a row that spoils another field of
// the task fails for that field alone.
const QByteArray plainSpec = R"({"title":"t","prompt":"p","provider":"codex","interactive":false})";

} // namespace

TEST(AgentTeamFile, WritesTheTabledKeysInOrderAsCompactUtf8)
{
    // The profile's agent gets no key in the expected text; the provider key is the one place that
    // names it. The executable is not set here and is still written, as an empty string.
    TeamTaskSpec spec{.title = QStringLiteral("제목"), .prompt = QStringLiteral("고쳐 줘"), .provider = CodingAgent::claude,
                      .launchProfile = AgentLaunchProfile{.agent = CodingAgent::claude, .model = QStringLiteral("opus")},
                      .interactive = true, .allowBuildNetwork = true, .allowLoginNetwork = true};
    TeamTaskSnapshot task = fileTask(spec, TeamTaskStatus::failed);
    task.worktreePath = QStringLiteral("/w");
    task.branch = QStringLiteral("varnel/team/r/task-1");
    task.output = QStringLiteral("출력");
    task.error = QStringLiteral("실패");
    task.exitCode = 1;
    task.evidence = Json::parse(R"({"version":1,"items":[]})");
    const QByteArray expected =
        R"([{"id":"1765900000000000-1","repositoryPath":"/repo","baseSha":"abc","tasks":[{"id":"task-1","spec":)"
        R"({"title":"제목","prompt":"고쳐 줘","provider":"claude","interactive":true,"allowBuildNetwork":true,)"
        R"("allowLoginNetwork":true,"launchProfile":{"executable":"","model":"opus","enabled":true,"planOnly":false}},)"
        R"("status":"failed","worktreePath":"/w","branch":"varnel/team/r/task-1","output":"출력","error":"실패",)"
        R"("exitCode":1,"evidence":{"version":1,"items":[]}}],"maxConcurrent":2}])";
    EXPECT_EQ(encodeAgentTeamFile({fileRun({task})}), expected);
}

TEST(AgentTeamFile, LeavesOutSwitchesProfileAndEvidenceWhenAbsentButAlwaysWritesTheNullableFields)
{
    // A false interactive is written, but false network switches leave no key at all. The spec
    // below names no provider, so "codex" here also pins the default.
    const QByteArray expected = R"([{"id":"1765900000000000-1","repositoryPath":"/repo","baseSha":"abc","tasks":[{"id":"task-1",)"
                                R"("spec":{"title":"t","prompt":"p","provider":"codex","interactive":false},"status":"queued",)"
                                R"("worktreePath":null,"branch":null,"output":"","error":null,"exitCode":null}],"maxConcurrent":2}])";
    EXPECT_EQ(encodeAgentTeamFile({fileRun({fileTask(TeamTaskSpec{.title = QStringLiteral("t"), .prompt = QStringLiteral("p")})})}),
              expected);
    // No runs still gives a JSON array, which matters because decoding rejects an empty text.
    EXPECT_EQ(encodeAgentTeamFile({}), QByteArray("[]"));
}

TEST(AgentTeamFile, ReadsBackWhatItWrote)
{
    // The written text carries no agent inside the profile, so this round trip holds only if
    // reading restores it from the provider, which is opencode in both places.
    const AgentLaunchProfile profile{.agent = CodingAgent::opencode, .executable = QStringLiteral("/opt/oc"), .enabled = false};
    QList<TeamTaskSnapshot> tasks;
    const QList<TeamTaskSpec> specs{
        TeamTaskSpec{.title = QStringLiteral("a"), .prompt = QStringLiteral("p")},
        TeamTaskSpec{.title = QStringLiteral("b"), .prompt = QStringLiteral("p"), .provider = CodingAgent::opencode,
                     .launchProfile = profile},
        TeamTaskSpec{.title = QStringLiteral("c"), .prompt = QStringLiteral("줄\n바꿈 \"따옴표\""), .provider = CodingAgent::claude,
                     .interactive = true, .allowBuildNetwork = true},
        TeamTaskSpec{.title = QStringLiteral("d"), .prompt = QStringLiteral("p"), .allowLoginNetwork = true},
    };
    for (int i = 0; i < specs.size(); ++i) {
        // The modulo keeps the cast on an existing status even if there are more specs than
        // statuses.
        TeamTaskSnapshot task = fileTask(specs.at(i), TeamTaskStatus(i % enumCount<TeamTaskStatus>()));
        task.id = QStringLiteral("task-%1").arg(i + 1);
        // Tasks 1 and 3 carry an error, a negative exit code (-1 and -3) and evidence with an
        // unknown field, which must survive unchanged. Tasks 0 and 2 keep these fields empty, so
        // both forms go through the round trip.
        if (i % 2) {
            task.error = QStringLiteral("오류 %1").arg(i);
            task.exitCode = -i;
            task.evidence = Json::parse(R"({"version":1,"future":{"field":[1,2,3]}})");
        }
        tasks.append(task);
    }
    const QList<TeamRunSnapshot> runs{fileRun(tasks), fileRun({}).withTasks({tasks.first()})};
    EXPECT_EQ(decodeAgentTeamFile(encodeAgentTeamFile(runs)), runs);
}

TEST(AgentTeamFile, ReadsTheLenientFields)
{
    // A missing and a null maxConcurrent both read as 2; a value of the wrong kind, such as 1.5,
    // fails instead.
    const QByteArray run = R"([{"id":"r","repositoryPath":"/repo","baseSha":"abc","tasks":[]}])";
    EXPECT_EQ(decodeAgentTeamFile(run).first().maxConcurrent, 2);
    const QByteArray nullConcurrency = R"([{"id":"r","repositoryPath":"/repo","baseSha":"abc","tasks":[],"maxConcurrent":null}])";
    EXPECT_EQ(decodeAgentTeamFile(nullConcurrency).first().maxConcurrent, 2);

    const TeamTaskSnapshot nullOutput = decodeAgentTeamFile(
        runAround(R"({"id":"task-1","spec":)" + plainSpec + R"(,"status":"review","output":null})")).first().tasks.first();
    EXPECT_EQ(nullOutput.output, QString());
    EXPECT_FALSE(nullOutput.worktreePath);
    EXPECT_FALSE(nullOutput.exitCode);

    // Evidence that is not an object is dropped and the rest of the task is still read. A launch
    // profile of the wrong kind is treated more strictly and fails the read.
    for (const QByteArray& evidence : {QByteArray(R"("trace")"), QByteArray("[1,2]"), QByteArray("null"), QByteArray("7")}) {
        SCOPED_TRACE(evidence.toStdString());
        const QList<TeamRunSnapshot> runs =
            decodeAgentTeamFile(runAround(R"({"id":"task-1","spec":)" + plainSpec + R"(,"status":"review","evidence":)" + evidence + "}"));
        EXPECT_FALSE(runs.first().tasks.first().evidence);
    }

    // A null profile counts as absent, and the three missing switches read as false.
    const TeamTaskSpec spec =
        decodeAgentTeamFile(runAround(R"({"id":"task-1","spec":{"title":"t","prompt":"p","provider":"claude","launchProfile":null},)"
                                      R"("status":"queued"})"))
            .first()
            .tasks.first()
            .spec;
    EXPECT_FALSE(spec.interactive);
    EXPECT_FALSE(spec.allowBuildNetwork);
    EXPECT_FALSE(spec.allowLoginNetwork);
    EXPECT_FALSE(spec.launchProfile);
}

TEST(AgentTeamFile, FailsTheWholeReadOnAnyOtherShape)
{
    const QByteArray goodTask = R"({"id":"task-1","spec":)" + plainSpec + R"(,"status":"queued"})";
    // Rows cover one fault each. In "second run broken", mid(1) and chopped(1) strip the outer
    // brackets from a good run, giving [{good run},{"id":"r2"}], so a good first run must not be
    // returned alone. The exit code 4294967296 is 2^32, which would become 0 if cut to 32 bits.
    const QList<std::pair<const char*, QByteArray>> table{
        {"unknown provider", runAround(R"({"id":"task-1","spec":{"title":"t","prompt":"p","provider":"gemini"},"status":"queued"})")},
        {"unknown status", runAround(R"({"id":"task-1","spec":)" + plainSpec + R"(,"status":"paused"})")},
        {"status by position", runAround(R"({"id":"task-1","spec":)" + plainSpec + R"(,"status":2})")},
        {"top level not an array", R"({"runs":[]})"},
        {"numeric task id", runAround(R"({"id":1,"spec":)" + plainSpec + R"(,"status":"queued"})")},
        {"not JSON", "[{"},
        {"empty text", ""},
        {"second run broken", "[" + runAround(goodTask).mid(1).chopped(1) + R"(,{"id":"r2"}])"},
        {"task not an object", runAround("\"task\"")},
        {"missing spec", runAround(R"({"id":"task-1","status":"queued"})")},
        {"fractional concurrency", R"([{"id":"r","repositoryPath":"/r","baseSha":"a","tasks":[],"maxConcurrent":1.5}])"},
        {"interactive as text", runAround(R"({"id":"task-1","spec":{"title":"t","prompt":"p","provider":"codex","interactive":"yes"},)"
                                          R"("status":"queued"})")},
        {"profile not an object", runAround(R"({"id":"task-1","spec":{"title":"t","prompt":"p","provider":"codex","launchProfile":[]},)"
                                            R"("status":"queued"})")},
        {"output a number", runAround(R"({"id":"task-1","spec":)" + plainSpec + R"(,"status":"queued","output":3})")},
        {"exit code past int", runAround(R"({"id":"task-1","spec":)" + plainSpec + R"(,"status":"queued","exitCode":4294967296})")},
    };
    for (const auto& [name, text] : table) {
        SCOPED_TRACE(name);
        EXPECT_THROW(decodeAgentTeamFile(text), FormatError);
    }
}

TEST(AgentTeamFile, RestoreInterruptsActiveTasksAndKeepsEverythingElse)
{
    QList<TeamTaskSnapshot> tasks;
    // One task per status, so a newly added status is checked without editing this loop. The index
    // goes into the path and branch to tell the tasks apart.
    for (int i = 0; i < enumCount<TeamTaskStatus>(); ++i) {
        TeamTaskSnapshot task = fileTask(TeamTaskSpec{.title = QStringLiteral("t")}, TeamTaskStatus(i));
        task.id = QStringLiteral("task-%1").arg(i + 1);
        task.worktreePath = QStringLiteral("/w/%1").arg(i);
        task.branch = QStringLiteral("b%1").arg(i);
        task.output = QStringLiteral("out");
        tasks.append(task);
    }
    const QByteArray stored = encodeAgentTeamFile({fileRun(tasks)});
    const QList<TeamRunSnapshot> restored = interruptActiveTasks(decodeAgentTeamFile(stored));
    ASSERT_EQ(restored.size(), 1);
    for (int i = 0; i < tasks.size(); ++i) {
        const TeamTaskSnapshot& before = tasks.at(i);
        const TeamTaskSnapshot& after = restored.first().tasks.at(i);
        SCOPED_TRACE(toString(before.status).toStdString());
        if (isActive(before.status)) {
            EXPECT_EQ(after.status, TeamTaskStatus::interrupted);
            EXPECT_EQ(after.error, QStringLiteral("앱이 종료되어 중단되었습니다. 작업 폴더를 확인하세요."));
            // Changing the status alone keeps the error text, because copyWith leaves unnamed
            // fields as they were.
            EXPECT_EQ(after.copyWith({.status = before.status}).error, after.error);
            EXPECT_EQ(after.worktreePath, before.worktreePath);
            EXPECT_EQ(after.branch, before.branch);
            EXPECT_EQ(after.output, before.output);
        } else {
            EXPECT_EQ(after, before);
        }
    }
    // The path "/w/2" belongs to the task built from status value 2, so reordering the enum can
    // break this check. It also relies on worktreePath being written directly after status.
    EXPECT_TRUE(encodeAgentTeamFile(restored).contains(R"("status":"interrupted","worktreePath":"/w/2")"));
}
