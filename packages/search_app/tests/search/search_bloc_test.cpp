/*
 * Sends events to a SearchBloc and checks three things: the states it publishes, the hits in its
 * collector, and the summary of the search underneath. Tests write files, set `batches`, then send
 * events; the walk feeds those paths to the search, whose hits flow through the bloc into the
 * collector and the counts. `batches` has to be set before the request, since a walk copies it
 * when it starts. Several tests stop, clear, close or delete the bloc while the gate still holds a
 * run, then open the gate and check what arrives.
 */
#include "search_app/search/search_bloc.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/domain/search_pattern.h"
#include "core/testing/temp_workspace.h"
#include "workspace/ignore/gitignore_rule.h"

#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

using varnel::testing::pumpUntil;
using workspace::SearchHit;
using workspace::WorkspaceSearch;

// A real search over a temporary folder. Its file walk hands over the first batch at once and the
// others only once the test opens the gate, so a test decides when a run may go on.
class SearchBlocTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        search = std::make_shared<WorkspaceSearch>(
            WorkspaceSearch::WalkSearchableFiles([this](WorkspaceSearch::FeedSearchableFiles feed) {
                ++walksStarted;
                // Both are read when a walk starts, not in SetUp, so a test can set up each run
                // anew. Assigning them later leaves a walk under way with its own copies.
                return walkBatches(batches, gate, std::move(feed));
            }),
            workspace.root());
        bloc = std::make_unique<SearchBloc>(search);
        // The bloc is also the context object, so the connection ends with it. Each signal stores
        // a copy of the state at that moment, which lets tests count publications.
        QObject::connect(bloc.get(), &SearchBloc::stateChanged, bloc.get(), [this] { states.append(bloc->state()); });
    }

    // Cancels first, so a walk still held at the gate has no live run to feed, then opens the gate
    // so that its coroutine can end instead of staying suspended. It goes through `search` because
    // a test may have deleted the bloc.
    void TearDown() override
    {
        varnel::testing::runTask(search->cancel());
        gate.complete();
    }

    // Static with by-value parameters: the coroutine frame owns everything it needs across the
    // suspension, even if the test meanwhile assigns new batches or a new gate.
    static QCoro::Task<void> walkBatches(QList<QList<QString>> batches, Completer<> gate,
                                         WorkspaceSearch::FeedSearchableFiles feed)
    {
        for (qsizetype i = 0; i < batches.size(); ++i) {
            // Only the second batch waits. A walk with a single batch never touches the gate, and
            // a third batch would follow the second without another wait.
            if (i == 1)
                co_await gate.future();
            // False from the feed means that no more files are wanted, so the walk ends early.
            if (!feed(batches.at(i)))
                co_return;
        }
    }

    void send(const SearchEvent& event) { bloc->add(event); }
    // The request carries no query, so the query has to reach the bloc first.
    void searchFor(const QString& query)
    {
        send(SearchQueryChanged{query});
        send(SearchRequested{});
    }
    // Also true at once when a request was refused and nothing ran, so callers check the phase or
    // the counts as well.
    bool settled() { return pumpUntil([&] { return bloc->state().phase != SearchPhase::running; }); }
    // Compares with >= because several hits may arrive between two checks.
    bool matchesReach(qint64 count) { return pumpUntil([&] { return bloc->state().matchCount >= count; }); }
    // A run over `files` that has completed with its hits.
    void completedRun(const QString& query, QList<QString> files)
    {
        batches = {std::move(files)};
        searchFor(query);
        // A failed assertion here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(settled());
        ASSERT_EQ(bloc->state().phase, SearchPhase::completed);
    }
    // Line and column count from 1, `text` is the whole line and `length` covers the match alone.
    // The second match in "foo foo" is therefore column 5, length 3.
    static SearchHit hitOf(const char* path, qint64 line, qint64 column, const char* text, qint64 length)
    {
        return SearchHit{QString::fromUtf8(path), line, column, QString::fromUtf8(text), length};
    }

    // Each inner list is handed to the feed in one call.
    QList<QList<QString>> batches;
    Completer<> gate;
    // Counts runs that really began, so a refused request shows as a missing increment.
    int walksStarted = 0;
    // Shared with the bloc, so a test can still read the summary once the bloc is closed or gone.
    std::shared_ptr<WorkspaceSearch> search;
    std::unique_ptr<SearchBloc> bloc;
    QList<SearchState> states;
};

TEST_F(SearchBlocTest, ABlankQueryStartsNothing)
{
    workspace.write(QStringLiteral("a.txt"), "   ");
    batches = {{"a.txt"}};
    searchFor(QStringLiteral(" \t "));
    EXPECT_EQ(bloc->state(), SearchState{.query = QStringLiteral(" \t ")});
    // The single state comes from the query change; the refused request publishes none.
    EXPECT_EQ(states.size(), 1);
}

TEST_F(SearchBlocTest, TheQueryIsSearchedUntrimmed)
{
    workspace.write(QStringLiteral("a.txt"), "xfoo\n foo\n");
    completedRun(QStringLiteral(" foo"), {"a.txt"});
    EXPECT_EQ(bloc->collector().hits(), (QList<SearchHit>{hitOf("a.txt", 2, 1, " foo", 4)}));
    EXPECT_EQ(bloc->state().matchCount, 1);
}

TEST_F(SearchBlocTest, ARequestWhileRunningIsIgnoredAndTheRunningHitsKeepArriving)
{
    workspace.write(QStringLiteral("a.txt"), "foo");
    workspace.write(QStringLiteral("b.txt"), "foo foo");
    batches = {{"a.txt"}, {"b.txt"}};
    searchFor(QStringLiteral("foo"));
    EXPECT_EQ(bloc->state().phase, SearchPhase::running);
    ASSERT_TRUE(matchesReach(1));

    // The gate still holds b.txt, so the run is surely unfinished when the second request comes.
    const qsizetype emitted = states.size();
    send(SearchRequested{});
    EXPECT_EQ(states.size(), emitted);

    gate.complete();
    ASSERT_TRUE(settled());
    EXPECT_EQ(bloc->collector().hits(), (QList<SearchHit>{hitOf("a.txt", 1, 1, "foo", 3), hitOf("b.txt", 1, 1, "foo foo", 3),
                                                          hitOf("b.txt", 1, 5, "foo foo", 3)}));
    EXPECT_EQ(bloc->state().phase, SearchPhase::completed);
    EXPECT_EQ(bloc->state().matchCount, 3);
    EXPECT_EQ(bloc->state().fileCount, 2);
}

// The collector's clear notifies listeners before the run is reported as running; a request made
// there would otherwise start a second run and leave the first one reporting its end.
TEST_F(SearchBlocTest, ARequestWhileAnotherIsStartingIsRefused)
{
    workspace.write(QStringLiteral("a.txt"), "foo");
    workspace.write(QStringLiteral("b.txt"), "foo");
    // The first run must leave a hit behind, because clearing an empty collector notifies no one
    // and the listener below would never fire.
    completedRun(QStringLiteral("foo"), {"a.txt"});

    batches = {{"a.txt"}, {"b.txt"}};
    std::optional<SearchPhase> phaseWhenCleared;
    QObject::connect(&bloc->collector(), &SearchResultCollector::changed, bloc.get(), [&] {
        // The signal also fires for each added hit. Only the first notification with an empty
        // collector marks the clear.
        if (!bloc->collector().isEmpty() || phaseWhenCleared)
            return;
        // Set before sending, so a nested notification would return at the guard.
        phaseWhenCleared = bloc->state().phase;
        send(SearchRequested{});
    });
    states.clear();
    send(SearchRequested{});
    // Still the old run's phase: the clear comes before the running state is published, so a check
    // of the phase alone would let the nested request through.
    EXPECT_EQ(phaseWhenCleared, SearchPhase::completed);
    // One walk for the completed run and one for the outer request; a nested run would make it
    // three.
    EXPECT_EQ(walksStarted, 2);
    ASSERT_TRUE(matchesReach(1));
    EXPECT_EQ(bloc->state().phase, SearchPhase::running);

    gate.complete();
    ASSERT_TRUE(settled());
    EXPECT_EQ(bloc->state().matchCount, 2);
    EXPECT_EQ(bloc->collector().pathKeys(), (QList<QString>{"a.txt", "b.txt"}));
    // A run announces itself as running with no matches yet. `states` was emptied before the
    // request, so exactly one such entry means one start.
    const auto runningStates = std::count_if(states.cbegin(), states.cend(), [](const SearchState& state) {
        return state.phase == SearchPhase::running && state.matchCount == 0;
    });
    EXPECT_EQ(runningStates, 1);
}

TEST_F(SearchBlocTest, AStopWhileARunIsStartingLeavesTheSearchStoppedAndReady)
{
    workspace.write(QStringLiteral("a.txt"), "foo");
    completedRun(QStringLiteral("foo"), {"a.txt"});
    bool stopSent = false;
    QObject::connect(&bloc->collector(), &SearchResultCollector::changed, bloc.get(), [&] {
        if (!bloc->collector().isEmpty() || stopSent)
            return;
        stopSent = true;
        send(SearchStopped{});
    });

    send(SearchRequested{});
    ASSERT_TRUE(stopSent);
    // The stop arrives in the middle of the request's own handling and must win: when that
    // handling resumes, it may not go on to report a running search.
    EXPECT_EQ(bloc->state().phase, SearchPhase::stopped);
    EXPECT_TRUE(bloc->state().canRun());
    // The listener is still connected, but `stopSent` keeps it from stopping this run too.
    send(SearchRequested{});
    ASSERT_TRUE(settled());
    EXPECT_EQ(bloc->state().phase, SearchPhase::completed);
    EXPECT_EQ(bloc->collector().hits().size(), 1);
}

TEST_F(SearchBlocTest, AnInvalidExpressionSetsOnlyTheRegexErrorUntilTheQueryOrTheModeChanges)
{
    // Read literally, "a(" occurs twice here; read as an expression, its group is never closed.
    workspace.write(QStringLiteral("a.txt"), "a( a(");
    completedRun(QStringLiteral("a("), {"a.txt"});
    const SearchState completed = bloc->state();
    QString message;
    try {
        // Takes the expected text from the parser itself, so the test doesn't depend on its
        // wording. The assertion below makes sure that it did throw.
        core::searchPatternOf(QStringLiteral("a("), true, false, false);
    } catch (const varnel::FormatError& error) {
        message = error.message();
    }
    ASSERT_FALSE(message.isEmpty());

    send(SearchRegexToggled{});
    send(SearchRequested{});
    // Apart from the mode and the error, everything equals the completed run. The expression is
    // thus checked before the old hits and counts are dropped.
    EXPECT_EQ(bloc->state(), completed.copyWith({.isRegex = true, .regexError = message}));
    EXPECT_EQ(bloc->collector().hits().size(), 2);

    // The other options neither clear it nor start a run.
    send(SearchCaseToggled{});
    send(SearchWholeWordToggled{});
    send(SearchPreserveCaseToggled{});
    EXPECT_EQ(bloc->state(), completed.copyWith({.isRegex = true, .matchCase = true, .wholeWord = true, .preserveCase = true,
                                                 .regexError = message}));
    EXPECT_EQ(bloc->collector().hits().size(), 2);

    // The text is the one already set, so the event itself clears the error, not a differing
    // query.
    send(SearchQueryChanged{QStringLiteral("a(")});
    EXPECT_EQ(bloc->state().regexError, std::nullopt);
    send(SearchRequested{});
    EXPECT_EQ(bloc->state().regexError, message);
    send(SearchRegexToggled{});
    EXPECT_EQ(bloc->state().regexError, std::nullopt);
    EXPECT_FALSE(bloc->state().isRegex);
}

TEST_F(SearchBlocTest, ARefusedExcludeNamesThePatternAndTheMessageUntilTheExcludesChange)
{
    workspace.write(QStringLiteral("a.txt"), "foo");
    QString message;
    try {
        workspace::GitignoreRule::parse(QStringLiteral("[z-a]"));
    } catch (const varnel::FormatError& error) {
        message = error.message();
    }
    ASSERT_FALSE(message.isEmpty());
    batches = {{"a.txt"}};

    // Commas and line breaks separate the patterns and the space around each is trimmed, so this
    // gives "ok" and "[z-a]", whose range runs backwards.
    send(SearchExcludesChanged{QStringLiteral("ok,\n [z-a] ")});
    searchFor(QStringLiteral("foo"));
    // The error quotes the trimmed pattern, not " [z-a] " as typed.
    EXPECT_EQ(bloc->state().excludeError, QStringLiteral("[z-a] — ") + message);
    EXPECT_EQ(bloc->state().phase, SearchPhase::idle);

    send(SearchExcludesChanged{QStringLiteral("ok")});
    EXPECT_EQ(bloc->state().excludeError, std::nullopt);
    send(SearchRequested{});
    ASSERT_TRUE(settled());
    EXPECT_EQ(bloc->state().matchCount, 1);
}

TEST_F(SearchBlocTest, ACompletedRunTakesItsFileCountsFromTheSearchSummary)
{
    workspace.write(QStringLiteral("two.txt"), "foo\nfoo");
    workspace.write(QStringLiteral("one.txt"), "foo");
    workspace.write(QStringLiteral("none.txt"), "bar");
    // These two bytes are not valid UTF-8. The file counts as binary, and its "foo" is not
    // reported.
    workspace.write(QStringLiteral("binary.txt"), "foo \xff\xfe");
    workspace.write(QStringLiteral("build/out.txt"), "foo");
    workspace.write(QStringLiteral("gen/x.txt"), "foo");
    workspace.write(QStringLiteral("old.txt"), "foo");
    // Empty entries between separators are dropped, leaving "build/", "gen" and "old.txt". Each
    // excludes one of the listed files, which makes the 3 expected below.
    send(SearchExcludesChanged{QStringLiteral("  build/ ,, gen\n\nold.txt ")});
    completedRun(QStringLiteral("foo"), {"two.txt", "one.txt", "none.txt", "binary.txt", "build/out.txt", "gen/x.txt", "old.txt"});

    const SearchState& state = bloc->state();
    // Two matches in two.txt and one in one.txt. none.txt is searched but appears in none of the
    // counts.
    EXPECT_EQ(state.matchCount, 3);
    EXPECT_EQ(state.fileCount, 2);
    EXPECT_EQ(state.skippedBinaryCount, 1);
    EXPECT_EQ(state.excludedFileCount, 3);
    EXPECT_EQ(bloc->collector().pathKeys(), (QList<QString>{"two.txt", "one.txt"}));
}

TEST_F(SearchBlocTest, StoppingWithoutARunKeepsTheHitsAndCounts)
{
    workspace.write(QStringLiteral("a.txt"), "foo");
    completedRun(QStringLiteral("foo"), {"a.txt"});
    const SearchState completed = bloc->state();

    send(SearchStopped{});
    EXPECT_EQ(bloc->state(), completed.copyWith({.phase = SearchPhase::stopped}));
    EXPECT_EQ(bloc->collector().hits().size(), 1);
}

TEST_F(SearchBlocTest, AStopOrClearDuringARunEndsItsReports)
{
    struct Case {
        const char* name;
        SearchEvent event;
        SearchPhase phase;
        // A stop keeps the hit from a.txt on show, while a clear drops it.
        qsizetype hitsKept;
    };
    const QList<Case> cases = {
        {"stop", SearchStopped{}, SearchPhase::stopped, 1},
        {"clear", SearchCleared{}, SearchPhase::idle, 0},
    };
    workspace.write(QStringLiteral("a.txt"), "foo");
    workspace.write(QStringLiteral("b.txt"), "foo");
    workspace.write(QStringLiteral("c.txt"), "foo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case opened its gate for good. Without a new one, b.txt would be fed at
        // once and the run could end before the event is sent.
        gate = Completer<>();
        batches = {{"a.txt"}, {"b.txt"}};
        searchFor(QStringLiteral("foo"));
        ASSERT_TRUE(matchesReach(1));

        // Taken before the event, so the count below covers whatever the ended run may still
        // publish.
        const qsizetype emitted = states.size();
        send(c.event);
        EXPECT_EQ(bloc->state().phase, c.phase);
        EXPECT_EQ(bloc->collector().hits().size(), c.hitsKept);
        // The stopped walk goes on when the gate opens; a later run completes after whatever the
        // stopped one still had in flight, none of which reaches the bloc.
        gate.complete();
        batches = {{"c.txt"}};
        searchFor(QStringLiteral("foo"));
        ASSERT_TRUE(settled());
        const auto completions = std::count_if(states.cbegin() + emitted, states.cend(), [](const SearchState& state) {
            return state.phase == SearchPhase::completed;
        });
        // A late report from the ended run would make this two.
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(bloc->state().phase, SearchPhase::completed);
        // The new run has replaced the kept a.txt, and b.txt from the old walk never got in.
        EXPECT_EQ(bloc->collector().pathKeys(), QList<QString>{"c.txt"});
        EXPECT_EQ(bloc->state().matchCount, 1);
    }
}

TEST_F(SearchBlocTest, ClearingEmptiesTheQueryHitsCountsAndErrorsAndKeepsTheOptions)
{
    workspace.write(QStringLiteral("a.txt"), "Foo");
    send(SearchRegexToggled{});
    send(SearchCaseToggled{});
    send(SearchWholeWordToggled{});
    send(SearchPreserveCaseToggled{});
    send(SearchExcludesChanged{QStringLiteral("build/")});
    completedRun(QStringLiteral("Fo+"), {"a.txt"});
    // The refused run leaves the hits and counts of "Fo+" in place, so the clear has all of them
    // to empty.
    searchFor(QStringLiteral("(")); // leaves a regex error
    ASSERT_TRUE(bloc->state().regexError.has_value());

    send(SearchCleared{});
    EXPECT_EQ(bloc->state(), (SearchState{.isRegex = true, .matchCase = true, .wholeWord = true, .preserveCase = true,
                                          .excludes = QStringLiteral("build/")}));
    EXPECT_TRUE(bloc->collector().isEmpty());

    const qsizetype emitted = states.size();
    send(SearchQueryChanged{QStringLiteral("x")});
    send(SearchQueryChanged{QStringLiteral("x")});
    // Setting the same query again changes nothing, so only the first event publishes a state.
    EXPECT_EQ(states.size(), emitted + 1);
}

TEST_F(SearchBlocTest, AfterCloseTheRunGoesOnButNothingIsCollectedOrPublished)
{
    workspace.write(QStringLiteral("a.txt"), "foo");
    workspace.write(QStringLiteral("b.txt"), "foo");
    batches = {{"a.txt"}, {"b.txt"}};
    searchFor(QStringLiteral("foo"));
    ASSERT_TRUE(matchesReach(1));

    // Closed with one hit in and b.txt still behind the gate, so the state freezes in the running
    // phase.
    varnel::testing::runTask(bloc->close());
    const qsizetype emitted = states.size();
    send(SearchCleared{});
    send(SearchQueryChanged{QStringLiteral("other")});
    gate.complete();
    // Closing leaves the run going: it finishes in the background.
    ASSERT_TRUE(pumpUntil([&] { return search->lastSummary().has_value(); }));
    // Both files were searched, though the collector stays at the one hit it held when the bloc
    // closed.
    EXPECT_EQ(search->lastSummary()->fileCount, 2);
    EXPECT_EQ(states.size(), emitted);
    EXPECT_EQ(bloc->state().phase, SearchPhase::running);
    EXPECT_EQ(bloc->collector().hits().size(), 1);
    EXPECT_TRUE(bloc->isClosed());
}

TEST_F(SearchBlocTest, DeletingTheBlocWhileARunStreamsIsHarmless)
{
    workspace.write(QStringLiteral("a.txt"), "foo");
    // 5000 matching lines keep hits coming for a while after their receiver is gone.
    workspace.write(QStringLiteral("b.txt"), QByteArray("foo\n").repeated(5000));
    batches = {{"a.txt"}, {"b.txt"}};
    searchFor(QStringLiteral("foo"));
    ASSERT_TRUE(matchesReach(1));

    // Deleted before the gate opens, so every hit from b.txt arrives without a bloc.
    bloc.reset();
    gate.complete();
    ASSERT_TRUE(pumpUntil([&] { return search->lastSummary().has_value(); }));
    EXPECT_EQ(search->lastSummary()->fileCount, 2);
}

} // namespace
} // namespace varnel::search_app
