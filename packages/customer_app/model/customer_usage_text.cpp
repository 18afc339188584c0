// What the usage page shows of a report, and the report as the CSV file it saves. The CSV is opened
// in spreadsheets, which run a cell that begins with a formula sign: every such cell is defused.

#include "customer_app/model/customer_usage.h"

#include <QStringList>
#include <chrono>
#include <ostream>

namespace varnel::customer_app {

namespace {

using namespace std::chrono_literals;

// Turns a usage report into the page's captions, its CSV export and plain text forms for tests.
// Period bounds are UTC instants, so they pass through this function, which shifts by nine hours
// and cuts to the day: 2026-10-31T15:00Z gives November 1. The entries in days already hold Korean
// dates and are printed through dateText without a shift. Cells of the CSV go through usageCsvRow
// to usageCsvCell, which does the quoting and guarding, so new rows should be built the same way.
std::chrono::year_month_day usageSeoulDate(Timestamp at)
{
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(at + 9h));
}

QString usageMonthDay(const std::chrono::year_month_day& date)
{
    return QStringLiteral("%1월 %2일").arg(unsigned(date.month())).arg(unsigned(date.day()));
}

QString usageNumber(qint64 value) { return QString::number(value); }

// An unset value gets a word of its own, so that it is not mistaken for a count of 0.
QString usageOptional(const std::optional<qint64>& value) { return value ? usageNumber(*value) : QStringLiteral("미연결"); }

QString usageOptional(const std::optional<bool>& value)
{
    if (!value)
        return QStringLiteral("미연결");
    return *value ? QStringLiteral("true") : QStringLiteral("false");
}

// Characters a spreadsheet skips before it looks for a formula sign.
bool usageSkippedBeforeFormula(QChar c)
{
    // isSpace covers spaces such as the no-break space, but not the zero-width space, the byte
    // order mark or the word joiner, so those three are named.
    return c.isSpace() || c.unicode() <= 0x1F || c.unicode() == 0x200B || c.unicode() == 0xFEFF || c.unicode() == 0x2060;
}

QString usageCsvCell(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && usageSkippedBeforeFormula(text[at]))
        ++at;
    // Looks at the first character that is not skipped, yet the apostrophe goes to the very front
    // and the text stays whole: " =1+1" becomes "' =1+1". Plain negative numbers such as -5 get it
    // as well.
    const bool formula = at < text.size() && QStringLiteral("=+-@").contains(text[at]);
    // A leading tab or line break is guarded even when no formula sign follows.
    const bool breakFirst = !text.isEmpty() && (text[0] == u'\t' || text[0] == u'\r' || text[0] == u'\n');
    QString cell = (formula || breakFirst) ? u'\'' + text : text;
    // Doubling the quotes keeps one inside the text from ending the cell: a"b is written as
    // "a""b". Commas and line breaks need nothing more, as they stand inside the quotes.
    cell.replace(u'"', QStringLiteral("\"\""));
    return u'"' + cell + u'"';
}

QString usageCsvRow(const QStringList& cells)
{
    QStringList quoted;
    for (const QString& cell : cells)
        quoted << usageCsvCell(cell);
    return quoted.join(u',');
}

QString usageOptionalText(const std::optional<QString>& text) { return text ? u'"' + *text + u'"' : QStringLiteral("null"); }

} // namespace

QString CustomerCompanyUsageReport::periodLabel() const
{
    const auto start = usageSeoulDate(periodStart);
    // The period end is exclusive, so one day is taken off to name the last day: an end of
    // 2026-11-30T15:00Z gives November 30.
    const auto end = usageSeoulDate(periodEnd - std::chrono::days(1));
    return usageMonthDay(start) + QStringLiteral(" ~ ") + usageMonthDay(end);
}

QString CustomerCompanyUsageReport::requestCaption() const
{
    // Without a count for last month there is nothing to divide by, so this caption is shown
    // however many requests there are now.
    if (previousRequests == 0)
        return QStringLiteral("지난달 요청 0회");
    // Rounded to the nearest whole percent, halves away from zero, in integers: both counts are
    // at most 10^12, so the doubled hundredfold change fits.
    const qint64 change = (requests - previousRequests) * 100;
    // Adding half the divisor before the division rounds to nearest; working on the magnitude
    // makes rises and falls alike. From 200 to 201 requests: (2 * 100 + 200) / 400 = 1, so +1%;
    // 199 gives -1%.
    const qint64 magnitude = (2 * (change < 0 ? -change : change) + previousRequests) / (2 * previousRequests);
    const qint64 percent = change < 0 ? -magnitude : magnitude;
    // The minus sign comes with the number, so only the plus is added. A change that rounds to 0
    // shows as +0%, even after a small fall such as 1000 to 999.
    return QStringLiteral("지난달 전체 대비 ") + (percent >= 0 ? QStringLiteral("+") : QString()) + usageNumber(percent) + u'%';
}

QString CustomerCompanyUsageReport::usageCaption() const
{
    // An unset flag does not equal false and falls through. Outdated pricing is reported before a
    // missing limit.
    if (pricingCurrent == false)
        return QStringLiteral("요금 정보 갱신이 필요합니다");
    if (!limitMicroKrw)
        return QStringLiteral("회사 한도 확인 필요");
    // Uses the end itself, not the day before it: a period labelled up to November 30 resets on
    // December 1.
    return QStringLiteral("회사 한도 기준 · %1 초기화").arg(usageMonthDay(usageSeoulDate(periodEnd)));
}

QString CustomerCompanyUsageReport::toCsv() const
{
    QStringList rows = {
        usageCsvRow({QStringLiteral("Varnel AI 사용량"), periodLabel()}),
        usageCsvRow({QStringLiteral("집계 범위"), QStringLiteral("고객 앱 생성·계획·편집")}),
        usageCsvRow({QStringLiteral("집계 기준"), QStringLiteral("AI 호출 시도 · 재시도와 확인 대기 포함")}),
        usageCsvRow({QStringLiteral("조회 시각 UTC"), formatIsoUtc(asOf)}),
        usageCsvRow({QStringLiteral("AI 요청"), usageNumber(requests)}),
        usageCsvRow({QStringLiteral("지난달 전체 요청"), usageNumber(previousRequests)}),
        usageCsvRow({QStringLiteral("비용 확인 대기"), usageNumber(pendingRequests)}),
        usageCsvRow({QStringLiteral("요금 정보 유효"), usageOptional(pricingCurrent)}),
        usageCsvRow({QStringLiteral("회사 한도 micro-KRW"), usageOptional(limitMicroKrw)}),
        usageCsvRow({QStringLiteral("정산액 micro-KRW"), usageNumber(spentMicroKrw)}),
        usageCsvRow({QStringLiteral("예약액 micro-KRW"), usageNumber(reservedMicroKrw)}),
        usageCsvRow({QStringLiteral("배포"), usageOptional(deployments)}),
        usageCsvRow({QStringLiteral("미리보기 링크"), usageOptional(previewLinks)}),
        QString(),
        usageCsvRow({QStringLiteral("한국 날짜"), QStringLiteral("AI 요청"), QStringLiteral("비용 확인 필요 요청")}),
    };
    for (const CustomerUsageDay& day : days)
        rows << usageCsvRow({day.dateText(), usageNumber(day.requests), usageNumber(day.warnings)});
    rows << QString() << usageCsvRow({QStringLiteral("사용자 (요청 상위 20명)"), QStringLiteral("모델"), QStringLiteral("AI 요청")});
    for (const CustomerUsageActor& actor : actors)
        rows << usageCsvRow({actor.name, actor.models.join(QStringLiteral(" · ")), usageNumber(actor.requests)});
    // Sums up the users who are not listed, and is written even when there are none: 25 users with
    // 20 listed gives 5.
    rows << usageCsvRow({QStringLiteral("그 외 %1명").arg(actorCount - actors.size()), QString(), usageNumber(otherRequests())});
    // The leading mark lets spreadsheet programs recognise the file as UTF-8 when it is saved so.
    // The join puts breaks only between rows, so the last one is added here.
    return QChar(0xFEFF) + rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString CustomerCompanyUsage::toString() const
{
    return QStringLiteral("CustomerCompanyUsage(limitMicroKrw: %1, spentMicroKrw: %2, reservedMicroKrw: %3, periodEnd: %4, pricingCurrent: %5)")
        .arg(usageNumber(limitMicroKrw), usageNumber(spentMicroKrw), usageNumber(reservedMicroKrw), formatIsoUtc(periodEnd),
             pricingCurrent ? QStringLiteral("true") : QStringLiteral("false"));
}

QString CustomerUsageDay::toString() const
{
    return QStringLiteral("CustomerUsageDay(date: %1, requests: %2, warnings: %3)")
        .arg(formatIsoUtc(date), usageNumber(requests), usageNumber(warnings));
}

QString CustomerUsageActor::toString() const
{
    return QStringLiteral("CustomerUsageActor(name: %1, models: [%2], requests: %3)")
        .arg(name, models.join(QStringLiteral(", ")), usageNumber(requests));
}

QString CustomerCompanyUsageReport::toString() const
{
    QStringList dayTexts;
    for (const CustomerUsageDay& day : days)
        dayTexts << day.toString();
    QStringList actorTexts;
    for (const CustomerUsageActor& actor : actors)
        actorTexts << actor.toString();
    // Optional numbers come out in quotes and unset ones as null, while required numbers are
    // printed bare.
    const auto optionalNumber = [](const std::optional<qint64>& value) {
        return usageOptionalText(value ? std::optional(usageNumber(*value)) : std::nullopt);
    };
    // Filled in two steps, %1 to %9 and then %10 to %17; the values must keep the order of the
    // markers.
    return QStringLiteral("CustomerCompanyUsageReport(periodStart: %1, periodEnd: %2, asOf: %3, requests: %4, previousRequests: %5, "
                          "pendingRequests: %6, actorCount: %7, days: [%8], actors: [%9], limitMicroKrw: %10, spentMicroKrw: %11, "
                          "reservedMicroKrw: %12, pricingCurrent: %13, deployments: %14, productionDeployments: %15, "
                          "stagingDeployments: %16, previewLinks: %17)")
        .arg(formatIsoUtc(periodStart), formatIsoUtc(periodEnd), formatIsoUtc(asOf), usageNumber(requests), usageNumber(previousRequests),
             usageNumber(pendingRequests), usageNumber(actorCount), dayTexts.join(QStringLiteral(", ")),
             actorTexts.join(QStringLiteral(", ")))
        .arg(optionalNumber(limitMicroKrw), usageNumber(spentMicroKrw), usageNumber(reservedMicroKrw),
             pricingCurrent ? (*pricingCurrent ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null"),
             optionalNumber(deployments), optionalNumber(productionDeployments), optionalNumber(stagingDeployments),
             optionalNumber(previewLinks));
}

void PrintTo(const CustomerCompanyUsage& usage, std::ostream* out) { *out << usage.toString().toStdString(); }
void PrintTo(const CustomerUsageDay& day, std::ostream* out) { *out << day.toString().toStdString(); }
void PrintTo(const CustomerUsageActor& actor, std::ostream* out) { *out << actor.toString().toStdString(); }
void PrintTo(const CustomerCompanyUsageReport& report, std::ostream* out) { *out << report.toString().toStdString(); }

} // namespace varnel::customer_app
