#pragma once
// What the problems panel shows about quick fixes: a status, the fixes while they are listed, and a
// message. Fixes travel as shared objects because a fix chosen in the panel must be one of the listed
// fixes itself, not merely an equal one.

#include "language_app/problems/problem_quick_fix_status.h"
#include "lsp/client/lsp_quick_fix.h"

#include <QList>
#include <iosfwd>
#include <memory>
#include <optional>

namespace varnel::language_app {

using QuickFixRef = std::shared_ptr<const lsp::LspQuickFix>;

struct ProblemQuickFixState {
    ProblemQuickFixStatus status = ProblemQuickFixStatus::idle;
    QList<QuickFixRef> fixes;
    std::optional<QString> message;

    // Fixes compare by value.
    bool operator==(const ProblemQuickFixState& other) const;
    // "ProblemQuickFixState(status: ProblemQuickFixStatus.ready, fixes: 2, message: null)"
    QString toString() const;

    // The one shared idle state (nothing requested).
    static std::shared_ptr<const ProblemQuickFixState> idle();
};

using QuickFixStateRef = std::shared_ptr<const ProblemQuickFixState>;

size_t qHash(const ProblemQuickFixState& state, size_t seed = 0);
void PrintTo(const ProblemQuickFixState& state, std::ostream* out);

} // namespace varnel::language_app
