#pragma once
// Turns the diagnostics the editor's sink holds into the flat problems list, keeps the severity
// filter and the selection, and runs the quick-fix workflow of the selected problem: fixes are
// fetched against a snapshot of the open document and applied into the editor buffer, never saved.
//
// Sink notifications are coalesced: one refresh 100 ms after the first notification of a burst.
// A refresh rebuilds a document's entries only when the sink holds a new list object for it, so
// unchanged entries keep their identity. Quick-fix work that waits carries a generation; every change
// that overtakes it (a selection, a hiding filter, a detected change, a new request, closing) moves
// the generation, and late results are dropped without a state change.

#include "base/clock.h"
#include "language_app/problems/problem_quick_fix_use_case.h"
#include "language_app/problems/problems_event.h"
#include "language_app/problems/problems_state.h"
#include "language_app/problems/state_holder.h"
#include "editor/diagnostics/varnel_diagnostics_sink.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::language_app {

class ProblemsBloc : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds refreshDelay{100};

    // What an entry was built from.
    struct DiagnosticRecord {
        editor::VarnelDiagnosticsSink::DiagnosticList list;
        // Points into `list`, which keeps it alive; identity is what matters.
        const core::Diagnostic* diagnostic = nullptr;
        QString uri;

        bool operator==(const DiagnosticRecord& other) const { return diagnostic == other.diagnostic && uri == other.uri; }
    };

    // `pathOf` maps a document URI to the path text of its entries (the workspace-relative path key).
    // `timers` defaults to the real timers. The first state already reflects what the sink holds.
    ProblemsBloc(std::shared_ptr<ProblemQuickFixUseCase> quickFixes, std::function<QString(const QString& uri)> pathOf,
                 editor::VarnelDiagnosticsSink* sink, varnel::TimerSource* timers = nullptr, QObject* parent = nullptr);
    ~ProblemsBloc() override;

    void add(const ProblemsEvent& event);
    const ProblemsState& state() const { return holder_.state(); }
    // Later events, emissions, timers and waiting handlers' results are all dropped.
    void close();
    bool isClosed() const { return holder_.isClosed(); }

    // The record of a current entry (by identity), or none.
    std::optional<DiagnosticRecord> diagnosticFor(const ProblemEntryRef& entry) const;

signals:
    void stateChanged();

private:
    struct CachedDocument {
        editor::VarnelDiagnosticsSink::DiagnosticList list;
        QList<ProblemEntryRef> entries;
    };

    void sinkChanged();
    void documentChanged();
    void scheduleRefresh();
    void cancelRefresh();
    QCoro::Task<void> refreshLater(std::shared_ptr<bool> cancelled, std::weak_ptr<int> alive);

    void refresh();
    void select(const ProblemEntryRef& entry);
    void toggleSeverity(ui::VarnelProblemSeverity severity);
    void resetFilters();
    QCoro::Task<void> requestQuickFix(ProblemEntryRef entry);
    QCoro::Task<void> applyQuickFix(QuickFixRef fix);

    bool isCurrent(quint64 generation, const DiagnosticRecord& record) const;
    // The test a waiting handler asks after every wait: the bloc is alive, open and still current.
    std::function<bool()> currencyTest(quint64 generation, DiagnosticRecord record) const;
    // Moves the generation and drops the snapshot: whatever is waiting is overtaken.
    void overtake();
    void markStale();
    void markNativeUnresolved();
    void emitQuickFix(QuickFixStateRef quickFix);
    ProblemEntryRef entryFor(const QString& uri, const core::Diagnostic& diagnostic) const;

    std::shared_ptr<ProblemQuickFixUseCase> quickFixes_;
    std::function<QString(const QString&)> pathOf_;
    QPointer<editor::VarnelDiagnosticsSink> sink_;
    varnel::TimerSource* timers_;
    StateHolder<ProblemsState, ProblemsEvent> holder_;

    QHash<const ui::VarnelProblemEntry*, DiagnosticRecord> entryDiagnostics_;
    QHash<QString, CachedDocument> documentCache_;
    std::shared_ptr<ProblemQuickFixSnapshot> snapshot_;
    quint64 generation_ = 0;
    bool applyingOwnEdit_ = false;
    bool applyInFlight_ = false;
    std::shared_ptr<bool> refreshTimer_;
    QMetaObject::Connection sinkConnection_;
    QMetaObject::Connection documentConnection_;
    // Expires with the bloc, so handlers still waiting can tell.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace varnel::language_app
