/*
 * Holds the constant tables behind the tour and the calculations that size its frames and arrange
 * its page. The tables are built once, on first use, and handed out by reference. Examples and
 * example apps are separate lists joined by position alone, so an entry added, removed or moved in
 * one needs the same change in the other.
 */
#include "customer_app/browse/customer_browse_examples.h"

#include <algorithm>

namespace varnel::customer_app {

const QList<CustomerBrowseExample>& customerBrowseExamples()
{
    static const QList<CustomerBrowseExample> examples{
            {QStringLiteral("맑은피부과 예약"), QStringLiteral("맑"), QStringLiteral("피부과 예약"), QStringLiteral("예약 버튼 초록색"),
             QStringLiteral("하루 전 알림 문자")},
            {QStringLiteral("학원 수강 · 출결"), QStringLiteral("학"), QStringLiteral("학원 수강 · 출결"), QStringLiteral("수강 신청 버튼 초록색"),
             QStringLiteral("출결 현황 추가")},
            {QStringLiteral("매장 예약 · 쿠폰"), QStringLiteral("매"), QStringLiteral("매장 예약 · 쿠폰"), QStringLiteral("예약 버튼 초록색"),
             QStringLiteral("쿠폰 안내 추가")},
            {QStringLiteral("사내 재고"), QStringLiteral("재"), QStringLiteral("사내 재고"), QStringLiteral("선택 버튼 초록색"),
             QStringLiteral("재고 현황 추가")},
    };
    return examples;
}

const QList<CustomerExampleApp>& customerExampleApps()
{
    static const QList<CustomerExampleApp> apps{
            {QStringLiteral("맑은피부과"),
             {QStringLiteral("10:30 예약 가능"), QStringLiteral("11:00 예약 가능"), QStringLiteral("13:30 예약 가능")},
             QStringLiteral("예약"),
             QStringLiteral("예약하기")},
            {QStringLiteral("우리 학원"),
             {QStringLiteral("영어 회화 · 월요일"), QStringLiteral("수학 · 화요일"), QStringLiteral("코딩 · 수요일")},
             QStringLiteral("수강 신청"),
             QStringLiteral("수강 신청")},
            {QStringLiteral("오늘 매장"),
             {QStringLiteral("오전 10시"), QStringLiteral("오후 1시"), QStringLiteral("오후 3시")},
             QStringLiteral("예약"),
             QStringLiteral("예약하기")},
            {QStringLiteral("사내 재고"),
             {QStringLiteral("노트북 · 12대"), QStringLiteral("모니터 · 8대"), QStringLiteral("키보드 · 24개")},
             QStringLiteral("선택"),
             QStringLiteral("선택하기")},
    };
    return apps;
}

const QList<CustomerBrowseDevice>& customerBrowseDevices()
{
    static const QList<CustomerBrowseDevice> devices{
            {QStringLiteral("휴대폰"), QSizeF(259.2, 518.4), 30},
            {QStringLiteral("태블릿"), QSizeF(420, 560), 18},
            {QStringLiteral("데스크탑"), QSizeF(680, 425), 18},
    };
    return devices;
}

QSizeF customerBrowseFrameSize(int index)
{
    const QList<CustomerBrowseDevice>& devices = customerBrowseDevices();
    // An index outside the table picks the nearest device: -1 gives the first and 9 the last.
    const CustomerBrowseDevice& device = devices.at(std::clamp(index, 0, int(devices.size()) - 1));
    // The border counts twice per axis: the first device becomes 259.2 + 15.12 = 274.32 wide and
    // 533.52 high.
    return device.size + QSizeF(customerBrowseFrameBorder * 2, customerBrowseFrameBorder * 2);
}

CustomerBrowseLayout customerBrowseLayout(double width)
{
    CustomerBrowseLayout layout;
    // At 800 the page is one column and shows the history; at 900 it has columns but no room for
    // the history, so it is hidden; from 1100 it returns beside the stage.
    layout.columns = width >= 850;
    layout.historyBeside = width >= 1100;
    // Side by side the history needs its own column; in one column it stands last.
    layout.historyShown = !layout.columns || layout.historyBeside;
    layout.previewBadge = width >= 600;
    layout.appBarOneRow = width >= 1000;
    return layout;
}

double customerBrowseFit(QSizeF content, QSizeF room)
{
    // Content without an area would divide by zero below, so it stays unscaled.
    if (content.width() <= 0 || content.height() <= 0)
        return 1;
    // The tighter axis decides: 400 x 600 in a room of 300 x 300 gives min(1, 0.75, 0.5) = 0.5.
    const double fit = std::min({1.0, room.width() / content.width(), room.height() / content.height()});
    // A room with a negative side gives a negative ratio, which would mirror the content.
    return std::max(0.0, fit);
}

} // namespace varnel::customer_app
