/*
 * Gives quick-fix states value semantics: equality, a hash that agrees with it, a readable text
 * and one shared idle object.
 */
#include "language_app/problems/problem_quick_fix_state.h"

#include <QHash>
#include <algorithm>
#include <ostream>

namespace varnel::language_app {

bool ProblemQuickFixState::operator==(const ProblemQuickFixState& other) const
{
    // Two fixes match when they are the same object or both are set and equal; a null matches only
    // another null, so none is dereferenced.
    return status == other.status && message == other.message
        && std::equal(fixes.begin(), fixes.end(), other.fixes.begin(), other.fixes.end(),
                      [](const QuickFixRef& a, const QuickFixRef& b) { return a == b || (a && b && *a == *b); });
}

QString ProblemQuickFixState::toString() const
{
    return QStringLiteral("ProblemQuickFixState(status: %1, fixes: %2, message: %3)")
        .arg(language_app::toString(status))
        .arg(fixes.size())
        .arg(message.value_or(QStringLiteral("null")));
}

std::shared_ptr<const ProblemQuickFixState> ProblemQuickFixState::idle()
{
    static const auto shared = std::make_shared<const ProblemQuickFixState>();
    return shared;
}

size_t qHash(const ProblemQuickFixState& state, size_t seed)
{
    size_t fixes = seed;
    for (const auto& fix : state.fixes)
        fixes = fix ? lsp::qHash(*fix, fixes) : qHashMulti(fixes, 0);
    // Adding has_value() separates no message from an empty one, which operator== also tells
    // apart; value_or alone would hash both alike.
    return qHashMulti(fixes, int(state.status), state.message.value_or(QString()), state.message.has_value());
}

void PrintTo(const ProblemQuickFixState& state, std::ostream* out) { *out << state.toString().toStdString(); }

} // namespace varnel::language_app
