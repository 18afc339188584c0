#include "projects_app/deployment/deployment_configuration_store.h"

#include "base/completer.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/domain/content_hash.h"
#include "core/testing/temp_workspace.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/tests/deployment/deployment_fixtures.h"
#include "workspace/gate/workspace_mutation_lane.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace varnel::projects_app {
namespace {

using deployment_fixtures::failureOf;
using varnel::testing::runTask;
using varnel::testing::TempWorkspace;

const QString kPath = QString::fromLatin1(kDeploymentConnectionPath);

QByteArray connectionFile(const QByteArray& urls, const QByteArray& repository = "acme/shop")
{
    return R"({"schema":1,"repository":")" + repository + R"(","workflowFile":"deploy.yml","workflowRef":"main","applicationUrls":)" +
           urls + "}";
}

DeploymentConfiguration configuration(const char* url = "https://shop.example.com/")
{
    return DeploymentConfiguration(DeploymentConnection(QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("main")),
                                   {{DeploymentEnvironment::staging, QUrl(QString::fromLatin1(url))}});
}

TEST(DeploymentConfigurationStoreTest, AProjectWithoutTheFileHasNoConnectionAndNoRevision)
{
    const TempWorkspace project;
    const DeploymentConfigurationStore store(project.root());
    EXPECT_FALSE(runTask(store.load()).has_value());
    EXPECT_FALSE(store.revision().has_value());
    EXPECT_EQ(failureOf([&] { DeploymentConfigurationStore(project.path(QStringLiteral("gone"))).revision(); }),
              DeploymentFailureKind::notFound);
}

TEST(DeploymentConfigurationStoreTest, ReadsOnlyWhatTheRulesAllow)
{
    const struct {
        const char* what;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        {"staging only", connectionFile(R"({"staging":"https://shop.example.com/app"})"), true},
        {"every environment", connectionFile(R"({"development":"https://dev.example.com","staging":"https://s.example.com","production":"https://example.com"})"), true},
        {"no address", connectionFile("{}"), false},
        {"an unknown environment", connectionFile(R"({"prod":"https://shop.example.com"})"), false},
        {"port 8443", connectionFile(R"({"staging":"https://shop.example.com:8443/"})"), false},
        {"a private IP host", connectionFile(R"({"staging":"https://10.0.0.7/"})"), false},
        {"an IPv6 host", connectionFile(R"({"staging":"https://[::1]/"})"), false},
        {"a .local host", connectionFile(R"({"staging":"https://shop.local/"})"), false},
        {"plain http", connectionFile(R"({"staging":"http://shop.example.com/"})"), false},
        {"a query", connectionFile(R"({"staging":"https://shop.example.com/?a=1"})"), false},
        {"two slashes in the repository", connectionFile(R"({"staging":"https://shop.example.com/"})", "acme/shop/x"), false},
        {"a repository starting with a dot", connectionFile(R"({"staging":"https://shop.example.com/"})", ".acme/shop"), false},
        {"schema 2", QByteArray(connectionFile(R"({"staging":"https://shop.example.com/"})")).replace("\"schema\":1", "\"schema\":2"), false},
        {"not JSON", "{", false},
        {"an array", "[]", false},
        {"not UTF-8", "\xff\xfe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempWorkspace project;
        project.write(kPath, c.bytes);
        const DeploymentConfigurationStore store(project.root());
        if (c.loads) {
            const std::optional<DeploymentConfiguration> loaded = runTask(store.load());
            ASSERT_TRUE(loaded.has_value());
            EXPECT_EQ(loaded->connection().repository(), QStringLiteral("acme/shop"));
        } else {
            EXPECT_EQ(failureOf([&] { runTask(store.load()); }), DeploymentFailureKind::invalid);
        }
    }
}

TEST(DeploymentConfigurationStoreTest, AFileOfTheLimitIsReadAndOneByteMoreIsRefused)
{
    const QByteArray base = connectionFile(R"({"staging":"https://shop.example.com/"})");
    for (const qint64 size : {kMaxDeploymentConnectionBytes, kMaxDeploymentConnectionBytes + 1}) {
        SCOPED_TRACE(size);
        const TempWorkspace project;
        // Padding after the object is whitespace, which the JSON reader skips.
        project.write(kPath, base + QByteArray(size - base.size(), ' '));
        const DeploymentConfigurationStore store(project.root());
        if (size == kMaxDeploymentConnectionBytes) {
            EXPECT_TRUE(runTask(store.load()).has_value());
            EXPECT_EQ(store.revision(), core::contentHashOf(project.read(kPath)));
        } else {
            EXPECT_EQ(failureOf([&] { runTask(store.load()); }), DeploymentFailureKind::invalid);
            EXPECT_EQ(failureOf([&] { store.revision(); }), DeploymentFailureKind::invalid);
        }
    }
}

TEST(DeploymentConfigurationStoreTest, LinksAndForeignEntriesOnThePathAreRefused)
{
    const QTemporaryDir elsewhere;
    const QByteArray valid = connectionFile(R"({"staging":"https://shop.example.com/"})");
    posix::writeFileSynced(elsewhere.path() + QStringLiteral("/deployment-connection.json"), valid);
    const struct {
        const char* what;
        std::function<void(const TempWorkspace&)> lay;
    } cases[] = {
        {"editor is a link to a folder holding a valid file",
         [&](const TempWorkspace& p) {
             QDir().mkpath(p.path(QStringLiteral(".varnel")));
             QFile::link(elsewhere.path(), p.path(QStringLiteral(".varnel/editor")));
         }},
        {"the file is a link", [&](const TempWorkspace& p) {
             QDir().mkpath(p.path(QStringLiteral(".varnel/editor")));
             QFile::link(elsewhere.path() + QStringLiteral("/deployment-connection.json"), p.path(kPath));
         }},
        {".varnel is a file", [&](const TempWorkspace& p) { p.write(QStringLiteral(".varnel"), "x"); }},
        {"the file is a named pipe", [&](const TempWorkspace& p) {
             QDir().mkpath(p.path(QStringLiteral(".varnel/editor")));
             ASSERT_EQ(::mkfifo(QFile::encodeName(p.path(kPath)).constData(), 0600), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempWorkspace project;
        c.lay(project);
        const DeploymentConfigurationStore store(project.root());
        EXPECT_EQ(failureOf([&] { runTask(store.load()); }), DeploymentFailureKind::invalid);
        EXPECT_EQ(failureOf([&] { store.revision(); }), DeploymentFailureKind::invalid);
        EXPECT_EQ(failureOf([&] { runTask(store.repair(configuration(), std::nullopt)); }), DeploymentFailureKind::invalid);
    }
    EXPECT_EQ(posix::readFile(elsewhere.path() + QStringLiteral("/deployment-connection.json")), valid);
}

TEST(DeploymentConfigurationStoreTest, RepairWritesTheCompactFileAndReadsBackEqual)
{
    const TempWorkspace project;
    const DeploymentConfigurationStore store(project.root());
    runTask(store.repair(configuration(), std::nullopt));
    EXPECT_EQ(project.read(kPath), configuration().fingerprint());
    EXPECT_EQ(runTask(store.load()), configuration());

    const std::optional<QString> revision = store.revision();
    runTask(store.repair(configuration("https://other.example.com/"), revision));
    EXPECT_EQ(runTask(store.load()), configuration("https://other.example.com/"));
}

TEST(DeploymentConfigurationStoreTest, RepairKeepsAnEditMadeAfterItsRevisionWasTaken)
{
    const TempWorkspace project;
    const DeploymentConfigurationStore store(project.root());
    runTask(store.repair(configuration(), std::nullopt));
    const std::optional<QString> taken = store.revision();
    const QByteArray theirs = connectionFile(R"({"production":"https://theirs.example.com/"})");
    project.write(kPath, theirs);
    EXPECT_EQ(failureOf([&] { runTask(store.repair(configuration("https://mine.example.com/"), taken)); }),
              DeploymentFailureKind::invalid);
    EXPECT_EQ(project.read(kPath), theirs);
    // A file that appeared although none was expected is no one's to overwrite either.
    const TempWorkspace other;
    other.write(kPath, theirs);
    EXPECT_EQ(failureOf([&] { runTask(DeploymentConfigurationStore(other.root()).repair(configuration(), std::nullopt)); }),
              DeploymentFailureKind::invalid);
}

TEST(DeploymentConfigurationStoreTest, AnEditBetweenTheComparisonAndTheWriteIsKept)
{
    const TempWorkspace project;
    const DeploymentConfigurationStore store(project.root());
    runTask(store.repair(configuration(), std::nullopt));
    const std::optional<QString> taken = store.revision();

    // Our own step holds the root's lane, so the repair compares and then waits for its write.
    Completer<> release;
    bool holding = false;
    workspace::WorkspaceMutationLane lane(project.root());
    QCoro::Task<void> held = lane.run<void>([&]() -> QCoro::Task<void> {
        holding = true;
        co_await release.future();
    });
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return holding; }));
    bool done = false;
    std::optional<DeploymentFailureKind> failure;
    auto body = [&]() -> QCoro::Task<void> {
        try {
            const DeploymentConfiguration mine = configuration("https://mine.example.com/");
            co_await store.repair(mine, taken);
        } catch (const DeploymentFailure& error) {
            failure = error.kind();
        }
        done = true;
    };
    QCoro::Task<void> repair = body();
    const QByteArray theirs = connectionFile(R"({"production":"https://theirs.example.com/"})");
    project.write(kPath, theirs);
    release.complete();
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return done; }));
    EXPECT_EQ(failure, DeploymentFailureKind::invalid);
    EXPECT_EQ(project.read(kPath), theirs);
}

TEST(DeploymentConfigurationStoreTest, RepairRefusesAConfigurationWithoutAddresses)
{
    const TempWorkspace project;
    const DeploymentConfiguration bare = DeploymentConfiguration::connectionOnly(configuration().connection());
    EXPECT_EQ(failureOf([&] { runTask(DeploymentConfigurationStore(project.root()).repair(bare, std::nullopt)); }),
              DeploymentFailureKind::invalid);
    EXPECT_FALSE(project.exists(kPath));
}

} // namespace
} // namespace varnel::projects_app
