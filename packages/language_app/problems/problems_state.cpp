/*
 * Derives the panel's filtered list, counts, text and hash from one snapshot of the problems. A
 * change goes through a "with" method, which copies the state and replaces one member, so a state
 * already handed out keeps its values. The copies share the entry and quick-fix objects through
 * pointers, which is why equality and hashing can go by address.
 */
#include "language_app/problems/problems_state.h"

#include <QHash>
#include <ostream>

namespace varnel::language_app {

// A null quick fix becomes the idle state, because toString dereferences the pointer.
ProblemsState::ProblemsState(QList<ProblemEntryRef> entries, core::LanguageServerStatus serverStatus, ProblemEntryRef selected,
                             Severities selectedSeverities, QuickFixStateRef quickFix)
    : entries_(std::move(entries)), serverStatus_(std::move(serverStatus)), selected_(std::move(selected)),
      selectedSeverities_(std::move(selectedSeverities)), quickFix_(quickFix ? std::move(quickFix) : ProblemQuickFixState::idle()) {}

ProblemsState ProblemsState::initial() { return {{}, core::LanguageServerStarting{}, nullptr, allSeverities(), ProblemQuickFixState::idle()}; }

ProblemsState::Severities ProblemsState::allSeverities()
{
    return {ui::VarnelProblemSeverity::error, ui::VarnelProblemSeverity::warning, ui::VarnelProblemSeverity::info, ui::VarnelProblemSeverity::hint};
}

// Keeps the order and the same entry objects, so a visible entry still matches the selection by
// identity.
QList<ProblemEntryRef> ProblemsState::visibleEntries() const
{
    QList<ProblemEntryRef> visible;
    for (const auto& entry : entries_) {
        if (isShown(entry->severity))
            visible.append(entry);
    }
    return visible;
}

qsizetype ProblemsState::countOf(ui::VarnelProblemSeverity severity) const
{
    return std::count_if(entries_.begin(), entries_.end(), [severity](const ProblemEntryRef& entry) { return entry->severity == severity; });
}

ProblemsState ProblemsState::withSelected(ProblemEntryRef selected) const
{
    ProblemsState copy = *this;
    copy.selected_ = std::move(selected);
    return copy;
}

// The selection stays even when its severity is no longer shown: with a warning selected and
// {error} passed, the caller must also replace the selection through withSelected.
ProblemsState ProblemsState::withSeverities(Severities severities) const
{
    ProblemsState copy = *this;
    copy.selectedSeverities_ = std::move(severities);
    return copy;
}

ProblemsState ProblemsState::withQuickFix(QuickFixStateRef quickFix) const
{
    ProblemsState copy = *this;
    copy.quickFix_ = std::move(quickFix);
    return copy;
}

// Shared pointers compare by address, so an entry rebuilt with the same text makes two states
// differ, and StateHolder::emitState then notifies.
bool ProblemsState::operator==(const ProblemsState& other) const
{
    return entries_ == other.entries_ && serverStatus_ == other.serverStatus_ && selected_ == other.selected_
        && selectedSeverities_ == other.selectedSeverities_ && quickFix_ == other.quickFix_;
}

QString ProblemsState::toString() const
{
    QStringList severities;
    // Walks the enum instead of the set, whose order is unspecified: {hint, error} prints as
    // "error, hint".
    for (int index = 0; index < varnel::enumCount<ui::VarnelProblemSeverity>(); ++index) {
        if (isShown(ui::VarnelProblemSeverity(index)))
            severities.append(enumName(ui::VarnelProblemSeverity(index)));
    }
    return QStringLiteral("ProblemsState(entries: %1, serverStatus: %2, selected: %3, selectedSeverities: [%4], quickFix: %5)")
        .arg(entries_.size())
        .arg(core::toString(serverStatus_), selected_ ? selected_->toString() : QStringLiteral("null"), severities.join(QStringLiteral(", ")),
             quickFix_->toString());
}

// Hashes addresses where operator== compares addresses, so equal states hash alike. Entries are
// chained in order because their order counts in equality.
size_t qHash(const ProblemsState& state, size_t seed)
{
    size_t entries = seed;
    for (const auto& entry : state.entries())
        entries = qHashMulti(entries, entry.get());
    // Order-free over the severities, as set equality is.
    size_t severities = 0;
    for (const auto severity : state.selectedSeverities())
        severities ^= qHash(severity);
    return qHashMulti(entries, state.serverStatus(), state.selected().get(), severities, state.quickFix().get());
}

void PrintTo(const ProblemsState& state, std::ostream* out) { *out << state.toString().toStdString(); }

} // namespace varnel::language_app
