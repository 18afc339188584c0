#include "project_builder_app/new_session/managed_new_session_dialog.h"

#include "base/failures.h"
#include "base/testing/run_task.h"

#include <gtest/gtest.h>

namespace varnel::project_builder_app {
namespace {

using varnel::testing::runTask;

TEST(StandInManagedNewSessionDialog, StartsWithTheDraftOfItsInputsAndKeepsTheFailureText)
{
    std::optional<ManagedSessionDraft> received;
    ManagedNewSessionDialogInputs inputs;
    inputs.apps = {{QStringLiteral("/w/a"), QStringLiteral("A")}, {QStringLiteral("/w/b"), QStringLiteral("B")}};
    inputs.selectedAppPath = QStringLiteral("/w/b");
    inputs.preselectedProvider = ManagedProviderKey{core::AgentBackendKind::varnelAgent, QStringLiteral("varnel")};
    inputs.initialPrompt = QStringLiteral("고쳐 줘");
    inputs.onStart = [&](ManagedSessionDraft draft) -> QCoro::Task<void> {
        received = std::move(draft);
        co_return;
    };
    EXPECT_EQ(runTask(runStandInManagedNewSessionDialog(inputs)), std::nullopt);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->projectPath, u"/w/b");
    EXPECT_EQ(received->prompt, u"고쳐 줘");
    EXPECT_EQ(received->providerKey, inputs.preselectedProvider);

    inputs.onStart = [](ManagedSessionDraft) -> QCoro::Task<void> {
        throw StateError(QStringLiteral("권한을 다시 확인해 주세요."));
        co_return;
    };
    const std::optional<QString> failure = runTask(runStandInManagedNewSessionDialog(inputs));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->contains(QStringLiteral("권한을 다시 확인해 주세요."))) << failure->toStdString();
}

} // namespace
} // namespace varnel::project_builder_app
