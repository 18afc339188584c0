/*
 * Pins down SearchState as a value: copying with changes, equality and hash, the rule for starting
 * a run, splitting the excludes text, and printing. The states are built with designated
 * initializers, so a test names just the fields it cares about and the others keep their defaults.
 */
#include "search_app/search/search_state.h"

#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

TEST(SearchState, CopyWithKeepsWhatIsNotGivenAndTheClearFlagsWin)
{
    // Both errors are set at the start, so a kept error can be told apart from one that fell back
    // to the empty default.
    const SearchState start{.query = QStringLiteral("foo"), .excludes = QStringLiteral("build"), .matchCount = 3,
                            .regexError = QStringLiteral("bad"), .excludeError = QStringLiteral("worse")};

    const SearchState kept = start.copyWith({.wholeWord = true});
    EXPECT_EQ(kept.query, QStringLiteral("foo"));
    EXPECT_EQ(kept.matchCount, 3);
    EXPECT_TRUE(kept.wholeWord);
    EXPECT_EQ(kept.regexError, QStringLiteral("bad"));

    // New text and the clear flag are given together; the flag wins and the error ends as nullopt.
    const SearchState cleared = start.copyWith({.regexError = QStringLiteral("new"), .excludeError = QStringLiteral("new"),
                                                .clearRegexError = true, .clearExcludeError = true});
    EXPECT_EQ(cleared.regexError, std::nullopt);
    EXPECT_EQ(cleared.excludeError, std::nullopt);
    EXPECT_EQ(start.copyWith({.regexError = QStringLiteral("new")}).regexError, QStringLiteral("new"));
}

TEST(SearchState, EqualityAndHashCoverEveryField)
{
    const SearchState base;
    // Each entry differs from base in one field. The last two hold an optional that contains a
    // QString, which must not equal an optional without a value.
    const QList<SearchState> changed = {
        base.copyWith({.query = QStringLiteral("q")}),
        base.copyWith({.isRegex = true}),
        base.copyWith({.matchCase = true}),
        base.copyWith({.wholeWord = true}),
        base.copyWith({.preserveCase = true}),
        base.copyWith({.excludes = QStringLiteral("x")}),
        base.copyWith({.phase = SearchPhase::stopped}),
        base.copyWith({.matchCount = 1}),
        base.copyWith({.fileCount = 1}),
        base.copyWith({.skippedBinaryCount = 1}),
        base.copyWith({.excludedFileCount = 1}),
        base.copyWith({.regexError = QString()}),
        base.copyWith({.excludeError = QString()}),
    };
    for (const SearchState& other : changed) {
        SCOPED_TRACE(other.toString().toStdString());
        EXPECT_NE(other, base);
        // Unequal values may share a hash in general; for these samples a difference shows that
        // the changed field feeds the hash.
        EXPECT_NE(qHash(other), qHash(base));
    }
    // Equal states built separately must hash alike, or lookups in a QHash or QSet would miss
    // them.
    EXPECT_EQ(SearchState().copyWith({.query = QStringLiteral("q")}), changed.first());
    EXPECT_EQ(qHash(SearchState().copyWith({.query = QStringLiteral("q")})), qHash(changed.first()));
}

TEST(SearchState, CanRunNeedsANonBlankQueryAndNoRunInProgress)
{
    struct Case {
        const char* query;
        SearchPhase phase;
        bool canRun;
    };
    // Whitespace alone counts as blank in a phase that otherwise allows a run, while a leading
    // space before text does not block it.
    const QList<Case> cases = {
        {"", SearchPhase::idle, false},
        {" \t\n ", SearchPhase::completed, false},
        {" foo", SearchPhase::idle, true},
        {"foo", SearchPhase::stopped, true},
        {"foo", SearchPhase::completed, true},
        {"foo", SearchPhase::running, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((SearchState{.query = QString::fromUtf8(c.query), .phase = c.phase}.canRun()), c.canRun);
    }
}

TEST(SearchState, ExcludePatternsAreTheTrimmedNonEmptyPiecesInOrder)
{
    // Commas and newlines both separate: the pieces "  a ", "", " b", "" and "c " leave a, b and
    // c.
    EXPECT_EQ(SearchState{.excludes = QStringLiteral("  a ,, b\n\nc ")}.excludePatterns(), (QList<QString>{"a", "b", "c"}));
    // The carriage return is trimmed away as whitespace, and the repeated b stays, so duplicates
    // are not merged.
    EXPECT_EQ(SearchState{.excludes = QStringLiteral("b,a,\r\nb")}.excludePatterns(), (QList<QString>{"b", "a", "b"}));
    EXPECT_EQ(SearchState{.excludes = QStringLiteral(" , \n")}.excludePatterns(), QList<QString>{});
}

TEST(SearchState, PrintsEveryFieldWithTheQueryAsTyped)
{
    // The "%1" in the query would be replaced by a later value if toString() chained
    // QString::arg() calls.
    const SearchState state{.query = QStringLiteral("%1 x"), .phase = SearchPhase::running, .matchCount = 2,
                            .regexError = QStringLiteral("bad")};
    EXPECT_EQ(state.toString(),
              QStringLiteral("SearchState(query: %1 x, isRegex: false, matchCase: false, wholeWord: false, "
                             "preserveCase: false, excludes: , phase: SearchPhase.running, matchCount: 2, fileCount: 0, "
                             "skippedBinaryCount: 0, excludedFileCount: 0, regexError: bad, excludeError: null)"));
}

} // namespace
} // namespace varnel::search_app
