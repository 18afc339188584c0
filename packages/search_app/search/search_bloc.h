#pragma once
// The state machine behind the workspace text search. Events run their handler at once, so a stop
// or a clear is handled while a run streams. A run's hits go to the collector as they arrive; the
// run's end is the hit stream's end listener, so a stopped run (its subscription cancelled) simply
// hears nothing more and leaves nothing waiting. Runs never overlap: a request is refused while a
// run is in progress or another request is still starting one, and each start first cancels the
// previous subscription and run. Once closed, nothing is collected or published.

#include "base/lifetime.h"
#include "search_app/search/search_event.h"
#include "search_app/search/search_result_collector.h"
#include "search_app/search/search_state.h"
#include "workspace/search/search_workspace_use_case.h"

#include <QCoroTask>
#include <QObject>
#include <memory>

namespace varnel::search_app {

class SearchBloc : public QObject {
    Q_OBJECT
public:
    explicit SearchBloc(std::shared_ptr<workspace::WorkspaceSearch> workspaceSearch, QObject* parent = nullptr);
    ~SearchBloc() override;

    const SearchState& state() const { return state_; }
    SearchResultCollector& collector() { return collector_; }
    const SearchResultCollector& collector() const { return collector_; }
    bool isClosed() const { return closed_; }

    // Ignored once closed. A start that fails other than on the query or an exclude is logged.
    void add(const SearchEvent& event);
    // Leaves a run in progress going in the background; whatever it still delivers is dropped.
    QCoro::Task<void> close();

signals:
    // Only for a state that differs from the last one.
    void stateChanged();

private:
    void publish(const SearchState& next);
    void change(const SearchState::Changes& changes) { publish(state_.copyWith(changes)); }

    QCoro::Task<void> stop();
    QCoro::Task<void> onRequested();
    void listenToRun(const std::shared_ptr<workspace::SearchHitStream>& stream);
    void onRunEnded();
    QCoro::Task<void> onStopped();
    void onCleared();

    std::shared_ptr<workspace::WorkspaceSearch> search_;
    workspace::SearchWorkspaceUseCase useCase_;
    std::shared_ptr<workspace::SearchHitStream> subscription_;
    SearchResultCollector collector_;
    SearchState state_;
    bool closed_ = false;
    // A request is between its `canRun` test and its run's start: a second one is refused meanwhile.
    bool startPending_ = false;
    varnel::Lifetime lifetime_{QStringLiteral("the search bloc")};
};

} // namespace varnel::search_app
