#pragma once
// The question whether to trust a repository, on the kit's dialog route above `context`. With a
// restricted note the restricted mode would not serve the action, so its button stays disabled and
// the note says why.
#include "core/domain/workspace_trust.h"

#include <QCoroTask>
#include <QQuickItem>
#include <QString>
#include <optional>

namespace varnel::app {

// Trusted, untrusted (the restricted mode), or none when cancelled, closed by Escape or by the route,
// or when `context` is gone.
QCoro::Task<std::optional<core::WorkspaceTrust>> showWorkspaceTrustDialog(QQuickItem* context, QString path,
                                                                          std::optional<QString> remoteUrl,
                                                                          QString restrictedNote = {});

} // namespace varnel::app
