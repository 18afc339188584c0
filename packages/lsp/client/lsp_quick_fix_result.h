#pragma once
// The answer to one quick-fix request: the fixes on success; a message on failure; nothing when the
// server offers no quick fixes at all.

#include "base/enum_text.h"
#include "lsp/client/lsp_quick_fix.h"

#include <QList>
#include <optional>

namespace varnel::lsp {

VARNEL_ENUM(LspQuickFixStatus, unsupported, success, failure)

struct LspQuickFixResult {
    LspQuickFixStatus status = LspQuickFixStatus::unsupported;
    QList<LspQuickFix> fixes;
    std::optional<QString> message;

    static LspQuickFixResult success(QList<LspQuickFix> fixes) { return {LspQuickFixStatus::success, std::move(fixes), std::nullopt}; }
    static LspQuickFixResult unsupported() { return {}; }
    static LspQuickFixResult failure(QString message) { return {LspQuickFixStatus::failure, {}, std::move(message)}; }

    bool operator==(const LspQuickFixResult&) const = default;
    // "LspQuickFixResult(status: LspQuickFixStatus.failure, fixes: 0, message: …)"
    QString toString() const;
};

void PrintTo(const LspQuickFixResult& result, std::ostream* out);

} // namespace varnel::lsp
