#pragma once
// What the problems panel shows: every problem of every document (unfiltered, in the sink's document
// order and the server's order within a document), the server status at the last refresh, the
// selection, the severities shown and the quick-fix state of the selection.
//
// Equality is by identity where identity carries meaning: the same entry objects in the same order,
// the same selected object, the same quick-fix state object; statuses and severities by value. The
// selection is always one of `entries` whose severity is shown.

#include "core/contract/language_server_status.h"
#include "language_app/problems/problem_quick_fix_state.h"
#include "language_app/problems/problem_entry_ref.h"

#include <QList>
#include <QSet>
#include <iosfwd>

namespace varnel::language_app {

class ProblemsState {
public:
    using Severities = QSet<ui::VarnelProblemSeverity>;

    ProblemsState(QList<ProblemEntryRef> entries, core::LanguageServerStatus serverStatus, ProblemEntryRef selected, Severities selectedSeverities,
                  QuickFixStateRef quickFix);

    // No entries, starting, no selection, all four severities, quick fix idle.
    static ProblemsState initial();
    static Severities allSeverities();

    const QList<ProblemEntryRef>& entries() const { return entries_; }
    const core::LanguageServerStatus& serverStatus() const { return serverStatus_; }
    const ProblemEntryRef& selected() const { return selected_; }
    const Severities& selectedSeverities() const { return selectedSeverities_; }
    const QuickFixStateRef& quickFix() const { return quickFix_; }

    bool isEmpty() const { return entries_.isEmpty(); }
    bool isShown(ui::VarnelProblemSeverity severity) const { return selectedSeverities_.contains(severity); }
    QList<ProblemEntryRef> visibleEntries() const;
    // Over all entries, whatever the filter.
    qsizetype countOf(ui::VarnelProblemSeverity severity) const;

    // Copies that keep the entries and the server status.
    ProblemsState withSelected(ProblemEntryRef selected) const;
    ProblemsState withSeverities(Severities severities) const;
    ProblemsState withQuickFix(QuickFixStateRef quickFix) const;

    bool operator==(const ProblemsState& other) const;
    // "ProblemsState(entries: 3, serverStatus: …, selected: …, selectedSeverities: [error, warning], quickFix: …)"
    QString toString() const;

private:
    QList<ProblemEntryRef> entries_;
    core::LanguageServerStatus serverStatus_;
    ProblemEntryRef selected_;
    Severities selectedSeverities_;
    QuickFixStateRef quickFix_;
};

size_t qHash(const ProblemsState& state, size_t seed = 0);
void PrintTo(const ProblemsState& state, std::ostream* out);

} // namespace varnel::language_app
