#pragma once
// The board's colours and radii. The board uses one constant theme, the member defaults.

#include <QColor>
#include <QtGlobal>

namespace varnel::flexi_board {

struct FlexiBoardTheme {
    QColor canvasColor = QColor::fromRgba(0xFF0D1013);  // behind the columns
    QColor columnColor = QColor::fromRgba(0xFF14171B);  // column background
    QColor headerColor = QColor::fromRgba(0xFF14171B);  // side-by-side board header
    QColor acceptColor = QColor::fromRgba(0x333182F6);  // placeholder while the move is allowed
    QColor rejectColor = QColor::fromRgba(0x33F04452);  // placeholder while the move is refused
    qreal columnRadius = 16;
    qreal cardRadius = 10; // placeholder, drag feedback, tabs

    bool operator==(const FlexiBoardTheme& other) const = default;
};

} // namespace varnel::flexi_board
