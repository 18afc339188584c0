#include "settings_app/trust/confirm_workspace_trust.h"

namespace varnel::settings_app {

QCoro::Task<std::optional<core::WorkspaceTrust>> confirmWorkspaceTrust(WorkspaceTrustStore& store,
                                                                       WorkspaceTrustQuestion* question,
                                                                       QQuickItem* context, QString path,
                                                                       TrustReason reason)
{
    if (const std::optional<core::WorkspaceTrust> decided = store.recorded(path))
        co_return decided;
    if (!question)
        co_return std::nullopt;
    const std::optional<core::WorkspaceTrust> answer = co_await question->ask(context, path, reason);
    if (!answer)
        co_return std::nullopt;
    co_await store.record(path, *answer, reason);
    co_return answer;
}

} // namespace varnel::settings_app
