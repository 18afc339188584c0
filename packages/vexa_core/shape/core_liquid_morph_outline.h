#pragma once
// The traced outline of a liquid morph shape (marching squares over a 97 × 97 sample grid, segments
// chained into polylines), used as the panel's clip path at each animation tick.

#include "vexa_core/shape/core_liquid_morph_shape.h"

#include <QList>

namespace varnel::vexa_core {

class CoreLiquidMorphOutline {
public:
    static CoreLiquidMorphOutline of(const CoreLiquidMorphShape& shape);
    const QList<QList<CoreMorphPoint>>& paths() const { return paths_; }
    bool isEmpty() const { return paths_.isEmpty(); }

    // Chains segments into polylines; chains of two points are dropped. Exposed for tests.
    static QList<QList<CoreMorphPoint>> chain(QList<std::pair<CoreMorphPoint, CoreMorphPoint>> segments, double tolerance);

private:
    QList<QList<CoreMorphPoint>> paths_;
};

} // namespace varnel::vexa_core
