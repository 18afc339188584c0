#include "varnel/shell_views/local_workspace_status.h"

#include "base/failures.h"
#include "project_builder_app/session/builder_session_store.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::app;
using project_builder_app::BuilderSessionStore;

namespace {

// Rows kept in memory whose writes fail while `failWrites` is set, as a full disk would.
class FlakySessionRows final : public project_builder_app::BuilderSessionPersistence {
public:
    QList<Json> readSessions() override { return rows; }
    void writeSession(const Json&) override
    {
        if (failWrites)
            throw StateError(QStringLiteral("disk full"));
    }
    void activate(const QString&, const QString&) override
    {
        if (failWrites)
            throw StateError(QStringLiteral("disk full"));
    }
    void close() override {}

    QList<Json> rows{Json{{"version", 1}, {"id", "a"}, {"project", "/p"}, {"createdAt", "2026-01-02T03:04:05.000"},
        {"builder", nullptr}, {"chat", nullptr}}};
    bool failWrites = false;
};

} // namespace

TEST(LocalWorkspaceStatusTest, SaveErrorShowsTheStripAndARetryThatClearsItRemovesIt)
{
    auto rows = std::make_shared<FlakySessionRows>();
    BuilderSessionStore store({}, nullptr, rows);
    LocalWorkspaceStatus status(store);
    int changes = 0;
    QObject::connect(&status, &LocalWorkspaceStatus::changed, [&changes] { ++changes; });
    EXPECT_EQ(status.plan().errorText, std::nullopt);

    rows->failWrites = true;
    store.activate(QStringLiteral("/p"), QStringLiteral("a"));
    const LocalWorkspaceStatusPlan failed = status.plan();
    EXPECT_EQ(failed.errorText, BuilderSessionStore::saveFailureText);
    EXPECT_EQ(failed.retryText, QStringLiteral("저장 다시 시도"));
    EXPECT_EQ(failed.horizontalPadding, 16);
    EXPECT_EQ(failed.verticalPadding, 6);
    EXPECT_GE(changes, 1);

    // A retry that fails again keeps the strip.
    status.retry();
    EXPECT_TRUE(status.plan().errorText);

    rows->failWrites = false;
    status.retry();
    EXPECT_EQ(status.plan().errorText, std::nullopt);
}
