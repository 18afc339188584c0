#pragma once
// The lines a selection of the source view covers and where their marks go: the band behind them
// and the bar that offers the edit request beside the last one. Every line of the view is 21 px
// high; the text starts 52 px in while the line-number gutter has its least width.

#include "editor/view/varnel_code_controller.h"

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace varnel::customer_app {

inline constexpr double kCustomerSourceLineHeight = 21;
// The bar's widest and its height, which keep it inside the surface area.
inline constexpr double kCustomerSourceBarWidth = 250;
inline constexpr double kCustomerSourceBarHeight = 44;

// 1-based and inclusive.
struct CustomerSourceLines {
    int first = 0;
    int last = 0;
    int count() const { return last - first + 1; }
    bool operator==(const CustomerSourceLines&) const = default;
};

// None for a collapsed selection. A selection that ends at column 0 of a line after its first one
// ends on the line before.
std::optional<CustomerSourceLines> customerSelectedLines(const editor::VarnelCodeController& controller);

struct CustomerSourceBand {
    double top = 0;
    double height = 0;
    bool operator==(const CustomerSourceBand&) const = default;
};

CustomerSourceBand customerSourceBand(CustomerSourceLines lines, double scrollY);
// The text of the last selected line that lies before the selection's end (the whole line when the
// selection ends on a later line's column 0).
QString customerSourceBarLineText(const editor::VarnelCodeController& controller, CustomerSourceLines lines);
// The font the bar's place is measured in: the surface's 13 px mono face at regular weight.
QFont customerSourceMeasureFont();
// The bar's top left in the surface area of `area`, with `textWidth` the width of the bar line text.
QPointF customerSourceBarPosition(CustomerSourceLines lines, double textWidth, QPointF scroll, QSizeF area);
// "<n>줄 선택".
QString customerSourceSelectionText(CustomerSourceLines lines);
// The request line an editor's composer takes: "<path>의 <first>–<last>번째 줄을 고쳐 주세요." and a
// line break.
QString customerSourceLineRequest(const QString& path, CustomerSourceLines lines);

} // namespace varnel::customer_app
