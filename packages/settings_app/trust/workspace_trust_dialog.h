#pragma once
// The modal question whether to trust a repository, on the kit's dialog route above `context`: the
// trust card in a scroll area, not closed by a tap on the barrier. Enter never trusts by accident:
// after the first frame the focus goes to the safe choice.

#include "core/domain/workspace_trust.h"

#include <QCoroTask>
#include <QString>
#include <optional>

class QQuickItem;

namespace varnel::settings_app {

struct WorkspaceTrustDialogOptions {
    // False: neither the restricted button nor its text.
    bool allowRestrict = true;
    // Why the restricted mode cannot serve the action; its button is then disabled.
    std::optional<QString> restrictedNote;
    QString title = QStringLiteral("이 저장소를 신뢰할까요?");
    QString trustLabel = QStringLiteral("신뢰하고 계속");
};

// Trusted, untrusted (the restricted mode), or none when cancelled, closed by Escape or by the
// route, or when `context` is gone.
QCoro::Task<std::optional<core::WorkspaceTrust>> showWorkspaceTrustDialog(QQuickItem* context, QString path,
                                                                          std::optional<QString> remoteUrl,
                                                                          WorkspaceTrustDialogOptions options = {});

} // namespace varnel::settings_app
