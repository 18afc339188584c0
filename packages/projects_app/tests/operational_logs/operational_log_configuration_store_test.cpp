/*
 * Checks how a project's log configuration is read from and saved to one JSON file inside the
 * project folder. A load validates size, encoding, path and content. A save runs the caller's
 * verify step, compares the file with the revision the caller expects, and writes inside the
 * project's mutation lane. A revision is the hash of the file's bytes, or nullopt when there is no
 * file, and it is how a save notices that someone else wrote first. Saves of one project run one
 * after another, which the later tests show by holding a step open with a Completer.
 */
#include "projects_app/operational_logs/operational_log_configuration_store.h"

#include "base/completer.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/domain/content_hash.h"
#include "core/testing/temp_workspace.h"
#include "projects_app/tests/operational_logs/log_fixtures.h"
#include "workspace/gate/workspace_mutation_lane.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace log_store_test {

using log_fixtures::logFailureOf;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::testing::TempWorkspace;
using Kind = OperationalLogFailureKind;

const QString kPath = QString::fromLatin1(kOperationalLogsPath);
// Has no streamPrefix and describes the same connection as `configuration()`, so loaded files can
// be compared with that. Its single closing brace lets the cases below add a field by replacing
// "}".
const QByteArray kStaging = R"({"profile":"dev","region":"us-east-1","logGroupArn":"arn:aws:logs:us-east-1:123456789012:log-group:/shop/production"})";

QByteArray logsFile(const QByteArray& environments) { return R"({"schema":1,"environments":)" + environments + "}"; }

// The profile is the part that varies, so tests can tell whose save ended up in the file.
OperationalLogConfiguration configuration(const char* profile = "dev")
{
    return OperationalLogConfiguration(
        {{DeploymentEnvironment::staging,
          OperationalLogConnection(log_fixtures::kArn, QString::fromLatin1(profile), QStringLiteral("us-east-1"))}});
}

// A verify step that accepts at once, for tests where verification is not the point.
std::function<QCoro::Task<void>()> passes()
{
    return []() -> QCoro::Task<void> { co_return; };
}

TEST(OperationalLogConfiguration, HoldsOneToThreeEnvironments)
{
    EXPECT_EQ(logFailureOf([] { OperationalLogConfiguration({}); }), Kind::invalid);
    const OperationalLogConnection c = log_fixtures::connection();
    // Given as production, development, staging, but written as development, staging, production:
    // the output order is fixed and does not depend on how the object was built.
    const OperationalLogConfiguration all({{DeploymentEnvironment::production, c}, {DeploymentEnvironment::development, c},
                                           {DeploymentEnvironment::staging, c}});
    const QByteArray one = dumpJson(c.toJson());
    EXPECT_EQ(dumpJson(all.toJson()),
              R"({"schema":1,"environments":{"development":)" + one + R"(,"staging":)" + one + R"(,"production":)" + one + "}}");
    EXPECT_EQ(OperationalLogConfiguration::fromJson(all.toJson()), all);
}

TEST(OperationalLogConfigurationStore, ReadsOnlyWhatTheRulesAllow)
{
    // Nullopt marks a file that must load and equal `configuration()`, so a null prefix means the
    // same as a missing one. A prefix of another type, an unknown environment name or an empty set
    // of environments makes the whole file invalid.
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<Kind> failure;
    } cases[] = {
        {"staging", logsFile(R"({"staging":)" + kStaging + "}"), std::nullopt},
        {"a null prefix", logsFile(R"({"staging":)" + QByteArray(kStaging).replace("}", R"(,"streamPrefix":null})") + "}"), std::nullopt},
        {"schema 2", QByteArray(logsFile(R"({"staging":)" + kStaging + "}")).replace(R"("schema":1)", R"("schema":2)"), Kind::invalid},
        {"an unknown environment", logsFile(R"({"prod":)" + kStaging + "}"), Kind::invalid},
        {"no environment", logsFile("{}"), Kind::invalid},
        {"a numeric prefix", logsFile(R"({"staging":)" + QByteArray(kStaging).replace("}", R"(,"streamPrefix":5})") + "}"), Kind::invalid},
        {"a connection that is a list", logsFile(R"({"staging":[]})"), Kind::invalid},
        {"no schema", R"({"environments":{"staging":)" + kStaging + "}}", Kind::invalid},
        {"not JSON", "{", Kind::invalid},
        {"an array", "[]", Kind::invalid},
        // The writer reads text only; bytes it cannot read as text are no file it read.
        {"not UTF-8", "\xff\xfe", Kind::changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no file is left over from the one before.
        const TempWorkspace project;
        project.write(kPath, c.bytes);
        const OperationalLogConfigurationStore store(project.root());
        if (!c.failure) {
            const std::optional<OperationalLogConfiguration> loaded = runTask(store.load());
            ASSERT_TRUE(loaded.has_value());
            EXPECT_EQ(*loaded, configuration());
        } else {
            EXPECT_EQ(logFailureOf([&] { runTask(store.load()); }), c.failure);
        }
    }
}

TEST(OperationalLogConfigurationStore, NoFileMeansNoConfigurationAndAMissingProjectIsRefused)
{
    // An absent file is a normal state and gives nullopt for both the content and the revision. An
    // absent project folder is an error, so the two cannot be confused.
    const TempWorkspace project;
    EXPECT_EQ(runTask(OperationalLogConfigurationStore(project.root()).load()), std::nullopt);
    EXPECT_EQ(OperationalLogConfigurationStore(project.root()).revision(), std::nullopt);
    EXPECT_EQ(logFailureOf([&] { OperationalLogConfigurationStore(project.path(QStringLiteral("gone"))).revision(); }), Kind::invalid);
}

TEST(OperationalLogConfigurationStore, AFileOfTheLimitIsReadAndOneByteMoreIsRefused)
{
    const QByteArray base = logsFile(R"({"staging":)" + kStaging + "}");
    for (const qint64 size : {kMaxOperationalLogsBytes, kMaxOperationalLogsBytes + 1}) {
        SCOPED_TRACE(size);
        const TempWorkspace project;
        // Spaces after the JSON leave its meaning unchanged, so only the size separates the two
        // rounds.
        project.write(kPath, base + QByteArray(size - base.size(), ' '));
        const OperationalLogConfigurationStore store(project.root());
        if (size == kMaxOperationalLogsBytes) {
            EXPECT_EQ(runTask(store.load()), configuration());
            // The revision covers the raw bytes, padding included, and not the parsed
            // configuration.
            EXPECT_EQ(store.revision(), core::contentHashOf(project.read(kPath)));
        } else {
            EXPECT_EQ(logFailureOf([&] { runTask(store.load()); }), Kind::invalid);
            // `revision` keeps the same size limit as `load`, although it does not need the
            // content parsed.
            EXPECT_EQ(logFailureOf([&] { store.revision(); }), Kind::invalid);
        }
    }
}

TEST(OperationalLogConfigurationStore, ALinkOnThePathRefusesReadsAndSaves)
{
    const QTemporaryDir elsewhere;
    // A valid configuration at the link's target: a store that followed the link would load it
    // without complaint, so `invalid` can only come from the link itself.
    const QByteArray theirs = logsFile(R"({"staging":)" + kStaging + "}");
    QDir().mkpath(elsewhere.path() + QStringLiteral("/editor"));
    posix::writeFileSynced(elsewhere.path() + QStringLiteral("/editor/operational-logs.json"), theirs);
    // `QFile::link` takes the target first and the new link's name second. The folder elsewhere
    // has the same `editor` subfolder, so linking it as `.varnel` makes the full path resolve.
    const struct {
        const char* what;
        std::function<void(const TempWorkspace&)> lay;
    } cases[] = {
        {".varnel is a link", [&](const TempWorkspace& p) { QFile::link(elsewhere.path(), p.path(QStringLiteral(".varnel"))); }},
        {"the file is a link",
         [&](const TempWorkspace& p) {
             QDir().mkpath(p.path(QStringLiteral(".varnel/editor")));
             QFile::link(elsewhere.path() + QStringLiteral("/editor/operational-logs.json"), p.path(kPath));
         }},
        {"editor is a file", [&](const TempWorkspace& p) { p.write(QStringLiteral(".varnel/editor"), "x"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempWorkspace project;
        c.lay(project);
        const OperationalLogConfigurationStore store(project.root());
        EXPECT_EQ(logFailureOf([&] { runTask(store.load()); }), Kind::invalid);
        EXPECT_EQ(logFailureOf([&] { store.revision(); }), Kind::invalid);
        EXPECT_EQ(logFailureOf(store.save(configuration("mine"), passes(), std::nullopt)), Kind::invalid);
        // A refused save must also leave the project's chain, or the project would look busy from
        // then on.
        EXPECT_FALSE(OperationalLogConfigurationStore::savesPending(project.root()));
    }
    // The save of "mine" must not have written through the link into the other folder.
    EXPECT_EQ(posix::readFile(elsewhere.path() + QStringLiteral("/editor/operational-logs.json")), theirs);
}

TEST(OperationalLogConfigurationStore, SaveWritesCompactJsonAndReadsBackEqual)
{
    const TempWorkspace project;
    const OperationalLogConfigurationStore store(project.root());
    // Nullopt as the expected revision means that no file may exist yet. The second save has to
    // pass the current revision to be allowed to replace the file.
    runTask(store.save(configuration(), passes(), std::nullopt));
    EXPECT_EQ(project.read(kPath), dumpJson(configuration().toJson()));
    EXPECT_EQ(runTask(store.load()), configuration());
    runTask(store.save(configuration("other"), passes(), store.revision()));
    EXPECT_EQ(runTask(store.load()), configuration("other"));
    EXPECT_FALSE(OperationalLogConfigurationStore::savesPending(project.root()));
}

TEST(OperationalLogConfigurationStore, AVerifyThatThrowsStopsTheSaveWithItsOwnError)
{
    const TempWorkspace project;
    // The `co_return` after the throw is not reached, but it makes the lambda a coroutine, so the
    // failure is raised when the save awaits the task and not when it calls the lambda.
    const auto refuses = []() -> QCoro::Task<void> {
        throw OperationalLogFailure(Kind::denied);
        co_return;
    };
    EXPECT_EQ(logFailureOf(OperationalLogConfigurationStore(project.root()).save(configuration(), refuses, std::nullopt)), Kind::denied);
    // Verification comes before the write, so a refusal leaves no file behind.
    EXPECT_FALSE(project.exists(kPath));
}

TEST(OperationalLogConfigurationStore, SavesOfOneProjectRunInTurnAndALateRevisionIsChanged)
{
    const TempWorkspace project;
    QStringList steps;
    Completer<> release;
    // Notes its turn and then stays suspended until `release` completes, which keeps the first
    // save in progress for as long as the test wants.
    const auto held = [&]() -> QCoro::Task<void> {
        steps.append(QStringLiteral("first verifies"));
        co_await release.future();
    };
    const auto second = [&]() -> QCoro::Task<void> {
        steps.append(QStringLiteral("second verifies"));
        co_return;
    };
    // The outer optional says whether the save has finished, the inner one which failure it ended
    // with, if there was one.
    std::optional<std::optional<Kind>> firstOutcome, secondOutcome;
    // Takes the task by value, so it lives in this coroutine's frame while it is awaited. `into`
    // is a reference, so the outcome variables must outlive both saves.
    const auto outcome = [](QCoro::Task<void> save, std::optional<std::optional<Kind>>& into) -> QCoro::Task<void> {
        try {
            co_await std::move(save);
            // Assigning plain nullopt would empty the outer optional, and a save that succeeded
            // would look unfinished.
            into = std::optional<Kind>();
        } catch (const OperationalLogFailure& failure) {
            into = failure.kind();
        }
    };
    // Both expect no file: the second one's revision was taken before the first one wrote.
    // Another store object of the same folder, reached through a link, shares the chain.
    const QTemporaryDir links;
    const QString linked = links.path() + QStringLiteral("/project");
    ASSERT_TRUE(QFile::link(project.root(), linked));
    // The store is a temporary that is gone after this statement while its save is still waiting,
    // so a save may not depend on its store staying alive.
    QCoro::Task<void> first = outcome(OperationalLogConfigurationStore(project.root()).save(configuration("first"), held, std::nullopt), firstOutcome);
    QCoro::Task<void> next = outcome(OperationalLogConfigurationStore(linked).save(configuration("second"), second, std::nullopt), secondOutcome);
    ASSERT_TRUE(pumpUntil([&] { return !steps.isEmpty(); }));
    // One more turn of the event loop, so that a second save that did not wait would show up in
    // `steps`.
    QCoreApplication::processEvents();
    EXPECT_EQ(steps, QStringList{"first verifies"});
    EXPECT_TRUE(OperationalLogConfigurationStore::savesPending(project.root()));

    release.complete();
    ASSERT_TRUE(pumpUntil([&] { return firstOutcome && secondOutcome; }));
    EXPECT_EQ(steps, (QStringList{"first verifies", "second verifies"}));
    EXPECT_EQ(*firstOutcome, std::nullopt);
    // The second save did verify, but it expected no file and by then found the first one's. It
    // fails, and the first one's content stays.
    EXPECT_EQ(*secondOutcome, Kind::changed);
    EXPECT_EQ(project.read(kPath), dumpJson(configuration("first").toJson()));
    EXPECT_FALSE(OperationalLogConfigurationStore::savesPending(project.root()));
}

// A comparison made before waiting for the lane is not enough, since the file can change during
// the wait. The save has to compare again once it holds the lane, directly before it writes.
TEST(OperationalLogConfigurationStore, AnEditInsideTheLaneAfterTheComparisonIsKept)
{
    const TempWorkspace project;
    const OperationalLogConfigurationStore store(project.root());
    runTask(store.save(configuration(), passes(), std::nullopt));
    const std::optional<QString> taken = store.revision();

    // Our own step holds the root's lane, so the save compares and then waits for its write.
    Completer<> release;
    bool holding = false;
    workspace::WorkspaceMutationLane lane(project.root());
    QCoro::Task<void> hold = lane.run<void>([&]() -> QCoro::Task<void> {
        holding = true;
        co_await release.future();
    });
    // The lane must be taken before the save starts, or the save could go through first.
    ASSERT_TRUE(pumpUntil([&] { return holding; }));
    bool done = false;
    std::optional<Kind> failure;
    // A named lambda, because its coroutine reaches the captured variables through the closure
    // object, which must still exist after a suspension.
    auto body = [&]() -> QCoro::Task<void> {
        try {
            co_await store.save(configuration("mine"), passes(), taken);
        } catch (const OperationalLogFailure& error) {
            failure = error.kind();
        }
        done = true;
    };
    QCoro::Task<void> save = body();
    // Lets the save get as far as waiting for the lane. If the edit came earlier, the first
    // comparison would already see it and the later one would go untested.
    QCoreApplication::processEvents();
    // Names another environment than the save does, so the final content shows whose write
    // survived.
    const QByteArray theirs = logsFile(R"({"production":)" + kStaging + "}");
    project.write(kPath, theirs);
    release.complete();
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(failure, Kind::changed);
    EXPECT_EQ(project.read(kPath), theirs);
}

} // namespace log_store_test
} // namespace varnel::projects_app
