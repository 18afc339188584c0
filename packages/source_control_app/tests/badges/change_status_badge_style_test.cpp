/*
 * Checks the two halves of a change badge: the letter and label picked for a status, and the
 * colours laid over a style the caller gives. The first runs as a table with one test per row, the
 * second as a loop over the statuses that have colours.
 */
#include "source_control_app/badges/change_status_badge_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

using ui::VarnelChangeStatus;
using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;

// One row of the table: the two arguments of changeStatusBadgeOf() and the whole text it must
// return.
struct BadgeCase {
    VarnelChangeStatus status;
    bool compact;
    ChangeStatusBadgeText text;
};

class ChangeStatusBadgeLetters : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(ChangeStatusBadgeLetters, ShowsTheStatusLetterAndLabel)
{
    EXPECT_EQ(changeStatusBadgeOf(GetParam().status, GetParam().compact), GetParam().text);
}

// Compact matters for none: it gives a dot when compact and a default-made, empty text otherwise.
// Deleted is tried compact as well and keeps its letter "D". No name generator is passed, so the
// tests are numbered 0 to 6 in this order, and a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ChangeStatusBadgeLetters,
    ::testing::Values(BadgeCase{VarnelChangeStatus::modified, false, {true, "M", "수정됨", false}},
                      BadgeCase{VarnelChangeStatus::added, false, {true, "A", "추가됨", false}},
                      BadgeCase{VarnelChangeStatus::deleted, true, {true, "D", "삭제됨", false}},
                      BadgeCase{VarnelChangeStatus::untracked, false, {true, "U", "추적 안 함", false}},
                      BadgeCase{VarnelChangeStatus::conflicted, false, {true, "!", "충돌", false}},
                      BadgeCase{VarnelChangeStatus::none, true, {true, "•", "변경 포함", true}},
                      BadgeCase{VarnelChangeStatus::none, false, {}}));

TEST(ChangeStatusBadge, LaysTheStatusContainerColoursOverTheCallersStyle)
{
    // Five statuses share three colour pairs: added and untracked use success, deleted and
    // conflicted use error, and modified alone uses warning. The status none is not covered here.
    const struct {
        VarnelChangeStatus status;
        const vexa_core::CoreColorToken& container;
        const vexa_core::CoreColorToken& onContainer;
    } pairs[] = {
            {VarnelChangeStatus::modified, CoreColorTokens::warningContainer, CoreColorTokens::onWarningContainer},
            {VarnelChangeStatus::added, CoreColorTokens::successContainer, CoreColorTokens::onSuccessContainer},
            {VarnelChangeStatus::untracked, CoreColorTokens::successContainer, CoreColorTokens::onSuccessContainer},
            {VarnelChangeStatus::deleted, CoreColorTokens::errorContainer, CoreColorTokens::onErrorContainer},
            {VarnelChangeStatus::conflicted, CoreColorTokens::errorContainer, CoreColorTokens::onErrorContainer},
    };
    // The background is a token that no pair expects, so a style handed back unchanged fails. The
    // height is there to show that a field other than the colours survives.
    const vexa_core::CoreBadgeStyle given{.backgroundColor = CoreColor::fromToken(CoreColorTokens::primary), .height = 14};
    for (const auto& pair : pairs) {
        const vexa_core::CoreBadgeStyle style = changeStatusBadgeKitStyle(pair.status, given);
        // The status name is printed on failure because EXPECT_EQ does not stop the loop, and
        // several pairs may fail in one run.
        EXPECT_EQ(style.backgroundColor, CoreColor::fromToken(pair.container)) << enumName(pair.status).toStdString();
        EXPECT_EQ(style.foregroundColor, CoreColor::fromToken(pair.onContainer)) << enumName(pair.status).toStdString();
        // Still the caller's 14: only the colours may be replaced.
        EXPECT_EQ(style.height, 14.0);
    }
}

} // namespace
} // namespace varnel::source_control_app
