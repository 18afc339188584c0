#include "project_builder_app/new_session/managed_new_session_dialog.h"

#include "base/failures.h"

namespace varnel::project_builder_app {

QCoro::Task<std::optional<QString>> runStandInManagedNewSessionDialog(ManagedNewSessionDialogInputs inputs)
{
    ManagedSessionDraft draft{
        .projectPath = inputs.selectedAppPath.value_or(inputs.apps.isEmpty() ? QString() : inputs.apps.first().path),
        .providerKey = inputs.preselectedProvider,
        .prompt = inputs.initialPrompt,
        .requireApproval = false,
        .editorContext = inputs.editorContext,
    };
    if (!inputs.onStart)
        co_return std::nullopt;
    try {
        co_await inputs.onStart(std::move(draft));
    } catch (...) {
        co_return currentExceptionText(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace varnel::project_builder_app
