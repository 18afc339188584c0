#pragma once
// The drag settings the caller hands the board view. The defaults are the values the main
// window's board passes. The auto-scroll tick (16 ms) is fixed and no setting.

#include <QEasingCurve>
#include <QtGlobal>
#include <chrono>
#include <functional>

namespace varnel::flexi_board {

struct FlexiBoardPhysics {
    // How long a card must be pressed before it drags.
    std::chrono::milliseconds dragStartDelay{0};
    // Edge auto-scroll: a band's width from the edge in px and its speed in px per tick, nearest
    // band first.
    qreal edgeBandNear = 56;
    qreal edgeSpeedNear = 12;
    qreal edgeBandMid = 96;
    qreal edgeSpeedMid = 6;
    qreal edgeBandFar = 140;
    qreal edgeSpeedFar = 3;
    // The paged canvas's page change.
    QEasingCurve pageCurve{QEasingCurve::OutCubic};
    std::chrono::milliseconds pageDuration{400};
    // A column's width outside the paged canvas, from the width the board is given.
    std::function<qreal(qreal boardWidth)> columnWidth = [](qreal boardWidth) {
        return qMax<qreal>(200, (boardWidth - 24 - 56) / 4);
    };
    // Gap below every card and below the drop placeholder.
    qreal cardSpacing = 10;
    // Gap right of every column outside the paged canvas.
    qreal columnSpacing = 14;
    // Width of the paged canvas's edge paging zone.
    qreal edgePageZone = 80;
    // Whether the dragged card stays visible at its source while it is dragged.
    bool keepSourceCard = true;
};

} // namespace varnel::flexi_board
