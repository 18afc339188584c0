/*
 * Turns the code controller's selection into 1-based line numbers, and those into pixel places and
 * request texts. customerSelectedLines comes first, and the other functions take its result as
 * `lines`. Places are worked out in the whole text's coordinates and then moved by the scroll, so
 * they hold for one scroll position only.
 */
#include "customer_app/source/customer_source_selection.h"

#include <QFontMetricsF>
#include <algorithm>

namespace varnel::customer_app {

namespace {

// Where the text starts while the gutter has its least width (38 + 14), less the bar's reach back
// over the text's end.
constexpr double kBarTextStart = 52;
constexpr double kBarBack = 40;
// How far the bar rises into the last selected line.
constexpr double kBarRise = 20;

} // namespace

std::optional<CustomerSourceLines> customerSelectedLines(const editor::VarnelCodeController& controller)
{
    const editor::VarnelCodeSelection& selection = controller.selection();
    if (selection.isCollapsed())
        return std::nullopt;
    const editor::VarnelCodePosition start = controller.positionOf(selection.start());
    const editor::VarnelCodePosition end = controller.positionOf(selection.end());
    const int last = end.character == 0 && end.line > start.line ? end.line : end.line + 1;
    return CustomerSourceLines{start.line + 1, last};
}

CustomerSourceBand customerSourceBand(CustomerSourceLines lines, double scrollY)
{
    return {(lines.first - 1) * kCustomerSourceLineHeight - scrollY, lines.count() * kCustomerSourceLineHeight};
}

QString customerSourceBarLineText(const editor::VarnelCodeController& controller, CustomerSourceLines lines)
{
    const QString& line = controller.line(lines.last - 1);
    // Reads the live selection, so `lines` must come from that same selection.
    const editor::VarnelCodePosition end = controller.positionOf(controller.selection().end());
    return end.character != 0 ? line.left(end.character) : line;
}

QFont customerSourceMeasureFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("packages/ui/GeistMono"), QStringLiteral("packages/ui/Pretendard")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    return font;
}

QPointF customerSourceBarPosition(CustomerSourceLines lines, double textWidth, QPointF scroll, QSizeF area)
{
    const double x = textWidth + kBarTextStart - kBarBack - scroll.x();
    const double y = lines.last * kCustomerSourceLineHeight - kBarRise - scroll.y();
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow: an area 200 px wide puts the bar at x 0.
    return {std::clamp(x, 0.0, std::max(0.0, area.width() - kCustomerSourceBarWidth)),
            std::clamp(y, 0.0, std::max(0.0, area.height() - kCustomerSourceBarHeight))};
}

QString customerSourceSelectionText(CustomerSourceLines lines)
{
    return QStringLiteral("%1줄 선택").arg(lines.count());
}

QString customerSourceLineRequest(const QString& path, CustomerSourceLines lines)
{
    return QStringLiteral("%1의 %2–%3번째 줄을 고쳐 주세요.\n").arg(path).arg(lines.first).arg(lines.last);
}

} // namespace varnel::customer_app
