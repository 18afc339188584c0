/*
 * Takes the example app's model through its steps without a scene: from Select to Review, on to
 * Complete, and back to Select. A choice opens the way to the review, advance moves one step at a
 * time, and chooseAgain leads from the review back to the options. Changing the example swaps the
 * texts and throws the progress away.
 */
#include "customer_app/browse/customer_example_preview_model.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

using Step = CustomerExamplePreviewModel::Step;

// Walks each example through all three steps, since its texts differ at every one of them.
TEST(CustomerExamplePreviewModel, EachExampleNamesItsStepsWithItsOwnAction)
{
    struct Case {
        int example;
        const char* title;
        const char* selectSubtitle;
        const char* firstButton;
        const char* chosen;
        const char* question;
        const char* confirm;
        const char* done;
    };
    // The button, question, confirmation and ending share one action per example: 선택 gives 선택하기,
    // 선택 확정 and 선택 완료 for example 3. Example 0 alone asks for a time rather than an item.
    const Case cases[] = {
        {0, "맑은피부과", "원하는 시간을 골라 주세요", "예약하기", "10:30", "선택한 내용으로 예약을 진행할까요?", "예약 확정", "예약 완료"},
        {1, "우리 학원", "원하는 항목을 골라 주세요", "수강 신청", "영어 회화 · 월요일", "선택한 내용으로 수강 신청을 진행할까요?", "수강 신청 확정",
         "수강 신청 완료"},
        {2, "오늘 매장", "원하는 항목을 골라 주세요", "예약하기", "오전 10시", "선택한 내용으로 예약을 진행할까요?", "예약 확정", "예약 완료"},
        {3, "사내 재고", "원하는 항목을 골라 주세요", "선택하기", "노트북 · 12대", "선택한 내용으로 선택을 진행할까요?", "선택 확정", "선택 완료"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        CustomerExamplePreviewModel model;
        // A new model already stands at example 0, so the first case checks the starting state.
        model.setExampleIndex(c.example);
        EXPECT_EQ(model.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(model.subtitle(), QString::fromUtf8(c.selectSubtitle));
        EXPECT_EQ(model.mainLabel(), QString::fromUtf8(c.firstButton));
        EXPECT_EQ(model.options().size(), 3);
        model.choose(0);
        model.advance();
        ASSERT_EQ(model.step(), Step::Review);
        EXPECT_EQ(model.summarySelection(), QString::fromUtf8(c.chosen));
        EXPECT_EQ(model.summaryText(), QString::fromUtf8(c.question));
        EXPECT_EQ(model.mainLabel(), QString::fromUtf8(c.confirm));
        model.advance();
        ASSERT_EQ(model.step(), Step::Complete);
        EXPECT_EQ(model.subtitle(), QString::fromUtf8(c.done));
        EXPECT_EQ(model.summaryText(), QStringLiteral("예시 체험을 완료했어요"));
        EXPECT_EQ(model.mainLabel(), QStringLiteral("다시 체험하기"));
    }
}

TEST(CustomerExamplePreviewModel, TheMainButtonWaitsForAChoiceAndTheLastStepStartsOver)
{
    CustomerExamplePreviewModel model;
    EXPECT_FALSE(model.mainEnabled());
    // With no option chosen, advance does nothing, even when called directly and not through the
    // disabled button.
    model.advance();
    EXPECT_EQ(model.step(), Step::Select) << "nothing chosen, nothing to review";

    model.choose(1);
    EXPECT_TRUE(model.mainEnabled());
    model.advance();
    EXPECT_EQ(model.subtitle(), QStringLiteral("예약 내용을 확인해 주세요"));
    EXPECT_EQ(model.summarySelection(), QStringLiteral("11:00"));
    // The first call goes from the review to Complete, and the second starts over and clears the
    // choice.
    model.advance();
    model.advance();
    EXPECT_EQ(model.step(), Step::Select);
    EXPECT_EQ(model.selection(), -1);
    EXPECT_FALSE(model.mainEnabled());
}

TEST(CustomerExamplePreviewModel, ChoosingAgainKeepsTheChoiceAndOnlyAnotherExampleResets)
{
    CustomerExamplePreviewModel model;
    // The last option is picked, so a choice that fell back to 0 or -1 would be noticed.
    model.choose(2);
    model.advance();
    model.chooseAgain();
    EXPECT_EQ(model.step(), Step::Select);
    EXPECT_EQ(model.selection(), 2);
    EXPECT_TRUE(model.mainEnabled()) << "the earlier choice still counts";

    model.advance();
    model.advance();
    ASSERT_EQ(model.step(), Step::Complete);
    model.chooseAgain();
    EXPECT_EQ(model.step(), Step::Complete) << "only the review goes back to the options";
    int changes = 0;
    // Connected only now, so the changes made on the way to Complete are not counted.
    QObject::connect(&model, &CustomerExamplePreviewModel::changed, [&] { ++changes; });
    model.setExampleIndex(0);
    EXPECT_EQ(model.step(), Step::Complete) << "the same example keeps its progress";
    EXPECT_EQ(changes, 0);

    // Here the index really changes, so even a completed run goes back to Select with nothing
    // chosen.
    model.setExampleIndex(3);
    EXPECT_EQ(model.step(), Step::Select);
    EXPECT_EQ(model.selection(), -1);
    EXPECT_EQ(model.mainLabel(), QStringLiteral("선택하기"));
}

} // namespace
} // namespace varnel::customer_app
