/*
 * Runs WorkspaceSearch from request to last hit over real files. A search takes its files from a
 * function passed to the constructor, which either returns a full list or feeds batches while it
 * is still walking; hits then arrive through a SearchHitStream, and a finished search leaves a
 * summary. collect() records what the stream delivers and finish() also runs the event loop until
 * the stream ends. Completers hold the file listing back where a test needs a search to be under
 * way while it cancels, replaces or refuses another.
 */
#include "workspace/search/workspace_search.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/search/search_exclude_exception.h"
#include "workspace/search/search_worker.h"
#include "workspace/search/search_workspace_use_case.h"

#include <gtest/gtest.h>

namespace varnel::workspace {
namespace {

using varnel::testing::pumpUntil;

// A null error together with ended set means that the stream closed normally.
struct Collected {
    QList<SearchHit> hits;
    bool ended = false;
    std::exception_ptr error;
};

// Returns at once, usually before any hit has arrived. The listeners share ownership of the
// record, so it stays valid for late events even if the test has let go of it.
std::shared_ptr<Collected> collect(const std::shared_ptr<SearchHitStream>& stream)
{
    auto out = std::make_shared<Collected>();
    stream->listen([out](const SearchHit& hit) { out->hits.append(hit); },
                   [out](std::exception_ptr error) {
                       out->ended = true;
                       out->error = error;
                   });
    return out;
}

class WorkspaceSearchTest : public varnel::testing::WorkspaceTest {
protected:
    // Gives the search a fixed file list, which may name files that don't exist; the lambda keeps
    // its own copy.
    WorkspaceSearch searchOver(QList<QString> files)
    {
        return WorkspaceSearch([files]() -> QCoro::Task<QList<QString>> { co_return files; }, workspace.root());
    }

    // If the stream doesn't end in time, a failure is recorded and the hits so far are returned,
    // so the caller's own checks still run.
    std::shared_ptr<Collected> finish(const std::shared_ptr<SearchHitStream>& stream)
    {
        auto collected = collect(stream);
        EXPECT_TRUE(pumpUntil([&] { return collected->ended; }));
        return collected;
    }
};

TEST_F(WorkspaceSearchTest, StreamsHitsAndRecordsTheSummary)
{
    // Lines are split at the line feed alone, so the carriage return stays in the text of each
    // expected hit.
    workspace.write(QStringLiteral("a.txt"), "foo bar\r\nxx foo foo\r\n");
    workspace.write(QStringLiteral("nul.bin"), QByteArray("foo\0bar", 7));
    // These bytes aren't valid UTF-8, so the file is skipped as a whole, although "foo" comes
    // before them. The NUL byte in "nul.bin" is valid and doesn't stop that file from being
    // searched.
    workspace.write(QStringLiteral("bad.bin"), "foo \xff\xfe");
    workspace.write(QStringLiteral("none.txt"), "nothing here");
    workspace.write(QStringLiteral("build/keep.txt"), "foo");
    auto search = searchOver({"a.txt", "nul.bin", "bad.bin", "none.txt", "missing.txt", "build/keep.txt"});

    // The second pattern tries to bring back a file below an excluded folder. As in gitignore
    // rules, that has no effect, and "build/keep.txt" gives no hit.
    const auto result = finish(search.search(QStringLiteral("foo"), false, false, false, {"build/", "!build/keep.txt"}));
    EXPECT_EQ(result->error, nullptr);
    const QList<SearchHit> expected{
        {"a.txt", 1, 1, "foo bar\r", 3},
        {"a.txt", 2, 4, "xx foo foo\r", 3},
        {"a.txt", 2, 8, "xx foo foo\r", 3},
        {"nul.bin", 1, 1, QString::fromUtf8("foo\0bar", 7), 3},
    };
    EXPECT_EQ(result->hits, expected);
    // The numbers are files with hits ("a.txt", "nul.bin"), files that couldn't be searched
    // ("bad.bin", "missing.txt") and excluded files ("build/keep.txt"). "none.txt" was searched
    // without a hit and is in none of them.
    EXPECT_EQ(search.lastSummary(), (SearchSummary{2, 2, 1}));
}

TEST_F(WorkspaceSearchTest, MatchesLineByLineWithEcmaScriptRules)
{
    workspace.write(QStringLiteral("r.txt"), "ab\r\n\xf0\x9f\x98\x80x\nq");
    auto search = searchOver({"r.txt"});
    // In ECMAScript "." doesn't match a carriage return, so the match on "ab\r" is "b" with length
    // 1 and not 2.
    EXPECT_EQ(finish(search.search(QStringLiteral("b.*"), true, true, false, {}))->hits,
              (QList<SearchHit>{{"r.txt", 1, 2, "ab\r", 1}}));
    // Columns count UTF-16 code units; empty matches advance one unit at a time.
    EXPECT_EQ(finish(search.search(QStringLiteral("x"), false, true, false, {}))->hits,
              (QList<SearchHit>{{"r.txt", 2, 3, QString::fromUtf8("\xf0\x9f\x98\x80x"), 1}}));
    // Empty matches at every code unit, except between the halves of a surrogate pair; "q" then its end.
    EXPECT_EQ(finish(search.search(QStringLiteral("q*"), true, true, false, {}))->hits.size(), 4 + 3 + 2);
}

TEST_F(WorkspaceSearchTest, EveryKindOfQueryCountsColumnsInTheDecodedLine)
{
    // A byte-order mark is the first character of line 1 (a word character); the emoji counts two units.
    workspace.write(QStringLiteral("u.txt"), "\xef\xbb\xbf" "foo\n\xea\xb0\x92 foo \xf0\x9f\x98\x80 foo\n");
    auto search = searchOver({"u.txt"});
    const QString first = QChar(0xFEFF) + QStringLiteral("foo");
    const QString second = QString::fromUtf8("\xea\xb0\x92 foo \xf0\x9f\x98\x80 foo");
    const SearchHit afterMark{"u.txt", 1, 2, first, 3};
    const QList<SearchHit> onLineTwo{{"u.txt", 2, 3, second, 3}, {"u.txt", 2, 10, second, 3}};
    const struct {
        const char* query;
        bool isRegex, matchCase, wholeWord;
        QList<SearchHit> expected;
    } cases[] = {
        {"foo", false, true, false, QList<SearchHit>{afterMark} + onLineTwo},
        {"FOO", false, false, false, QList<SearchHit>{afterMark} + onLineTwo},
        {"f.o", true, true, false, QList<SearchHit>{afterMark} + onLineTwo},
        {"foo", false, true, true, onLineTwo},
        {"^.foo", true, true, false, {{"u.txt", 1, 1, first, 4}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(finish(search.search(QString::fromUtf8(c.query), c.isRegex, c.matchCase, c.wholeWord, {}))->hits, c.expected)
            << c.query;
}

TEST_F(WorkspaceSearchTest, SearchesWhatTheWalkFoundWhileTheWalkGoesOn)
{
    workspace.write(QStringLiteral("a.txt"), "foo");
    workspace.write(QStringLiteral("b/c.txt"), "foo");
    workspace.write(QStringLiteral("d.txt"), "foo foo");
    varnel::Completer<> rest;
    WorkspaceSearch search(
        [rest](WorkspaceSearch::FeedSearchableFiles feed) -> QCoro::Task<void> {
            feed({"a.txt", "b/c.txt"});
            // The walk pauses here until the test completes "rest", so a hit seen before that must
            // come from the first batch.
            co_await rest.future();
            feed({"d.txt", "missing.txt"});
        },
        workspace.root());

    const auto result = collect(search.search(QStringLiteral("foo"), false, true, false, {"b/"}));
    ASSERT_TRUE(pumpUntil([&] { return !result->hits.isEmpty(); }));
    // The first batch has been searched, but the stream must stay open while the walk may still
    // feed more files.
    EXPECT_FALSE(result->ended);
    rest.complete();
    ASSERT_TRUE(pumpUntil([&] { return result->ended; }));
    EXPECT_EQ(result->hits, (QList<SearchHit>{{"a.txt", 1, 1, "foo", 3}, {"d.txt", 1, 1, "foo foo", 3}, {"d.txt", 1, 5, "foo foo", 3}}));
    // The counts add up over both batches: hits in "a.txt" and "d.txt", "missing.txt" unreadable,
    // "b/c.txt" excluded.
    EXPECT_EQ(search.lastSummary(), (SearchSummary{2, 1, 1}));
}

TEST_F(WorkspaceSearchTest, CancelTellsTheWalkToStop)
{
    workspace.write(QStringLiteral("a.txt"), "foo");
    varnel::Completer<> rest;
    // Empty until the walk has fed its second batch, which tells "not asked yet" apart from a
    // refusal.
    std::optional<bool> laterFeedWanted;
    WorkspaceSearch search(
        [&](WorkspaceSearch::FeedSearchableFiles feed) -> QCoro::Task<void> {
            feed({"a.txt"});
            co_await rest.future();
            laterFeedWanted = feed({"a.txt"});
        },
        workspace.root());

    const auto result = collect(search.search(QStringLiteral("foo"), false, true, false, {}));
    ASSERT_TRUE(pumpUntil([&] { return !result->hits.isEmpty(); }));
    // The cancel must finish before "rest" is completed; otherwise the second feed could still
    // belong to a live search and be accepted.
    varnel::testing::runTask(search.cancel());
    rest.complete();
    // The walk writes to locals of this test through references, so the test waits for its last
    // write before returning.
    ASSERT_TRUE(pumpUntil([&] { return laterFeedWanted.has_value(); }));
    EXPECT_FALSE(*laterFeedWanted);
    // The same file was offered twice, so a second hit would mean that the refused batch was
    // searched after all.
    EXPECT_EQ(result->hits.size(), 1);
    EXPECT_EQ(search.lastSummary(), std::nullopt);
}

TEST_F(WorkspaceSearchTest, AFileWithMoreHitsThanASliceCountsOnceAndKeepsItsOrder)
{
    // Enough hits for two full slices and a partial one, so the search has to leave the file and
    // resume it at the right place more than once.
    const int lines = 2 * SearchWorker::kHitsPerSlice + 5;
    workspace.write(QStringLiteral("many.txt"), QByteArray("x\n").repeated(lines));
    auto search = searchOver({"many.txt"});
    const auto hits = finish(search.search(QStringLiteral("x"), false, true, false, {}))->hits;
    ASSERT_EQ(hits.size(), lines);
    // A hit lost, repeated or reordered where two slices meet would break the run of line numbers.
    for (int i = 0; i < lines; ++i)
        ASSERT_EQ(hits.at(i).line, i + 1);
    // Counting the file once per slice would give more than 1 here.
    EXPECT_EQ(search.lastSummary(), (SearchSummary{1, 0, 0}));
}

TEST_F(WorkspaceSearchTest, MatchesNeverSpanOrSeeAcrossLines)
{
    workspace.write(QStringLiteral("m.txt"), "xa\nb a b\nfoo\n-foo\nafoo\nfoo");
    auto search = searchOver({"m.txt"});
    auto lines = [&](const char* query, bool isRegex, bool wholeWord) {
        QList<qint64> out;
        const auto collected = finish(search.search(QString::fromUtf8(query), isRegex, true, wholeWord, {}));
        for (const SearchHit& hit : collected->hits)
            out.append(hit.line * 100 + hit.column);
        return out;
    };
    // "\s" would also match a line feed, so searching the whole file as one text would report a
    // hit at 102 as well.
    EXPECT_EQ(lines("a\\sb", true, false), (QList<qint64>{203}));
    // "^" and "$" hold at the ends of every line without a multiline flag in the query.
    EXPECT_EQ(lines("^foo", true, false), (QList<qint64>{301, 601}));
    EXPECT_EQ(lines("foo$", true, false), (QList<qint64>{301, 402, 502, 601}));
    EXPECT_EQ(lines("foo", false, true), (QList<qint64>{301, 402, 601}));
    // The lookbehind sees the text before the match within its line: the "a" in "afoo" rules out
    // 502, while the hyphen allows 402.
    EXPECT_EQ(lines("(?<![a-z])foo", true, false), (QList<qint64>{301, 402, 601}));
}

TEST_F(WorkspaceSearchTest, RefusesBadRequestsWithoutTouchingTheRunningSearch)
{
    // Left open so that the first search is still waiting for its file list while the bad requests
    // are made.
    varnel::Completer<QList<QString>> files;
    WorkspaceSearch search([files]() { return files.future(); }, workspace.root());
    workspace.write(QStringLiteral("a.txt"), "foo");
    auto running = collect(search.search(QStringLiteral("foo"), false, false, false, {}));

    // A blank query is refused by an exception from search() itself and not through the stream, so
    // the caller gets no stream to listen to.
    try {
        search.search(QStringLiteral("  "), false, false, false, {});
        ADD_FAILURE() << "blank query accepted";
    } catch (const varnel::InvalidArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("query"));
        EXPECT_EQ(error.message(), QStringLiteral("빈 검색어로는 검색하지 않습니다"));
    }
    EXPECT_THROW(search.search(QStringLiteral("(x"), true, false, false, {}), varnel::FormatError);
    try {
        // The first pattern is valid and the second has its range reversed; the exception has to
        // name the one that failed.
        search.search(QStringLiteral("foo"), false, false, false, {"ok", "[z-a]"});
        ADD_FAILURE() << "bad exclude accepted";
    } catch (const SearchExcludeException& error) {
        EXPECT_EQ(error.pattern(), QStringLiteral("[z-a]"));
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("SearchExcludeException([z-a]): ")));
    }

    // The first search can still finish with its hit, which shows that none of the three refusals
    // cancelled or replaced it.
    files.complete(QList<QString>{"a.txt"});
    ASSERT_TRUE(pumpUntil([&] { return running->ended; }));
    EXPECT_EQ(running->hits.size(), 1);
}

TEST_F(WorkspaceSearchTest, NewerSearchSilencesTheOlderOne)
{
    workspace.write(QStringLiteral("a.txt"), "first second");
    // One pending list for each search, handed out in call order, so the test decides when either
    // listing arrives.
    QList<varnel::Completer<QList<QString>>> lists{{}, {}};
    int calls = 0;
    WorkspaceSearch search([&]() { return lists[calls++].future(); }, workspace.root());

    auto first = collect(search.search(QStringLiteral("first"), false, false, false, {}));
    auto second = collect(search.search(QStringLiteral("second"), false, false, false, {}));
    // The older stream ends as soon as the newer search starts, before the event loop has run
    // again.
    EXPECT_TRUE(first->ended);
    // The older list is delivered first and its file does contain "first", so a search that was
    // still alive would have the chance to report it.
    lists[0].complete(QList<QString>{"a.txt"});
    lists[1].complete(QList<QString>{"a.txt"});
    ASSERT_TRUE(pumpUntil([&] { return second->ended; }));
    EXPECT_TRUE(first->hits.isEmpty());
    EXPECT_EQ(second->hits, (QList<SearchHit>{{"a.txt", 1, 7, "first second", 6}}));
    // The summary belongs to the newer search; the older one adds nothing to it.
    EXPECT_EQ(search.lastSummary(), (SearchSummary{1, 0, 0}));
}

TEST_F(WorkspaceSearchTest, CancelEndsTheStreamAndRecordsNothing)
{
    auto search = searchOver({});
    // Cancelling when no search has been started must simply complete.
    varnel::testing::runTask(search.cancel());
    QList<QString> many;
    // 200 files with 50 hits each leave plenty of work after the first hit, so the cancel arrives
    // in the middle of the search.
    for (int i = 0; i < 200; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        workspace.write(name, QByteArray("hit\n").repeated(50));
        many.append(name);
    }
    auto busy = searchOver(many);
    auto result = collect(busy.search(QStringLiteral("hit"), false, false, false, {}));
    ASSERT_TRUE(pumpUntil([&] { return !result->hits.isEmpty(); }));
    varnel::testing::runTask(busy.cancel());
    EXPECT_TRUE(result->ended);
    const auto seen = result->hits.size();
    // The condition can't become true, so this just keeps the event loop running for 200 ms,
    // giving late hits a chance to arrive.
    pumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(result->hits.size(), seen);
    // A cancelled search leaves no summary, so partial counts can't be mistaken for a full result.
    EXPECT_EQ(busy.lastSummary(), std::nullopt);
}

TEST_F(WorkspaceSearchTest, FailedListingEndsTheStreamWithTheFailure)
{
    WorkspaceSearch search([]() -> QCoro::Task<QList<QString>> {
        // The failure happens inside the listing task, after search() has accepted the request, so
        // it is reported through the stream. The co_return below isn't reached but makes the
        // lambda a coroutine.
        throw varnel::StateError(QStringLiteral("walk failed"));
        co_return QList<QString>();
    }, workspace.root());
    SearchWorkspaceUseCase useCase(std::make_shared<WorkspaceSearch>(std::move(search)));
    const auto result = finish(useCase.call(QStringLiteral("x")));
    // This has to stop the test when there is no error, because rethrowing a null exception_ptr is
    // undefined behaviour.
    ASSERT_NE(result->error, nullptr);
    EXPECT_THROW(std::rethrow_exception(result->error), varnel::StateError);
}

} // namespace
} // namespace varnel::workspace
