/*
 * Turns search events into one workspace run at a time and a published state. Option edits go
 * straight through `change`; a request awaits `stop`, gets a hit stream from the use case, empties
 * the collector, publishes running and then listens, so that hits raise the match count until the
 * end listener adds the summary. `subscription_` identifies the run being listened to: stopping,
 * clearing and closing take it away, and a start compares it with its own stream after listeners
 * have run. `onRequested` and `onStopped` hold a lifetime guard because the bloc may be deleted
 * while they wait.
 */
#include "search_app/search/search_bloc.h"

#include "base/async.h"
#include "base/failures.h"
#include "workspace/search/search_exclude_exception.h"

namespace varnel::search_app {

namespace {

// Merges one lambda per event type into a single visitor for `add`. An event type added to the
// variant without a handler there fails to compile.
template <class... Handlers>
struct SearchEventHandlers : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
SearchEventHandlers(Handlers...) -> SearchEventHandlers<Handlers...>;

} // namespace

// `useCase_` is built from `search_`, since the parameter has been moved from by then; this relies
// on `search_` being declared first.
SearchBloc::SearchBloc(std::shared_ptr<workspace::WorkspaceSearch> workspaceSearch, QObject* parent)
    : QObject(parent), search_(std::move(workspaceSearch)), useCase_(search_)
{
}

SearchBloc::~SearchBloc()
{
    // The stream outlives the bloc in the search's run; its listeners point here.
    if (subscription_)
        subscription_->cancel();
}

void SearchBloc::add(const SearchEvent& event)
{
    if (closed_)
        return;
    std::visit(SearchEventHandlers{
                   [this](const SearchQueryChanged& e) { change({.query = e.query, .clearRegexError = true}); },
                   [this](const SearchRegexToggled&) { change({.isRegex = !state_.isRegex, .clearRegexError = true}); },
                   [this](const SearchCaseToggled&) { change({.matchCase = !state_.matchCase}); },
                   [this](const SearchWholeWordToggled&) { change({.wholeWord = !state_.wholeWord}); },
                   [this](const SearchPreserveCaseToggled&) { change({.preserveCase = !state_.preserveCase}); },
                   [this](const SearchExcludesChanged& e) { change({.excludes = e.excludes, .clearExcludeError = true}); },
                   [this](const SearchRequested&) { varnel::detach(onRequested(), QStringLiteral("Starting a search")); },
                   [this](const SearchStopped&) { varnel::detach(onStopped(), QStringLiteral("Stopping a search")); },
                   [this](const SearchCleared&) { onCleared(); },
               },
               event);
}

QCoro::Task<void> SearchBloc::close()
{
    if (auto subscription = std::exchange(subscription_, nullptr))
        subscription->cancel();
    collector_.dispose();
    closed_ = true;
    co_return;
}

void SearchBloc::publish(const SearchState& next)
{
    if (closed_ || next == state_)
        return;
    state_ = next;
    emit stateChanged();
}

QCoro::Task<void> SearchBloc::stop()
{
    // The member is emptied before the cancel, so code reached from the cancel already sees no
    // current run.
    if (auto subscription = std::exchange(subscription_, nullptr))
        subscription->cancel();
    // The copy lives in the coroutine frame and keeps the search alive across the await even if
    // the bloc is deleted; no member is touched afterwards.
    const std::shared_ptr<workspace::WorkspaceSearch> search = search_;
    co_await search->cancel();
}

QCoro::Task<void> SearchBloc::onRequested()
{
    if (!state_.canRun() || startPending_)
        co_return;
    // Set before the first suspension, so a second request arriving during the stop is refused.
    // Each exit below with the bloc still alive must reset it.
    startPending_ = true;
    const varnel::LifetimeGuard guard = lifetime_.guard();
    co_await stop();
    if (!guard.alive())
        co_return;
    if (closed_) {
        startPending_ = false;
        co_return;
    }

    std::shared_ptr<workspace::SearchHitStream> stream;
    std::optional<QString> regexError, excludeError;
    std::exception_ptr otherFailure;
    try {
        // The state is read after the await, so edits made while the old run was stopping are part
        // of the new one.
        stream = useCase_.call(state_.query, state_.isRegex, state_.matchCase, state_.wholeWord, state_.excludePatterns());
    } catch (const varnel::FormatError& error) {
        regexError = error.message();
    } catch (const workspace::SearchExcludeException& error) {
        excludeError = error.pattern() + QStringLiteral(" — ") + error.message();
    } catch (...) {
        // Held until `startPending_` is reset; leaving from here would keep the flag set and
        // refuse every later request.
        otherFailure = std::current_exception();
    }
    if (!stream) {
        startPending_ = false;
        if (otherFailure)
            std::rethrow_exception(otherFailure);
        // The collector has not been cleared yet, so hits collected earlier stay listed beside the
        // error.
        change({.regexError = regexError, .excludeError = excludeError});
        co_return;
    }

    // Listeners of the collector and of the state run inside the next two steps and may stop, clear
    // or close the search, or delete the bloc: a run stopped meanwhile is neither reported as running
    // nor listened to.
    subscription_ = stream;
    collector_.clear();
    if (!guard.alive())
        co_return;
    if (subscription_ != stream || closed_) {
        startPending_ = false;
        co_return;
    }
    change({.phase = SearchPhase::running,
            .matchCount = 0,
            .fileCount = 0,
            .skippedBinaryCount = 0,
            .excludedFileCount = 0,
            .clearRegexError = true,
            .clearExcludeError = true});
    if (!guard.alive())
        co_return;
    startPending_ = false;
    if (subscription_ == stream && !closed_)
        listenToRun(stream);
}

void SearchBloc::listenToRun(const std::shared_ptr<workspace::SearchHitStream>& stream)
{
    stream->listen(
        [this](const workspace::SearchHit& hit) {
            if (closed_)
                return;
            // Collected before the count is published, so a `stateChanged` listener finds the hit
            // already in the collector.
            collector_.add(hit);
            change({.matchCount = state_.matchCount + 1});
        },
        [this](std::exception_ptr) { onRunEnded(); });
}

void SearchBloc::onRunEnded()
{
    if (closed_)
        return;
    // A stop that was already published is kept rather than overwritten with completed.
    SearchState::Changes changes{.phase = state_.phase == SearchPhase::stopped ? SearchPhase::stopped : SearchPhase::completed};
    // Without a summary the three counts stay at the zeros set when the run started; the match
    // count comes from the hits themselves.
    if (const std::optional<workspace::SearchSummary> summary = search_->lastSummary()) {
        changes.fileCount = summary->fileCount;
        changes.skippedBinaryCount = summary->skippedBinaryCount;
        changes.excludedFileCount = summary->excludedFileCount;
    }
    change(changes);
}

QCoro::Task<void> SearchBloc::onStopped()
{
    const varnel::LifetimeGuard guard = lifetime_.guard();
    co_await stop();
    if (!guard.alive())
        co_return;
    // The cancelled subscription no longer reports an end, so the stopped phase has to be
    // published here.
    change({.phase = SearchPhase::stopped});
}

void SearchBloc::onCleared()
{
    // A QCoro task starts at once, so the subscription is cancelled before the collector is
    // emptied; only the wait for the search to cancel is left behind.
    varnel::detach(stop(), QStringLiteral("Stopping a cleared search"));
    collector_.clear();
    // Options and excludes survive a clear; fields not named here, such as the query, counts and
    // errors, return to their defaults.
    publish(SearchState{.isRegex = state_.isRegex,
                        .matchCase = state_.matchCase,
                        .wholeWord = state_.wholeWord,
                        .preserveCase = state_.preserveCase,
                        .excludes = state_.excludes});
}

} // namespace varnel::search_app
