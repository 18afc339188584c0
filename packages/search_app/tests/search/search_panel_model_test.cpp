/*
 * Checks the panel's texts and the rules for when its actions are offered, without a scene. The
 * free functions searchSummary and searchHitPreview run over tables of cases. SearchPanelModel
 * gets whole states through setState, as it would from a bloc, while the fixture records the
 * events it sends and the replacements it starts.
 */
#include "search_app/search/search_panel_model.h"

#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

// Fields not named in `changes` keep their defaults.
SearchState stateWith(SearchState::Changes changes)
{
    return SearchState{}.copyWith(changes);
}

TEST(SearchPanelTextTest, SummaryJoinsThePartsThatApply)
{
    // Parts with a zero count are left out, except the match count: the third case reads "0건"
    // without a file part. An idle state gives no summary at all, even with 4 matches.
    const struct {
        SearchState::Changes changes;
        std::optional<QString> summary;
    } cases[] = {
        {{.phase = SearchPhase::completed, .matchCount = 3, .fileCount = 2, .skippedBinaryCount = 0, .excludedFileCount = 1},
         QStringLiteral("3건 · 2개 파일 · 1개 파일 제외")},
        {{.phase = SearchPhase::stopped, .matchCount = 5}, QStringLiteral("5건 · 중지됨")},
        {{.phase = SearchPhase::completed, .matchCount = 0, .fileCount = 0, .skippedBinaryCount = 2},
         QStringLiteral("0건 · 2개 건너뜀")},
        {{.phase = SearchPhase::running, .matchCount = 7}, QStringLiteral("7건")},
        {{.phase = SearchPhase::idle, .matchCount = 4}, std::nullopt},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(searchSummary(stateWith(testCase.changes)), testCase.summary);
}

TEST(SearchPanelTextTest, PreviewCutsExactlyTheMatchAfterLeadingWhiteSpace)
{
    // Columns count from 1 in the whole line, while the preview drops its leading white space.
    // Column 7 of "\t\tfoo bar" is index 6, less two tabs is 4, so "foo " comes before the match.
    // A match that begins in the dropped space starts at the first shown character; lengths and
    // columns past the end are cut to the line.
    const struct {
        QString line;
        qint64 column, length;
        SearchHitPreview preview;
    } cases[] = {
        {"\t\tfoo bar", 7, 3, {"foo ", "bar", ""}},
        {"  x", 1, 1, {"", "x", ""}},
        {"abc", 2, 99, {"a", "bc", ""}},
        {"abc", 9, 1, {"abc", "", ""}},
    };
    for (const auto& testCase : cases) {
        const workspace::SearchHit hit{"a.txt", 1, testCase.column, testCase.line, testCase.length};
        EXPECT_EQ(searchHitPreview(hit), testCase.preview) << testCase.line.toStdString();
    }
}

class SearchPanelModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps only the variant index, enough to tell which kind of event was sent.
        model.setEventSink([this](const SearchEvent& event) { events.append(event.index()); });
        model.setReplaceAllAction([this] { ++replaceAllRuns; });
    }
    // Plays a run as two states, running and then completed, because states are all the model has
    // to learn which inputs a run used.
    void runTo(const QString& query, qint64 matches)
    {
        model.setState(model.state().copyWith({.query = query, .phase = SearchPhase::running, .matchCount = 0}));
        model.setState(model.state().copyWith({.phase = SearchPhase::completed, .matchCount = matches}));
    }

    SearchPanelModel model;
    QList<size_t> events;
    int replaceAllRuns = 0;
};

TEST_F(SearchPanelModelTest, RunIsOfferedOnlyForAQueryAndStopsWhileRunning)
{
    model.setState(stateWith({.query = "   "}));
    EXPECT_FALSE(model.canRun());
    // Calling submit directly is refused as well, not just reported through canRun.
    model.submit();
    EXPECT_TRUE(events.isEmpty());

    model.setState(stateWith({.query = "foo"}));
    model.submit();
    EXPECT_EQ(events, QList<size_t>{SearchEvent(SearchRequested{}).index()});

    model.setState(stateWith({.query = "foo", .phase = SearchPhase::running}));
    EXPECT_TRUE(model.running());
    EXPECT_FALSE(model.canRun());
}

TEST_F(SearchPanelModelTest, ReplaceAllNeedsMatchesAnIdleRunAndTheShownRunsInputs)
{
    model.setState(stateWith({.query = "foo", .phase = SearchPhase::running, .matchCount = 2}));
    EXPECT_FALSE(model.canReplaceAll());
    runTo("foo", 0);
    EXPECT_FALSE(model.canReplaceAll());
    runTo("foo", 3);
    EXPECT_TRUE(model.canReplaceAll());

    // A changed pattern must not be applied to the files the old one found.
    model.setState(model.state().copyWith({.query = "fob"}));
    EXPECT_FALSE(model.canReplaceAll());
    // The action checks the condition again, so a stale button press does nothing.
    model.replaceAll();
    EXPECT_EQ(replaceAllRuns, 0);
    // Going back to the old query is enough: the inputs are compared with those of the run, not
    // marked as touched.
    model.setState(model.state().copyWith({.query = "foo"}));
    EXPECT_TRUE(model.canReplaceAll());
    model.setState(model.state().copyWith({.isRegex = true}));
    EXPECT_FALSE(model.canReplaceAll());
    // Puts the mode back in the same step, so the excludes are the only difference left.
    model.setState(model.state().copyWith({.isRegex = false, .excludes = "build/"}));
    EXPECT_FALSE(model.canReplaceAll());

    // A new run makes its own inputs the ones to compare with.
    runTo("fob", 1);
    EXPECT_TRUE(model.canReplaceAll());
    model.replaceAll();
    EXPECT_EQ(replaceAllRuns, 1);

    // Without an action there is nothing to run, so the offer goes away despite the matches.
    model.setReplaceAllAction({});
    EXPECT_FALSE(model.canReplaceAll());
}

TEST_F(SearchPanelModelTest, TogglesErrorsAndFailuresReadAsShown)
{
    EXPECT_EQ(model.toggleLabel("정규식", true), "정규식 켜짐");
    EXPECT_EQ(model.toggleLabel("정규식", false), "정규식 꺼짐");
    model.setState(stateWith({.regexError = "missing )", .excludeError = "bad [" }));
    EXPECT_EQ(model.regexErrorLine(), "정규식 오류: missing )");
    EXPECT_EQ(model.excludeErrorLine(), "제외 패턴 오류: bad [");

    bool dismissed = false;
    model.setDismissAction([&] { dismissed = true; });
    model.setReplaceFailures({{"lib/a.txt", "권한 없음"}, {"b.txt", "디스크 가득 참"}});
    EXPECT_EQ(model.replaceFailureText(), "lib/a.txt — 권한 없음\nb.txt — 디스크 가득 참");
    // Dismissing both calls the action and empties the list in the model.
    model.dismissReplaceFailures();
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(model.hasReplaceFailures());
}

} // namespace
} // namespace varnel::search_app
