/*
 * Checks how a shop description becomes a kind, a converting line and follow-ups, how an app name
 * becomes a title, and how a set of flags becomes a page phase. Plain values go in and come out,
 * with no controller, client or clock behind them, and no test leaves state for the next. A
 * missing or unknown description is ordinary input here and leads to the general wording.
 */
#include "customer_app/editor/customer_base_editor_rules.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

// The fifth row settles the order of the match: its text names the café before the nail shop, yet
// the nail shop wins. The order of the examples decides, not the position in the sentence.
TEST(CustomerBaseEditorRules, TheFirstExampleNamedAnywhereInTheDescriptionIsItsKind)
{
    const struct {
        std::optional<QString> description;
        std::optional<QString> label;
    } cases[] = {
        {QStringLiteral("강남에 있는 네일샵이에요. 이름은 반짝네일"), QStringLiteral("네일샵 예약")},
        {QStringLiteral("홍대 앞 미용실이에요. 이름은 머리하는날"), QStringLiteral("미용실 예약")},
        {QStringLiteral("성수동 카페예요. 이름은 오늘의커피"), QStringLiteral("카페 주문")},
        {QStringLiteral("판교 필라테스 스튜디오예요. 이름은 바른몸필라테스"), QStringLiteral("필라테스 수업")},
        {QStringLiteral("카페 옆 네일샵이에요"), QStringLiteral("네일샵 예약")},
        {QStringLiteral("동네 꽃집이에요"), std::nullopt},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.value_or(QStringLiteral("(none)")).toStdString());
        const std::optional<CustomerShopExample> kind = customerShopKindOf(c.description);
        // Turning the kind into an optional label lets one comparison cover both a wrong kind and
        // a kind found where none belongs.
        EXPECT_EQ(kind ? std::optional<QString>(kind->label) : std::nullopt, c.label);
    }
}

TEST(CustomerBaseEditorRules, TheConvertingLineAndTheFollowUpsFollowTheKind)
{
    EXPECT_EQ(customerBaseConvertingLine(QStringLiteral("강남에 있는 네일샵이에요")),
              u"네일샵 예약 앱으로 맞추고 있어요. 이름 · 메뉴 · 색을 함께 바꿔요.");
    EXPECT_EQ(customerBaseConvertingLine(QStringLiteral("동네 꽃집이에요")), u"내 가게에 맞추고 있어요. 이름 · 메뉴 · 색을 함께 바꿔요.");
    EXPECT_EQ(customerBaseConvertingLine(std::nullopt), u"내 가게에 맞추고 있어요. 이름 · 메뉴 · 색을 함께 바꿔요.");
    EXPECT_EQ(customerBaseFollowUps(QStringLiteral("판교 필라테스예요")),
              (QList<QString>{QStringLiteral("예약 시간 바꾸기"), QStringLiteral("수업 항목 넣기"), QStringLiteral("로고 넣기")}));
    // With no kind, the middle follow-up falls back to the general word for menu, where the
    // Pilates studio above gets its classes.
    EXPECT_EQ(customerBaseFollowUps(QStringLiteral("동네 꽃집이에요")).at(1), u"메뉴 항목 넣기");
}

TEST(CustomerBaseEditorRules, TheTitleSaysAppOnce)
{
    EXPECT_EQ(customerBaseConvertedTitle(QStringLiteral("반짝네일 앱")), u"반짝네일 앱으로 바꿨어요");
    EXPECT_EQ(customerBaseConvertedTitle(QStringLiteral("반짝네일")), u"반짝네일 앱으로 바꿨어요");
    // This name ends in 앱 with no space before it, so nothing is added; the test looks for the
    // word at the end, not for a separate word.
    EXPECT_EQ(customerBaseConvertedTitle(QStringLiteral("단골앱")), u"단골앱으로 바꿨어요");
}

TEST(CustomerBaseEditorRules, ThePagePhaseTakesTheFirstRuleThatHolds)
{
    using P = CustomerBasePhase;
    // Several rows set flags that fit more than one phase, to fix the order. Without an app,
    // customising still gives opening; customising beats converted when both are set; and a
    // converted app falls back to ready while building is set without customising.
    const struct {
        const char* name;
        CustomerBasePhaseInputs inputs;
        P phase;
        bool opened;
    } cases[] = {
        {"no app", {.customizingThisApp = true}, P::opening, false},
        {"a fresh app waits for its own preview", {.hasApp = true, .fresh = true, .ownPreview = true}, P::opening, false},
        {"its preview loaded", {.hasApp = true, .fresh = true, .ownPreview = true, .previewLoaded = true}, P::ready, true},
        {"a fresh app without a preview of its own", {.hasApp = true, .fresh = true}, P::ready, true},
        {"an app opened again", {.hasApp = true, .ownPreview = true}, P::ready, true},
        {"customising it", {.hasApp = true, .customizingThisApp = true, .convertedThisApp = true, .building = true}, P::converting, true},
        {"customised", {.hasApp = true, .convertedThisApp = true}, P::converted, true},
        {"customised while another build runs", {.hasApp = true, .convertedThisApp = true, .building = true}, P::ready, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(customerBasePhaseName(customerBasePagePhase(c.inputs)), customerBasePhaseName(c.phase));
        EXPECT_EQ(customerBaseOpened(c.inputs), c.opened);
    }
}

} // namespace
} // namespace varnel::customer_app
