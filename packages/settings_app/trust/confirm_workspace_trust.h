#pragma once
// The one way a feature asks the person to trust a repository before acting in it: a usable decision
// already stored answers at once; otherwise the trust dialog asks, and its answer is recorded with
// the caller's reason and the repository's remote.

#include "settings_app/trust/workspace_trust_store.h"

#include <QCoroTask>
#include <optional>

class QQuickItem;

namespace varnel::settings_app {

// What puts the question on screen: the trust dialog, unless a test puts a stand-in in its place.
class WorkspaceTrustQuestion {
public:
    virtual ~WorkspaceTrustQuestion() = default;
    // Trusted, untrusted (the restricted mode) or none when cancelled or when `context` is gone.
    virtual QCoro::Task<std::optional<core::WorkspaceTrust>> ask(QQuickItem* context, QString path,
                                                                 std::optional<QString> remoteUrl,
                                                                 std::optional<QString> restrictedNote) = 0;
    // The trust dialog with the restricted mode offered.
    static WorkspaceTrustQuestion& dialog();
};

// A restricted note says the restricted mode cannot serve this action, so an untrusted record asks
// again and the dialog's restricted button stays disabled. None when cancelled, or when `context`
// is no longer shown; nothing is recorded then. A blank path and a refused write fail.
QCoro::Task<std::optional<core::WorkspaceTrust>> confirmWorkspaceTrust(const WorkspaceTrustStore& store, QQuickItem* context,
                                                                       QString path, TrustReason reason,
                                                                       std::optional<QString> restrictedNote = std::nullopt,
                                                                       WorkspaceTrustQuestion* question = nullptr);

} // namespace varnel::settings_app
