/*
 * Turns usage counts into the texts, tile widths and bar proportions of a usage view, without
 * keeping state. Counts that may be unknown travel as empty optionals and end as a tile without
 * value or unit, with a caption saying so where the tile has no caption of its own. For the daily
 * chart, `peak` has to be taken over the days first, because `barHeight` scales each bar against
 * it.
 */
#include "ui/usage/varnel_usage_overview.h"

#include <algorithm>

namespace varnel::ui {

namespace {

constexpr double kFixedLayoutFrom = 1000;
constexpr double kHalfTilesFrom = 440;
constexpr double kTileGap = 16;
// Bars never grow past this, however tall the plot.
constexpr double kTallestBar = 240;
const char16_t kUnconnected[] = u"집계 연결 후 확인";

std::optional<QString> counted(const std::optional<qint64>& value)
{
    return value ? std::optional<QString>(VarnelUsageOverview::number(*value)) : std::nullopt;
}

VarnelUsageStat stat(QString label, std::optional<QString> value, const QString& unit, QString caption)
{
    // The unit is dropped along with a missing value, so no unit stands alone.
    return {std::move(label), value, value ? unit : QString(), std::move(caption)};
}

} // namespace

QString VarnelUsageOverview::number(qint64 value)
{
    QString digits = QString::number(value);
    const qsizetype first = digits.startsWith(u'-') ? 1 : 0;
    // Commas go in from the right: 1234567 becomes 1234,567 and then 1,234,567. Stopping at
    // `first` keeps a comma from following the sign, so -123 stays -123.
    for (qsizetype at = digits.size() - 3; at > first; at -= 3)
        digits.insert(at, u',');
    return digits;
}

QString VarnelUsageOverview::note()
{
    return QStringLiteral("고객 앱 생성·계획·편집의 AI 호출 시도 (재시도·확인 대기 포함). 외부 에이전트의 사용량은 포함하지 않습니다.");
}

QList<VarnelUsageStat> VarnelUsageOverview::stats(const VarnelUsageFigures& f)
{
    // The split is shown only when both counts are known; the deployment total is judged
    // separately.
    const bool split = f.productionDeployments && f.stagingDeployments;
    const QString deployCaption = split ? QStringLiteral("운영 %1 · 스테이징 %2").arg(*f.productionDeployments).arg(*f.stagingDeployments)
                                        : QString::fromUtf16(kUnconnected);
    const std::optional<QString> percent = f.usagePercent ? std::optional<QString>(QString::number(*f.usagePercent)) : std::nullopt;
    return {
        stat(QStringLiteral("AI 사용량"), percent, QStringLiteral("%"), f.usageCaption),
        stat(QStringLiteral("AI 요청"), number(f.requests), QStringLiteral("회"), f.requestCaption),
        stat(QStringLiteral("배포"), counted(f.deployments), QStringLiteral("회"), deployCaption),
        stat(QStringLiteral("미리보기 링크"), counted(f.previewLinks), QStringLiteral("개"),
             f.previewLinks ? QStringLiteral("열려 있음") : QString::fromUtf16(kUnconnected)),
    };
}

bool VarnelUsageOverview::fixedLayout(double width) { return width >= kFixedLayoutFrom; }

double VarnelUsageOverview::tileWidth(double available)
{
    // Two tiles share a row with one gap between them: 440 gives 212 each, while 439 gives one
    // tile the full 439.
    return available >= kHalfTilesFrom ? (available - kTileGap) / 2 : available;
}

qint64 VarnelUsageOverview::peak(const QList<VarnelUsageDay>& days)
{
    // Starting from 0 means an empty list yields 0, which `barHeight` answers with no bar.
    qint64 most = 0;
    for (const VarnelUsageDay& day : days)
        most = std::max(most, day.requests);
    return most;
}

double VarnelUsageOverview::barHeight(qint64 requests, qint64 peak, double plotHeight)
{
    if (peak <= 0)
        return 0;
    // The peak day fills the plot up to the cap: with a plot of 300 and a peak of 200, 50 requests
    // give 50 × 240 / 200 = 60. Bars stay within the plot as long as `requests` does not exceed
    // `peak`.
    return double(requests) * (std::min(plotHeight, kTallestBar) / double(peak));
}

QString VarnelUsageOverview::barLabel(const VarnelUsageDay& day)
{
    QString label = day.label + QStringLiteral(": ") + number(day.requests) + QStringLiteral("회");
    if (day.costUnknown)
        label += QStringLiteral(", 비용 확인 필요");
    return label;
}

QString VarnelUsageOverview::chartLabel(qsizetype days)
{
    return QStringLiteral("최근 %1일의 일별 AI 요청. 월 전체 합계는 AI 요청 카드에 표시합니다.").arg(days);
}

double VarnelUsageOverview::shareFraction(qint64 requests, qint64 total)
{
    // No requests at all would mean dividing by zero, so the share is empty.
    if (total == 0)
        return 0;
    return std::clamp(double(requests) / double(total), 0.0, 1.0);
}

QString VarnelUsageOverview::sharePercent(qint64 requests, qint64 total)
{
    // Multiplying before the integer division keeps the fraction from vanishing. The result is
    // cut, not rounded: 2 of 3 gives 66%, and three equal shares of 33% add up to 99%.
    return QString::number(total == 0 ? 0 : requests * 100 / total) + u'%';
}

QString VarnelUsageOverview::otherRequests(qint64 count)
{
    return QStringLiteral("그 외 ") + number(count) + QStringLiteral("회");
}

} // namespace varnel::ui
