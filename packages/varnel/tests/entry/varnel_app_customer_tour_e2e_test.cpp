// The guest tour in the whole entry on a real X display: from the sign-in screen's "로그인 없이
// 둘러보기" the visitor tries the first example app from a choice through review to its end, switches
// to another example, which starts at its options and names the breadcrumb, and "가입하기" leads back
// to the sign-in screen. Runs only under scripts/with-throwaway-desktop.sh (the CTest entry of label
// e2e).

#include "varnel/tests/entry/varnel_app_customer_walk.h"

namespace varnel::app::customer_tour_walk {
namespace {

using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using varnel::testing::pumpUntil;

// Drives one guest session from start to finish, each stage beginning from the screen the previous
// one left. A step presses an item found by its key until a condition on the window holds, and
// then the texts and labels of that screen are read. Steps use ASSERT because nothing after a
// failed one could be reached, while most readings use EXPECT so that one wrong text does not hide
// the rest.
class VarnelCustomerTourEndToEndTest : public app::testing::CustomerWalk {
protected:
    VarnelCustomerTourEndToEndTest() : CustomerWalk(QStringLiteral("customer-tour")) {}

    // Reads the caption from the "label" property, where textOf reads "text". A missing item gives
    // an empty string, so a comparison fails instead of dereferencing null.
    QString labelOf(const char* key) const
    {
        QQuickItem* item = findInWindow(root, QString::fromLatin1(key));
        return item ? item->property("label").toString() : QString();
    }
};

TEST_F(VarnelCustomerTourEndToEndTest, TheGuestTriesAnExampleSwitchesToAnotherAndSignUpLeadsToTheSignInScreen)
{
    // No signInByEmail follows the start, so the visitor stays a guest.
    ASSERT_TRUE(startEntry(QStringLiteral(VARNEL_WALK_DEV_SEED), {}));
    ASSERT_TRUE(pumpUntil([&] { return shownKey("login.browse"); }, kStepLimit)) << texts();
    ASSERT_TRUE(pressUntil(QStringLiteral("login.browse"), [&] { return shownKey("browse.stage"); })) << texts();
    EXPECT_EQ(textOf("customer.breadcrumb.text"), QStringLiteral("둘러보기 / 예시 · 피부과 예약"));
    EXPECT_EQ(textOf("browse.appbar.label"), QStringLiteral("맑은피부과 예약"));
    EXPECT_EQ(textOf("browse.preview.title"), QStringLiteral("맑은피부과"));
    drawFrames(*window);

    // The option is looked up anew at each check, so no pointer is kept while events run. This
    // choice is the "10:30" the summary reads back.
    ASSERT_TRUE(pressUntil(QStringLiteral("browse.preview.option.0"), [&] {
        QQuickItem* option = findInWindow(root, QStringLiteral("browse.preview.option.0"));
        return option && option->property("selected").toBool();
    })) << texts();
    ASSERT_TRUE(pressUntil(QStringLiteral("browse.preview.main"), [&] { return shownKey("browse.preview.summary"); })) << texts();
    EXPECT_EQ(textOf("browse.preview.summary.selection"), QStringLiteral("10:30"));
    EXPECT_EQ(textOf("browse.preview.summary.message"), QStringLiteral("선택한 내용으로 예약을 진행할까요?"));
    EXPECT_EQ(labelOf("browse.preview.main"), QStringLiteral("예약 확정"));
    // The same button serves each stage, and the summary is already showing, so only the subtitle
    // can tell that this second press took effect.
    ASSERT_TRUE(pressUntil(QStringLiteral("browse.preview.main"), [&] { return textOf("browse.preview.subtitle") == u"예약 완료"; }))
        << texts();
    EXPECT_EQ(textOf("browse.preview.summary.message"), QStringLiteral("예시 체험을 완료했어요"));
    EXPECT_EQ(labelOf("browse.preview.main"), QStringLiteral("다시 체험하기"));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-tour-complete.png")));

    ASSERT_TRUE(pressUntil(QStringLiteral("browse.example.2"), [&] { return textOf("browse.appbar.label") == u"매장 예약 · 쿠폰"; }))
        << texts();
    // The breadcrumb is waited for separately, since the app bar's new label does not prove that
    // it has changed too.
    EXPECT_TRUE(pumpUntil([&] { return textOf("customer.breadcrumb.text") == u"둘러보기 / 예시 · 매장 예약 · 쿠폰"; }, kStepLimit))
        << textOf("customer.breadcrumb.text").toStdString();
    EXPECT_EQ(textOf("browse.preview.title"), QStringLiteral("오늘 매장"));
    EXPECT_TRUE(shownKey("browse.preview.option.0")) << "another example starts at its options";
    // With the button's label below, this shows that the first example's finished state was not
    // carried over.
    EXPECT_FALSE(shownKey("browse.preview.summary"));
    EXPECT_EQ(labelOf("browse.preview.main"), QStringLiteral("예약하기"));
    // The open example has no shown entry of its own, while the first one is on offer.
    EXPECT_TRUE(shownKey("browse.example.0"));
    EXPECT_FALSE(shownKey("browse.example.2"));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-tour-another-example.png")));

    // No account is made here; arrival means the e-mail field shows and the tour's stage is gone.
    ASSERT_TRUE(pressUntil(QStringLiteral("browse.appbar.signup"), [&] { return shownKey("login.email"); })) << texts();
    EXPECT_FALSE(shownKey("browse.stage"));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-tour-signed-up.png")));
}

} // namespace
} // namespace varnel::app::customer_tour_walk
