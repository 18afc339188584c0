#pragma once
// How an indicator rings its marker and where the marker's corner sits against the child's.

#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/indicator/core_indicator_horizontal_position.h"
#include "vexa_core/component/contracts/indicator/core_indicator_style.h"

#include <QColor>
#include <QMetaType>
#include <QPointF>
#include <QSizeF>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedIndicator {
    Q_GADGET
    Q_PROPERTY(double offset MEMBER offset)
    Q_PROPERTY(double ringWidth MEMBER ringWidth)
    Q_PROPERTY(QColor ringColor MEMBER ringColor)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners ringRadius READ corners)
    // The ring's fill as drawn: transparent without a ring.
    Q_PROPERTY(QColor drawnRingColor READ drawnRingColor)

public:
    double offset = 0;
    double ringWidth = 0;
    QColor ringColor;
    ToolkitBorderRadius ringRadius;

    SurfaceCorners corners() const { return {ringRadius}; }
    QColor drawnRingColor() const { return ringWidth > 0 ? ringColor : QColor(Qt::transparent); }
    bool operator==(const ResolvedIndicator&) const = default;
};

ResolvedIndicator resolveIndicator(const ThemeData& theme, const std::optional<vexa_core::CoreIndicatorStyle>& style);

// The top-left corner of the ringed marker (`marker` is its size, ring included) over a child of
// `child` size. `end` stands (offset − ring) in from the top and right edges, `start` mirrors it to
// the left, `center` centres the marker over the top edge.
QPointF indicatorMarkerPosition(const ResolvedIndicator& resolved, vexa_core::CoreIndicatorHorizontalPosition place,
                                QSizeF child, QSizeF marker);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedIndicator)
