/*
 * Supplies the constant lists of a sample shop and the pure rules that choose a layout, filter the
 * services and pick a detail page's content. The lists are built on first use and returned by
 * reference. The grid filter returns positions in the service list rather than copies, so its
 * results depend on that list's order.
 */
#include "customer_app/base_preview/customer_sample_services.h"

namespace varnel::customer_app {

const QList<CustomerSampleService>& customerSampleServices()
{
    static const QList<CustomerSampleService> services{
            {u"프리미엄"_qs, u"60분 · 상담 포함"_qs, u"60분"_qs, u"프리미엄 이용"_qs, u"service-premium"_qs, u"40,000원"_qs, u"wide-premium"_qs},
            {u"기본"_qs, u"30분"_qs, u"30분"_qs, u"기본 이용"_qs, u"service-basic"_qs, u"20,000원"_qs, u"wide-basic"_qs},
            {u"첫 방문"_qs, u"30분 · 첫 방문만"_qs, u"30분"_qs, u"첫 방문 체험"_qs, u"wide-first"_qs, u"10,000원"_qs, u"wide-first"_qs},
            {u"이용권"_qs, u"90분 · 2인"_qs, u"90분"_qs, u"가족 이용"_qs, u"wide-family"_qs, u"55,000원"_qs, u"wide-family"_qs},
    };
    return services;
}

const QList<QString>& customerSampleTimeSlots()
{
    static const QList<QString> times{u"10:30"_qs, u"11:00"_qs, u"13:30"_qs};
    return times;
}

const QList<QString>& customerSampleCategories()
{
    static const QList<QString> categories{u"전체"_qs, u"기본"_qs, u"프리미엄"_qs, u"이용권"_qs, u"첫 방문"_qs};
    return categories;
}

CustomerBasePreviewLayout customerBasePreviewLayoutFor(double width)
{
    // The wider limit is tested first, since 1200 also passes the 600 test. Both limits are
    // inclusive: 599.5 is phone, 600 tablet, 1200 desktop.
    if (width >= 1200)
        return CustomerBasePreviewLayout::desktop;
    if (width >= 600)
        return CustomerBasePreviewLayout::tablet;
    return CustomerBasePreviewLayout::phone;
}

QList<int> customerWideGridServices(int tab, const QString& category, const QString& searchText, bool desktop)
{
    const QString query = searchText.trimmed().toLower();
    const bool all = category == u"전체";
    QList<int> shown;
    const QList<CustomerSampleService>& services = customerSampleServices();
    for (int i = 0; i < services.size(); ++i) {
        // An empty query is contained in every name, so it filters nothing. With "전체" and " 이용 "
        // the trimmed query matches services 0, 1 and 3.
        if ((all || services[i].category == category) && services[i].name.toLower().contains(query))
            shown.append(i);
    }
    // The home tab's cap comes after filtering and applies only when nothing was filtered: a
    // tablet then gets 0, 1 and 2.
    if (tab == 0 && all && query.isEmpty())
        shown = shown.mid(0, desktop ? 4 : 3);
    return shown;
}

// Pages are matched by their exact Korean title, so a title changed at the caller must change here
// too.
CustomerSampleDetail customerSampleDetailOf(const QString& page)
{
    using Kind = CustomerSampleDetail::Kind;
    if (page == u"샘플 예약")
        return {.kind = Kind::booking};
    if (page == u"예약 안내")
        return {.text = u"빈 시간을 골라 예약하세요. 예약은 하루 전까지 바꿀 수 있어요."_qs, .size = 16};
    if (page == u"샘플 계정")
        return {.text = u"샘플 계정으로 예약을 체험하고 있어요. 이 화면은 실제 로그인을 요청하지 않아요."_qs, .size = 16};
    if (page == u"11월 휴무 안내")
        return {.text = u"매주 일요일은 쉬어요"_qs, .size = 18};
    if (page == u"위치 · 영업시간")
        return {.kind = Kind::location, .text = u"서울시 강남구 테헤란로 123, 2층 (샘플 주소)"_qs};
    // Any title not matched above ends here, with muted text at the default size of 15.
    return {.text = u"샘플 연락처예요. 내 가게로 바꾸면 실제 번호로 바뀌어요."_qs, .muted = true};
}

} // namespace varnel::customer_app
