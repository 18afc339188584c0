#pragma once
// The new-session dialog's contract: what it is opened with and the draft it hands to `onStart`.
// Until the dialog lands, the stand-in starts at once with the draft of what it was given and keeps
// the failure text that the dialog would show.

#include "core/contract/agent_provider.h"
#include "project_builder_app/managed/managed_agent_host.h"
#include "project_builder_app/managed/managed_editor_context.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::project_builder_app {

struct ManagedSessionDraft {
    QString projectPath;
    std::optional<ManagedProviderKey> providerKey;
    QString prompt;
    bool requireApproval = false;
    std::optional<ManagedEditorContext> editorContext;
    bool operator==(const ManagedSessionDraft&) const = default;
};

struct ManagedNewSessionApp {
    QString path;
    QString name;
    bool operator==(const ManagedNewSessionApp&) const = default;
};

struct ManagedNewSessionDialogInputs {
    // In the order they are offered.
    QList<ManagedNewSessionApp> apps;
    std::optional<QString> selectedAppPath;
    QMap<ManagedProviderKey, core::AgentProvider> providers;
    std::optional<ManagedProviderKey> preselectedProvider;
    QString accountName;
    std::optional<QString> branchName;
    std::optional<ManagedEditorContext> editorContext;
    QString initialPrompt;
    // Awaited; its failure's text is what the dialog shows.
    std::function<QCoro::Task<void>(ManagedSessionDraft)> onStart;
    // Closes the dialog; set by whoever shows it.
    std::function<void()> close;
};

// The stand-in dialog: starts with the draft of its inputs and completes when `onStart` settled,
// answering the failure text the dialog would show, or none.
QCoro::Task<std::optional<QString>> runStandInManagedNewSessionDialog(ManagedNewSessionDialogInputs inputs);

} // namespace varnel::project_builder_app
