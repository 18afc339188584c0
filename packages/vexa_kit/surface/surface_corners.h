#pragma once
// Corner radii as one QML value, so a resolved style hands a surface's outline to its painters whole.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct SurfaceCorners {
    Q_GADGET
    Q_PROPERTY(double topLeft READ topLeft)
    Q_PROPERTY(double topRight READ topRight)
    Q_PROPERTY(double bottomLeft READ bottomLeft)
    Q_PROPERTY(double bottomRight READ bottomRight)

public:
    ToolkitBorderRadius radius;

    double topLeft() const { return radius.topLeft; }
    double topRight() const { return radius.topRight; }
    double bottomLeft() const { return radius.bottomLeft; }
    double bottomRight() const { return radius.bottomRight; }
    bool operator==(const SurfaceCorners&) const = default;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::SurfaceCorners)
