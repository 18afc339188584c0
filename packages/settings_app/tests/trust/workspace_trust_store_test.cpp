#include "settings_app/trust/confirm_workspace_trust.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using core::WorkspaceTrust;
using varnel::testing::runTask;

class CountingQuestion final : public WorkspaceTrustQuestion {
public:
    QCoro::Task<std::optional<WorkspaceTrust>> ask(QQuickItem*, QString, TrustReason reason) override
    {
        reasons.append(reason);
        co_return answer;
    }
    std::optional<WorkspaceTrust> answer;
    QList<TrustReason> reasons;
};

class WorkspaceTrustStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        repository = folder.filePath(QStringLiteral("repo"));
        QDir().mkpath(repository + QStringLiteral("/lib"));
        QProcess::execute(QStringLiteral("git"), {QStringLiteral("init"), QStringLiteral("-q"), repository});
    }

    QTemporaryDir folder;
    QString repository;
    core::testing::InMemoryPreferencesStore preferences;
    WorkspaceTrustStore store{&preferences};
    CountingQuestion question;
};

TEST_F(WorkspaceTrustStoreTest, OnlyARepositoryRootIsTrustedAsCreated)
{
    EXPECT_FALSE(runTask(store.trustCreated(repository + QStringLiteral("/lib"))));
    EXPECT_EQ(store.recorded(repository), std::nullopt);
    EXPECT_TRUE(runTask(store.trustCreated(repository)));
    // A decision belongs to the repository, so its folders share it.
    EXPECT_EQ(store.recorded(repository + QStringLiteral("/lib")), WorkspaceTrust::trusted);
    EXPECT_EQ(store.recordedReason(repository), TrustReason::created);
    EXPECT_EQ(store.trustOf(store.repositoryOf(repository)), WorkspaceTrust::trusted);
}

TEST_F(WorkspaceTrustStoreTest, ARefusedWriteFails)
{
    preferences.refuseWrites = true;
    EXPECT_THROW(runTask(store.decide(repository, WorkspaceTrust::trusted)), StateError);
    EXPECT_EQ(store.trustOf(store.repositoryOf(repository)), WorkspaceTrust::untrusted);
}

TEST_F(WorkspaceTrustStoreTest, ConfirmingAsksOnceAndThenAnswersTheRecord)
{
    question.answer = WorkspaceTrust::untrusted;
    EXPECT_EQ(runTask(confirmWorkspaceTrust(store, &question, nullptr, repository, TrustReason::opened)),
              WorkspaceTrust::untrusted);
    EXPECT_EQ(runTask(confirmWorkspaceTrust(store, &question, nullptr, repository, TrustReason::opened)),
              WorkspaceTrust::untrusted);
    EXPECT_EQ(question.reasons, QList{TrustReason::opened});
    EXPECT_EQ(store.recordedReason(repository), TrustReason::opened);

    // Dismissing records nothing.
    preferences.values.clear();
    question.answer.reset();
    EXPECT_EQ(runTask(confirmWorkspaceTrust(store, &question, nullptr, repository, TrustReason::opened)), std::nullopt);
    EXPECT_EQ(store.recorded(repository), std::nullopt);
}

} // namespace
} // namespace varnel::settings_app
