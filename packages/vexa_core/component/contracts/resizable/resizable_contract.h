#pragma once
// One pane of a resizable split as its owner declares it. The content plays no part in the
// arithmetic; the fractions are shares of the split's extent.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreResizableDirection, horizontal, vertical)

// The two numbers of a pane that the layout reads.
struct CoreResizablePaneFractions {
    // Relative to the other panes; not positive and finite counts as 0.
    double initialFraction = 0;
    // Clamped into 0..1; not finite counts as 0.
    double minFraction = 0;
};

template <class T>
struct CoreResizablePaneData {
    T child;
    double initialFraction = 0;
    double minFraction = 0;

    CoreResizablePaneFractions fractions() const { return {initialFraction, minFraction}; }
};

} // namespace varnel::vexa_core
