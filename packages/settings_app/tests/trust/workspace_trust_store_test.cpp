// The trust document over in-memory preferences and over real git repositories in temporary
// folders: what it reads from damaged or hand-edited documents, what a write keeps, the counter,
// overlapping writes, a remote that changed under a trusted path, and decisions kept in the earlier
// per-repository form.

#include "settings_app/trust/workspace_trust_store.h"

#include "base/failures.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"

#include <QCoroTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using core::WorkspaceTrust;
using varnel::testing::runTask;

const QString kKey = WorkspaceTrustStore::preferenceKey;

Timestamp instant(const char* iso)
{
    return *parseIso(QString::fromLatin1(iso));
}

core::RepositoryKey repo(const char* path)
{
    return core::RepositoryKey{QString::fromLatin1(path), QString::fromLatin1(path)};
}

// Writes that finish on a later turn of the event loop, as a store backed by a file does, so two
// writes can overlap.
class DeferredPreferences final : public core::PreferencesStore {
public:
    std::optional<core::PreferenceValue> value(const QString& key) const override { return held.value(key); }
    QStringList allKeys() const override { return held.allKeys(); }
    QCoro::Task<bool> setValue(QString key, core::PreferenceValue value) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        const bool stored = co_await held.setValue(std::move(key), std::move(value));
        co_return stored;
    }
    QCoro::Task<bool> remove(QString key) override { return held.remove(std::move(key)); }
    QCoro::Task<void> reload() override { co_return; }

    core::testing::InMemoryPreferencesStore held;
};

class WorkspaceTrustDocumentTest : public ::testing::Test {
protected:
    core::testing::InMemoryPreferencesStore preferences;
    varnel::testing::FakeTime clock;
    WorkspaceTrustStore store{&preferences, workspace::RepositoryResolver(), &clock};
};

TEST_F(WorkspaceTrustDocumentTest, DamagedAndHandEditedDocumentsReadLeniently)
{
    struct Case {
        const char* name;
        std::optional<QString> document;
        // The records listed, as "key state reason at remote".
        QStringList listed;
        WorkspaceTrust trustOfA;
    };
    const auto entry = [](const char* key, const char* body) { return QStringLiteral("\"%1\":{%2}").arg(key, body); };
    const QList<Case> cases{
        {"absent", std::nullopt, {}, WorkspaceTrust::untrusted},
        {"an array", QStringLiteral("[]"), {}, WorkspaceTrust::untrusted},
        {"not JSON", QStringLiteral("x{"), {}, WorkspaceTrust::untrusted},
        {"an empty path, trusted", QLatin1Char('{') + entry("/a", R"("path":"","state":"trusted")") + QLatin1Char('}'), {},
         WorkspaceTrust::untrusted},
        {"a path that is no text", QLatin1Char('{') + entry("/a", R"("path":7,"state":"trusted")") + QLatin1Char('}'), {},
         WorkspaceTrust::untrusted},
        {"a member that is no object", QStringLiteral(R"({"/a":"trusted"})"), {}, WorkspaceTrust::untrusted},
        {"no state", QLatin1Char('{') + entry("/a", R"("path":"/a","reason":"opened","at":"2026-01-02T03:04:05.000Z")") + QLatin1Char('}'),
         {"/a untrusted opened 2026-01-02T03:04:05.000Z -"}, WorkspaceTrust::untrusted},
        {"TRUSTED", QLatin1Char('{') + entry("/a", R"("path":"/a","state":"TRUSTED","reason":"cloned")") + QLatin1Char('}'),
         {"/a untrusted cloned 1970-01-01T00:00:00.000Z -"}, WorkspaceTrust::untrusted},
        {"an unknown reason, an empty remote",
         QLatin1Char('{') + entry("/a", R"("path":"/a","state":"trusted","reason":"magic","remote":"")") + QLatin1Char('}'),
         {"/a trusted settings 1970-01-01T00:00:00.000Z -"}, WorkspaceTrust::trusted},
        {"no time sorts last",
         QLatin1Char('{') + entry("/a", R"("path":"/a","state":"trusted","reason":"created")") + QLatin1Char(',') +
             entry("/b", R"("path":"/b","state":"untrusted","reason":"agentRun","at":"2026-03-05T07:04:00+09:00","remote":"https://h/r")") +
             QLatin1Char('}'),
         {"/b untrusted agentRun 2026-03-04T22:04:00.000Z https://h/r", "/a trusted created 1970-01-01T00:00:00.000Z -"},
         WorkspaceTrust::trusted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preferences.values.clear();
        if (c.document)
            preferences.values.insert(kKey, *c.document);
        QStringList listed;
        for (const WorkspaceTrustRecord& record : runTask(store.records()))
            listed << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(record.key, enumName(record.trust), enumName(record.reason), formatIsoUtc(record.at),
                               record.remoteUrl.value_or(QStringLiteral("-")));
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(runTask(store.trustOf(repo("/a"))), c.trustOfA);
        EXPECT_EQ(store.currentTrustOf(repo("/a")), c.trustOfA);
    }
}

TEST_F(WorkspaceTrustDocumentTest, ARecordRoundTripsThroughItsStoredForm)
{
    const WorkspaceTrustRecord record{.key = "/srv/a", .path = "/Srv/A", .trust = WorkspaceTrust::trusted,
                                      .reason = TrustReason::agentRun, .at = instant("2026-03-05T07:04:00.123456Z"),
                                      .remoteUrl = "https://example.test/a.git"};
    EXPECT_EQ(WorkspaceTrustRecord::fromJson(record.key, record.toJson()), record);
    EXPECT_EQ(record.toString(), u"WorkspaceTrustRecord(/Srv/A, trusted)");
    WorkspaceTrustRecord other = record;
    other.remoteUrl.reset();
    EXPECT_NE(other, record);
    EXPECT_FALSE(other.toJson().contains(QStringLiteral("remote")));
    EXPECT_NE(qHash(other), qHash(record));
    EXPECT_EQ(labelOf(TrustReason::created), u"Varnel 가 만든 프로젝트");
    EXPECT_EQ(labelOf(TrustReason::settings), u"설정에서 변경");
}

TEST_F(WorkspaceTrustDocumentTest, AWriteKeepsTheStoredRemoteUnlessGivenAnotherAndKeepsTheOrder)
{
    preferences.values.insert(kKey, QStringLiteral(R"({"/z":{"path":"/z","state":"trusted"},"/b":{"path":"/b"}})"));
    runTask(store.record(repo("/a"), WorkspaceTrust::trusted, TrustReason::opened, QStringLiteral("https://h/one")));
    clock.advance(std::chrono::minutes(1));
    const WorkspaceTrustRecord kept = runTask(store.record(repo("/a"), WorkspaceTrust::untrusted, TrustReason::settings));
    EXPECT_EQ(kept.remoteUrl, QStringLiteral("https://h/one"));
    EXPECT_EQ(kept.at, clock.now());
    EXPECT_EQ(runTask(store.recordFor(repo("/a"))), kept);
    const WorkspaceTrustRecord replaced =
        runTask(store.record(repo("/a"), WorkspaceTrust::trusted, TrustReason::settings, QStringLiteral("https://h/two")));
    EXPECT_EQ(replaced.remoteUrl, QStringLiteral("https://h/two"));
    // Members stay in the order they were read in; the new one goes last.
    const QString text = *preferences.getString(kKey);
    EXPECT_LT(text.indexOf(u"\"/z\""), text.indexOf(u"\"/b\""));
    EXPECT_LT(text.indexOf(u"\"/b\""), text.indexOf(u"\"/a\""));
    EXPECT_EQ(runTask(store.records()).first(), replaced) << "newest first";
}

TEST_F(WorkspaceTrustDocumentTest, TheCounterRisesAfterAConfirmedWriteOnly)
{
    const int before = WorkspaceTrustStore::revision();
    runTask(store.record(repo("/a"), WorkspaceTrust::trusted, TrustReason::opened));
    EXPECT_EQ(WorkspaceTrustStore::revision(), before + 1);

    preferences.refuseWrites = true;
    try {
        runTask(store.record(repo("/a"), WorkspaceTrust::untrusted, TrustReason::settings));
        ADD_FAILURE() << "a refused write passed";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), u"저장소 신뢰 설정을 저장하지 못했습니다.");
    }
    EXPECT_EQ(WorkspaceTrustStore::revision(), before + 1);
    EXPECT_EQ(runTask(store.trustOf(repo("/a"))), WorkspaceTrust::trusted);
}

TEST_F(WorkspaceTrustDocumentTest, DecisionsOfTheEarlierFormAreCarriedIntoTheDocument)
{
    preferences.values.insert(QStringLiteral("workspace_trust./srv/a"), QStringLiteral("WorkspaceTrust.trusted"));
    preferences.values.insert(QStringLiteral("workspace_trust_reason./srv/a"), QStringLiteral("TrustReason.created"));
    preferences.values.insert(QStringLiteral("workspace_trust./srv/b"), QStringLiteral("WorkspaceTrust.untrusted"));
    preferences.values.insert(QStringLiteral("other.setting"), QStringLiteral("stays"));

    // Read at once, before the carrying write.
    EXPECT_EQ(store.currentTrustOf(repo("/srv/a")), WorkspaceTrust::trusted);
    const QList<WorkspaceTrustRecord> records = runTask(store.records());
    ASSERT_EQ(records.size(), 2);
    const WorkspaceTrustRecord a{.key = "/srv/a", .path = "/srv/a", .trust = WorkspaceTrust::trusted, .reason = TrustReason::created};
    const WorkspaceTrustRecord b{.key = "/srv/b", .path = "/srv/b", .trust = WorkspaceTrust::untrusted, .reason = TrustReason::settings};
    EXPECT_EQ(records, (QList{a, b}));
    EXPECT_EQ(preferences.allKeys(), (QStringList{"other.setting", kKey}));
    EXPECT_EQ(WorkspaceTrustStore::decode(preferences.getString(kKey)), (WorkspaceTrustDocument{{"/srv/a", a}, {"/srv/b", b}}));
}

TEST_F(WorkspaceTrustDocumentTest, AFirstWriteCarriesTheEarlierFormAlong)
{
    preferences.values.insert(QStringLiteral("workspace_trust./srv/a"), QStringLiteral("WorkspaceTrust.trusted"));
    runTask(store.record(repo("/srv/b"), WorkspaceTrust::trusted, TrustReason::opened));
    EXPECT_EQ(preferences.allKeys(), QStringList{kKey});
    EXPECT_EQ(runTask(store.trustOf(repo("/srv/a"))), WorkspaceTrust::trusted);
    EXPECT_EQ(runTask(store.trustOf(repo("/srv/b"))), WorkspaceTrust::trusted);
}

TEST_F(WorkspaceTrustDocumentTest, TwoOverlappingWritesBothSurvive)
{
    DeferredPreferences deferred;
    const WorkspaceTrustStore one(&deferred);
    const WorkspaceTrustStore two(&deferred);
    QCoro::Task<WorkspaceTrustRecord> first = one.record(repo("/srv/a"), WorkspaceTrust::trusted, TrustReason::opened);
    QCoro::Task<WorkspaceTrustRecord> second = two.record(repo("/srv/b"), WorkspaceTrust::untrusted, TrustReason::opened);
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(runTask(one.records()).size(), 2);
    EXPECT_EQ(runTask(one.trustOf(repo("/srv/a"))), WorkspaceTrust::trusted);
}

// ---- Real repositories ----

class WorkspaceTrustRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        repository = QDir(folder.filePath(QStringLiteral("repo"))).absolutePath();
        QDir().mkpath(repository + QStringLiteral("/lib"));
        git({QStringLiteral("init"), QStringLiteral("-q"), repository});
    }
    void git(QStringList arguments)
    {
        QProcess process;
        process.start(QStringLiteral("git"), arguments);
        ASSERT_TRUE(process.waitForFinished(-1));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    void inRepository(QStringList arguments) { git(QStringList{QStringLiteral("-C"), repository} + arguments); }
    core::RepositoryKey keyOf(const QString& path) const { return store.resolver().locate(path).key; }

    QTemporaryDir folder;
    QString repository;
    core::testing::InMemoryPreferencesStore preferences;
    WorkspaceTrustStore store{&preferences};
};

TEST_F(WorkspaceTrustRepositoryTest, OnlyARootOrAFolderOutsideAnyRepositoryIsTrustedAsCreated)
{
    EXPECT_FALSE(runTask(store.trustCreated(repository + QStringLiteral("/lib"))));
    EXPECT_TRUE(preferences.values.isEmpty());

    EXPECT_TRUE(runTask(store.trustCreated(repository)));
    const QString loose = folder.filePath(QStringLiteral("loose"));
    QDir().mkpath(loose);
    EXPECT_TRUE(runTask(store.trustCreated(loose)));
    for (const QString& path : {repository, loose}) {
        const std::optional<WorkspaceTrustRecord> record = runTask(store.recordFor(keyOf(path)));
        ASSERT_TRUE(record.has_value()) << path.toStdString();
        EXPECT_EQ(record->trust, WorkspaceTrust::trusted);
        EXPECT_EQ(record->reason, TrustReason::created);
    }
    EXPECT_THROW(runTask(store.trustCreated(QStringLiteral("  "))), InvalidArgumentError);
}

TEST_F(WorkspaceTrustRepositoryTest, FoldersAndLinkedWorktreesOfOneRepositoryShareItsRecord)
{
    inRepository({"-c", "user.name=t", "-c", "user.email=t@t", "commit", "-q", "--allow-empty", "-m", "first"});
    const QString worktree = folder.filePath(QStringLiteral("agent-tree"));
    inRepository({"worktree", "add", "-q", worktree});
    runTask(store.record(keyOf(repository + QStringLiteral("/lib")), WorkspaceTrust::trusted, TrustReason::opened));
    EXPECT_EQ(runTask(store.trustOf(keyOf(repository))), WorkspaceTrust::trusted);
    EXPECT_EQ(runTask(store.trustOf(keyOf(worktree))), WorkspaceTrust::trusted);
    EXPECT_EQ(runTask(store.records()).size(), 1);
}

TEST_F(WorkspaceTrustRepositoryTest, ACloneDecisionKeepsTheOriginWithoutItsUserInformation)
{
    inRepository({"remote", "add", "origin", "https://someone:secret@example.test/team/app.git"});
    const WorkspaceTrustRecord record = runTask(store.decide(repository + QStringLiteral("/lib"), WorkspaceTrust::untrusted));
    EXPECT_EQ(record.reason, TrustReason::cloned);
    EXPECT_EQ(record.remoteUrl, QStringLiteral("https://example.test/team/app.git"));
    EXPECT_EQ(record.key, keyOf(repository).key);
    EXPECT_FALSE(preferences.getString(WorkspaceTrustStore::preferenceKey)->contains(u"secret"));
}

TEST_F(WorkspaceTrustRepositoryTest, ARepositoryWhoseOriginChangedAfterTrustingReadsUntrusted)
{
    inRepository({"remote", "add", "origin", "https://example.test/team/app.git"});
    runTask(store.decide(repository, WorkspaceTrust::trusted));
    EXPECT_EQ(runTask(store.trustOf(keyOf(repository))), WorkspaceTrust::trusted);

    inRepository({"remote", "set-url", "origin", "https://elsewhere.test/other/app.git"});
    EXPECT_EQ(runTask(store.trustOf(keyOf(repository))), WorkspaceTrust::untrusted);
    EXPECT_EQ(store.currentTrustOf(keyOf(repository)), WorkspaceTrust::untrusted);

    // Without a remote now, the record is read as it stands.
    inRepository({"remote", "remove", "origin"});
    EXPECT_EQ(runTask(store.trustOf(keyOf(repository))), WorkspaceTrust::trusted);
}

} // namespace
} // namespace varnel::settings_app
