/*
 * Formats an optional budget percentage and ratio for display; a percentage above 100 is shown as
 * it is, while the bar's fill stops at 1.
 */
#include "ui/usage/varnel_ai_usage_card.h"

#include <algorithm>

namespace varnel::ui {

QString VarnelAiUsageCard::percentText(std::optional<qint64> percent)
{
    return percent ? QString::number(*percent) + u'%' : QStringLiteral("—");
}

double VarnelAiUsageCard::fraction(std::optional<double> ratio)
{
    return ratio ? std::clamp(*ratio, 0.0, 1.0) : 0.0;
}

QString VarnelAiUsageCard::barValue(std::optional<qint64> percent)
{
    return percent ? QString::number(*percent) + u'%' : QStringLiteral("확인 중");
}

} // namespace varnel::ui
