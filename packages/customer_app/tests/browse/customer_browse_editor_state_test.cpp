/*
 * Checks the state behind the guest editor without a scene: the chosen example and device, the
 * history's entries, and the layout that the page's width gives. Each test builds a fresh state,
 * which starts at example 0, drives it through its setters and reads the getters back. The layout
 * and the stage's fit are also called as free functions, so the state's layout getters are held to
 * the same expected values as the function they mirror.
 */
#include "customer_app/browse/customer_browse_editor_state.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

// Keeps the order of the entries, so comparing the result checks the order offered as well as
// which examples are in it.
QList<int> offered(const CustomerBrowseEditorState& state)
{
    QList<int> indexes;
    for (const QVariant& entry : state.otherExamples())
        indexes.append(entry.toMap().value(QStringLiteral("index")).toInt());
    return indexes;
}

TEST(CustomerBrowseEditorState, TheOtherExamplesNeverHoldTheShownOneAndTheFirstReportsItsShortName)
{
    CustomerBrowseEditorState state;
    QStringList reports;
    // Connected before the first choice, so the list holds the reports in the order they were
    // made.
    QObject::connect(&state, &CustomerBrowseEditorState::exampleReported, [&](const QString& name) { reports.append(name); });
    EXPECT_EQ(offered(state), (QList<int>{1, 2, 3}));
    EXPECT_EQ(state.label(), QStringLiteral("맑은피부과 예약"));

    state.chooseExample(2);
    EXPECT_EQ(offered(state), (QList<int>{0, 1, 3}));
    EXPECT_EQ(state.initial(), QStringLiteral("매"));
    state.chooseExample(0);
    // Index 9 is past the four examples, so it adds no report and leaves example 0, chosen just
    // before, in place.
    state.chooseExample(9);
    // The reported name is not the label: example 0 is labelled 맑은피부과 예약 but reports 피부과 예약.
    EXPECT_EQ(reports, (QStringList{QStringLiteral("매장 예약 · 쿠폰"), QStringLiteral("피부과 예약")}))
        << "an index outside the examples reports nothing";
    EXPECT_EQ(state.exampleIndex(), 0);
}

TEST(CustomerBrowseEditorState, TheHistoryNamesTheExamplesChangesNewestFirst)
{
    CustomerBrowseEditorState state;
    state.chooseExample(3);
    const QVariantList history = state.history();
    // Stops the test on a wrong size, since the loop below reads entries 0 to 2 by position.
    ASSERT_EQ(history.size(), 3);
    const QStringList changes{QStringLiteral("선택 버튼 초록색"), QStringLiteral("재고 현황 추가"), QStringLiteral("처음 만든 버전")};
    const QStringList times{QStringLiteral("방금"), QStringLiteral("10월 10일"), QStringLiteral("10월 8일")};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap entry = history.at(i).toMap();
        EXPECT_EQ(entry.value(QStringLiteral("change")).toString(), changes.at(i));
        EXPECT_EQ(entry.value(QStringLiteral("time")).toString(), times.at(i));
        EXPECT_EQ(entry.value(QStringLiteral("current")).toBool(), i == 0);
    }
}

TEST(CustomerBrowseEditorState, EachDeviceFrameIsItsScreenWithTheBorderAllRound)
{
    struct Case {
        int device;
        QSizeF frame;
        double radius;
    };
    const Case cases[] = {{0, {274.32, 533.52}, 30}, {1, {435.12, 575.12}, 18}, {2, {695.12, 440.12}, 18}};
    CustomerBrowseEditorState state;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        state.chooseDevice(c.device);
        EXPECT_EQ(state.deviceIndex(), c.device);
        // The expected sizes have fractions, so the sums are compared with a tolerance.
        EXPECT_NEAR(state.frameSize().width(), c.frame.width(), 1e-9);
        EXPECT_NEAR(state.frameSize().height(), c.frame.height(), 1e-9);
        EXPECT_EQ(state.frameRadius(), c.radius);
    }
    // Device 3 is past the last one, so device 2, left over from the loop, stays chosen.
    state.chooseDevice(3);
    EXPECT_EQ(state.deviceIndex(), 2);
    EXPECT_EQ(state.exampleIndex(), 0) << "a device leaves the example alone";
}

TEST(CustomerBrowseEditorState, TheLayoutFollowsThePagesWidth)
{
    struct Case {
        double width;
        CustomerBrowseLayout layout;
    };
    // The widths stand at or next to the steps: the badge appears at 600, the columns at 850 and
    // the third column at 1100. The history is hidden from 850 until 1100, where it comes back
    // beside the stage.
    const Case cases[] = {
        {599, {.columns = false, .historyBeside = false, .historyShown = true, .previewBadge = false, .appBarOneRow = false}},
        {600, {.columns = false, .historyBeside = false, .historyShown = true, .previewBadge = true, .appBarOneRow = false}},
        {849, {.columns = false, .historyBeside = false, .historyShown = true, .previewBadge = true, .appBarOneRow = false}},
        {850, {.columns = true, .historyBeside = false, .historyShown = false, .previewBadge = true, .appBarOneRow = false}},
        {1000, {.columns = true, .historyBeside = false, .historyShown = false, .previewBadge = true, .appBarOneRow = true}},
        {1099, {.columns = true, .historyBeside = false, .historyShown = false, .previewBadge = true, .appBarOneRow = true}},
        {1100, {.columns = true, .historyBeside = true, .historyShown = true, .previewBadge = true, .appBarOneRow = true}},
    };
    CustomerBrowseEditorState state;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // One state passes through all the widths, so each call has to replace the previous
        // layout, not add to it.
        state.setWidth(c.width);
        EXPECT_EQ(customerBrowseLayout(c.width), c.layout);
        EXPECT_EQ(state.columns(), c.layout.columns);
        EXPECT_EQ(state.historyBeside(), c.layout.historyBeside);
        EXPECT_EQ(state.historyShown(), c.layout.historyShown);
        EXPECT_EQ(state.previewBadge(), c.layout.previewBadge);
        EXPECT_EQ(state.appBarOneRow(), c.layout.appBarOneRow);
    }
}

TEST(CustomerBrowseEditorState, TheStageShrinksTheFrameOnlyWhenTheRoomIsShort)
{
    // The room would allow a scale of 800 / 600, about 1.33, but the frame is never enlarged past
    // 1.
    EXPECT_EQ(customerBrowseFit({300, 600}, {800, 800}), 1);
    // The tighter side decides: 350 / 700 is 0.5 for the width, while the height has room to
    // spare. The next check is the same with the height, 300 / 600.
    EXPECT_DOUBLE_EQ(customerBrowseFit({700, 470}, {350, 600}), 0.5);
    EXPECT_DOUBLE_EQ(customerBrowseFit({300, 600}, {800, 300}), 0.5);
    // Negative room gives 0, not a negative scale that would mirror the frame.
    EXPECT_EQ(customerBrowseFit({300, 600}, {-10, 300}), 0);
}

} // namespace
} // namespace varnel::customer_app
