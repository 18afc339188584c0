#pragma once
// Asking for a folder's trust decision: a decision already recorded for the folder's repository is
// answered without a question; otherwise the trust dialog asks and its answer is recorded with the
// reason. The dialog is drawn by a presenter the window provides.

#include "settings_app/trust/workspace_trust_store.h"

#include <QCoroTask>
#include <optional>

class QQuickItem;

namespace varnel::settings_app {

class WorkspaceTrustQuestion {
public:
    virtual ~WorkspaceTrustQuestion() = default;
    // None when dismissed or when the context left the window.
    virtual QCoro::Task<std::optional<core::WorkspaceTrust>> ask(QQuickItem* context, QString path, TrustReason reason) = 0;
};

// None when dismissed, or when there is no question to ask and nothing recorded. A failing record
// is passed on.
QCoro::Task<std::optional<core::WorkspaceTrust>> confirmWorkspaceTrust(WorkspaceTrustStore& store,
                                                                       WorkspaceTrustQuestion* question,
                                                                       QQuickItem* context, QString path,
                                                                       TrustReason reason);

} // namespace varnel::settings_app
