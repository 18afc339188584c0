/*
 * Exercises the sample booking app's model without any QML. The model holds a selected tab, a page
 * that may lie open over it, the chosen service and time, a category and a search text, and the
 * tests check how a change in one acts on the others. Choosing a tab, confirming, going back or
 * typing a search closes the open page, while the booking choices outlast a confirmation and the
 * category outlasts a change of tab. Layout and grid filtering are also checked directly with
 * tables of cases.
 */
#include "customer_app/base_preview/customer_base_preview_model.h"

#include <gtest/gtest.h>

namespace varnel::customer_app::testing {
namespace {

// How often `signal` of `model` fired since it was made.
struct Count {
    int value = 0;
    template <class Signal>
    Count(CustomerBasePreviewModel& model, Signal signal)
    {
        // The connection keeps this object's address for as long as the model lives, so a Count
        // must not be copied or moved. Declared after the model, it is destroyed before it, and
        // nothing may change the model in between.
        QObject::connect(&model, signal, [this] { ++value; });
    }
    int count() const { return value; }
};

QList<int> indices(const QVariantList& list)
{
    // Turns the variants into plain numbers so that a whole list can be compared at once.
    QList<int> out;
    for (const QVariant& v : list)
        out.append(v.toInt());
    return out;
}

TEST(CustomerBasePreviewLayout, TheWidthChoosesTheLayoutAtSixHundredAndTwelveHundred)
{
    // Both limits belong to the wider layout: 600 is already a tablet and 1200 a desktop. 1199.5
    // is still a tablet, so the width is not rounded first.
    const struct {
        double width;
        const char* layout;
    } cases[] = {{599, "phone"}, {600, "tablet"}, {393, "phone"}, {852, "tablet"}, {1194, "tablet"},
                 {1199.5, "tablet"}, {1200, "desktop"}, {1280, "desktop"}};
    for (const auto& c : cases)
        EXPECT_EQ(CustomerBasePreviewModel::layoutFor(c.width), QLatin1String(c.layout)) << c.width;
}

TEST(CustomerBasePreviewModel, PressingAServiceOpensItsBookingWithItsOptionMarked)
{
    CustomerBasePreviewModel model;
    // One press does two things: it chooses the service and opens the booking page over the tab,
    // which stays at 0.
    model.pressService(3);
    EXPECT_EQ(model.openPage(), u"샘플 예약");
    EXPECT_EQ(model.detailKind(), u"booking");
    EXPECT_EQ(model.serviceOptions(),
              (QStringList{u"프리미엄 이용 · 40,000원"_qs, u"기본 이용 · 20,000원"_qs, u"첫 방문 체험 · 10,000원"_qs,
                           u"가족 이용 · 55,000원 · 선택됨"_qs}));
    EXPECT_EQ(model.selectedTab(), 0);
}

TEST(CustomerBasePreviewModel, ConfirmingWaitsForATimeThenShowsTheBookingAndKeepsTheChoices)
{
    CustomerBasePreviewModel model;
    model.openDetail(u"샘플 예약"_qs);
    EXPECT_FALSE(model.canConfirm());
    // Without a time this call does nothing: the page stays open and no booking is made.
    model.confirm();
    EXPECT_EQ(model.openPage(), u"샘플 예약") << "without a time nothing is booked";
    EXPECT_TRUE(model.sampleBooking().isEmpty());

    model.chooseService(0);
    // The services are numbered 0 to 3, so 4 here and -1 below are ignored. Service 0 stays
    // chosen, as the confirmed booking shows.
    model.chooseService(4);
    model.pressService(-1);
    model.chooseTime(u"10:30"_qs);
    EXPECT_TRUE(model.canConfirm());
    model.confirm();
    // Confirming closes the page and moves to the bookings tab.
    EXPECT_EQ(model.selectedTab(), 2);
    EXPECT_TRUE(model.openPage().isEmpty());
    EXPECT_EQ(model.bookingsTitle(), u"샘플 예약 완료");
    EXPECT_EQ(model.sampleBooking(), u"프리미엄 이용 · 10:30");
    EXPECT_EQ(model.pageArea(), u"bookings");

    // "새 예약"
    model.openDetail(u"샘플 예약"_qs);
    // The confirmed service and time are still marked, so a new booking can be confirmed at once.
    EXPECT_EQ(model.serviceOptions().front(), u"프리미엄 이용 · 40,000원 · 선택됨");
    EXPECT_EQ(model.timeOptions().front().toMap().value(QStringLiteral("label")).toString(), u"10:30 · 선택됨");
    EXPECT_TRUE(model.canConfirm());
}

TEST(CustomerBasePreviewModel, APageKeepsTheTabAndAnyTabChoiceClosesIt)
{
    CustomerBasePreviewModel model;
    EXPECT_EQ(model.title(), u"단골 예약");
    EXPECT_EQ(model.bookingsTitle(), u"아직 샘플 예약이 없어요");
    // Counts from here on: opening the page is the first move, closing it through the tab the
    // second.
    Count moves(model, &CustomerBasePreviewModel::placeChanged);
    model.openDetail(u"가게에 전화하기"_qs);
    EXPECT_EQ(model.selectedTab(), 0);
    EXPECT_EQ(model.title(), u"가게에 전화하기");
    // Tab 0 is already selected, but choosing it still closes the page and so counts as a move.
    model.chooseTab(0);
    EXPECT_TRUE(model.openPage().isEmpty());
    EXPECT_EQ(model.title(), u"단골 예약");
    EXPECT_EQ(moves.count(), 2);
    model.chooseTab(0);
    EXPECT_EQ(moves.count(), 2) << "staying where it is does not move the body";
    model.openDetail(u"11월 휴무 안내"_qs);
    model.back();
    EXPECT_TRUE(model.openPage().isEmpty());
    // Opening the notice and going back add one move each.
    EXPECT_EQ(moves.count(), 4);
}

TEST(CustomerBasePreviewModel, EveryDetailPageHasItsText)
{
    // The calling and the asking page share one text; each page also sets its own kind and text
    // size.
    const struct {
        const char* page;
        const char* kind;
        const char* text;
        double size;
    } cases[] = {
            {"예약 안내", "text", "빈 시간을 골라 예약하세요. 예약은 하루 전까지 바꿀 수 있어요.", 16},
            {"샘플 계정", "text", "샘플 계정으로 예약을 체험하고 있어요. 이 화면은 실제 로그인을 요청하지 않아요.", 16},
            {"11월 휴무 안내", "text", "매주 일요일은 쉬어요", 18},
            {"위치 · 영업시간", "location", "서울시 강남구 테헤란로 123, 2층 (샘플 주소)", 15},
            {"가게에 전화하기", "text", "샘플 연락처예요. 내 가게로 바꾸면 실제 번호로 바뀌어요.", 15},
            {"가게에 문의하기", "text", "샘플 연락처예요. 내 가게로 바꾸면 실제 번호로 바뀌어요.", 15},
    };
    for (const auto& c : cases) {
        // A new model for each page, so nothing is left over from the case before.
        CustomerBasePreviewModel model;
        model.openDetail(QString::fromUtf8(c.page));
        EXPECT_EQ(model.detailKind(), QLatin1String(c.kind)) << c.page;
        EXPECT_EQ(model.detailText(), QString::fromUtf8(c.text)) << c.page;
        EXPECT_EQ(model.detailSize(), c.size) << c.page;
    }
}

TEST(CustomerBasePreviewModel, TheSearchMovesToTheServicesTabAndFiltersByTrimmedLowerCaseName)
{
    CustomerBasePreviewModel model;
    model.openDetail(u"예약 안내"_qs);
    Count filters(model, &CustomerBasePreviewModel::filterChanged);
    // The first search text leaves both the page and the home tab. Of the four names, only that of
    // service 2 contains it.
    model.editSearch(u"체험"_qs);
    EXPECT_EQ(model.selectedTab(), 1);
    EXPECT_TRUE(model.openPage().isEmpty());
    EXPECT_EQ(indices(model.gridServices(false)), QList<int>{2});
    model.editSearch({});
    EXPECT_EQ(model.selectedTab(), 1) << "clearing keeps the services tab";
    // Setting the text and clearing it are one change each.
    EXPECT_EQ(filters.count(), 2);

    // Without a filter the home tab shows three services, or four on a desktop, and the services
    // tab all four. A query of spaces counts as none. Filtering comes before any limit, so service
    // 3 can appear on the home tab, and category and query must both match: 프리미엄 with 기본 gives
    // nothing.
    const struct {
        int tab;
        const char* category;
        const char* query;
        bool desktop;
        QList<int> shown;
    } cases[] = {
            {0, "전체", "", false, {0, 1, 2}},
            {0, "전체", "", true, {0, 1, 2, 3}},
            {1, "전체", "", false, {0, 1, 2, 3}},
            {1, "전체", "   ", false, {0, 1, 2, 3}},
            {0, "전체", "   ", false, {0, 1, 2}},
            {1, "전체", "  체험 ", true, {2}},
            {1, "전체", "없는 이름", true, {}},
            {0, "이용권", "", false, {3}},
            {0, "기본", "", true, {1}},
            {1, "프리미엄", "기본", true, {}},
            {0, "전체", "이용", false, {0, 1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(customerWideGridServices(c.tab, QString::fromUtf8(c.category), QString::fromUtf8(c.query), c.desktop), c.shown)
                << c.tab << " " << c.category << " '" << c.query << "'";
}

TEST(CustomerBasePreviewModel, TheCurrentLinkIsTheTabsOnlyWhileNoPageIsOpen)
{
    CustomerBasePreviewModel model;
    EXPECT_TRUE(model.linkCurrent(u"홈"_qs));
    EXPECT_FALSE(model.linkCurrent(u"서비스"_qs));
    model.chooseTab(1);
    EXPECT_FALSE(model.linkCurrent(u"홈"_qs));
    EXPECT_TRUE(model.linkCurrent(u"서비스"_qs));
    // An open page covers the tab, so neither link is current although tab 1 stays selected.
    model.openDetail(u"샘플 계정"_qs);
    EXPECT_FALSE(model.linkCurrent(u"홈"_qs));
    EXPECT_FALSE(model.linkCurrent(u"서비스"_qs));
    EXPECT_EQ(model.pageArea(), u"detail");
}

TEST(CustomerBasePreviewModel, ACategoryStaysWhenTheTabChanges)
{
    CustomerBasePreviewModel model;
    model.chooseTab(1);
    model.chooseCategory(u"기본"_qs);
    model.chooseTab(0);
    EXPECT_EQ(model.category(), u"기본");
    // The category chosen on the services tab also filters the home grid, where four services
    // would otherwise be shown.
    EXPECT_EQ(indices(model.gridServices(true)), QList<int>{1});
}

} // namespace
} // namespace varnel::customer_app::testing
