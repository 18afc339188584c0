// The empty swatch's dashed outline: dashes and gaps along the rounded outline at the swatch's
// scaled sizes, straight dashes on the sides and cut ones round the corners, what is painted where,
// and degenerate inputs.

#include "vexa_kit/colour_picker/color_picker_style.h"
#include "vexa_kit/colour_picker/dashed_outline_painter.h"
#include "vexa_kit/surface/surface_outline.h"
#include "vexa_kit/testing/preset_themes.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {
namespace {

double dashedOutlineLength(const QPolygonF& polyline)
{
    double length = 0;
    for (qsizetype i = 1; i < polyline.size(); ++i)
        length += QLineF(polyline[i - 1], polyline[i]).length();
    return length;
}

// Where along the outline (from the end of the top-left corner) a point on it lies.
double distanceAlong(const surface_outline::PathMeasure& measure, QPointF point)
{
    double best = 0, nearest = 1e9;
    for (double at = 0; at < measure.length(0); at += 0.01) {
        const double off = QLineF(measure.pointAt(0, at), point).length();
        if (off < nearest)
            nearest = off, best = at;
    }
    return best;
}

TEST(DashedOutlinePainter, AtScaling15TheSwatchDrawsDashesOf45WithGapsOf3AlongItsRoundedOutline)
{
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 1.5});
    const ResolvedColorPicker r = resolveColorPicker(theme, std::nullopt);
    ASSERT_DOUBLE_EQ(r.dashLength, 4.5);
    ASSERT_DOUBLE_EQ(r.dashGap, 3);
    const double side = r.swatchSize, w = r.swatchBorderWidth, radius = r.swatchRadius;
    ASSERT_DOUBLE_EQ(side, 48);
    ASSERT_GT(radius, 0);

    const ToolkitBorderRadius corners{radius, radius, radius, radius};
    const DashedOutline outline = dashedOutline(QSizeF(side, side), corners, w, r.dashLength, r.dashGap);
    const QRectF inner(w / 2, w / 2, side - w, side - w);
    const surface_outline::PathMeasure measure(surface_outline::path(inner, corners));
    const double total = measure.length(0);

    // Every dash starts a whole number of periods along the outline and is 4.5 long (the last may
    // be cut by the end).
    QList<double> starts;
    for (const QLineF& line : outline.straight) {
        const bool onASide = line.dy() == 0 ? (line.p1().y() == inner.top() || line.p1().y() == inner.bottom())
                                            : (line.p1().x() == inner.left() || line.p1().x() == inner.right());
        EXPECT_TRUE(line.dx() == 0 || line.dy() == 0) << "straight dashes run along a side";
        EXPECT_TRUE(onASide);
        starts << distanceAlong(measure, line.p1());
        if (starts.last() + 4.5 <= total) {
            EXPECT_NEAR(line.length(), 4.5, 1e-9);
        }
    }
    ASSERT_FALSE(outline.corners.isEmpty()) << "dashes turn the rounded corners";
    for (const QPolygonF& dash : outline.corners.toSubpathPolygons()) {
        starts << distanceAlong(measure, dash.first());
        if (starts.last() + 4.5 <= total) {
            EXPECT_NEAR(dashedOutlineLength(dash), 4.5, 1e-6);
        }
        EXPECT_GT(dash.size(), 2) << "a corner dash bends";
    }
    std::sort(starts.begin(), starts.end());
    ASSERT_EQ(starts.size(), qsizetype(std::ceil(total / 7.5)));
    for (qsizetype i = 0; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i], i * 7.5, 0.02) << i;
}

TEST(DashedOutlinePainter, PaintsTheDashesAndLeavesTheGapsClear)
{
    DashedOutlinePainter painter;
    painter.setSize(QSizeF(40, 40));
    painter.setColor(QColor(0x33, 0x66, 0xCC));
    painter.setStrokeWidth(2);
    painter.setDashLength(6);
    painter.setDashGap(4);
    painter.setBorderRadius({8, 8, 8, 8});
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        painter.paint(&p);
    }
    // The outline is moved in by 1 and keeps its radius: the top side runs from x 9 at y 1, a dash
    // over [9, 15], a gap over [15, 19], a dash from 19.
    EXPECT_EQ(image.pixelColor(11, 1), QColor(0x33, 0x66, 0xCC));
    EXPECT_EQ(image.pixelColor(16, 1).alpha(), 0);
    EXPECT_EQ(image.pixelColor(21, 1), QColor(0x33, 0x66, 0xCC));
    EXPECT_EQ(image.pixelColor(20, 20).alpha(), 0) << "nothing inside";
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "nothing outside the rounded corner";
}

TEST(DashedOutlinePainter, ASquareCornerIsCutFromThePathAndDegenerateInputsDrawWhatTheyCan)
{
    // A dash of 4 from 8 along a 10 x 10 square (stroke 0) turns its top-right corner.
    const DashedOutline square = dashedOutline(QSizeF(10, 10), {}, 0, 4, 4);
    const QList<QPolygonF> cut = square.corners.toSubpathPolygons();
    ASSERT_EQ(cut.size(), 1);
    EXPECT_EQ(cut[0], (QPolygonF{{8, 0}, {10, 0}, {10, 2}}));
    EXPECT_EQ(square.straight.size(), 4);

    EXPECT_TRUE(dashedOutline(QSizeF(10, 10), {}, 1, 0, 2).straight.isEmpty()) << "no dash length";
    const DashedOutline noPeriod = dashedOutline(QSizeF(10, 10), {}, 0, 3, -3);
    EXPECT_TRUE(noPeriod.straight.isEmpty());
    EXPECT_EQ(noPeriod.corners.toSubpathPolygons().size(), 1) << "the whole outline, once";
}

} // namespace
} // namespace varnel::vexa_kit
