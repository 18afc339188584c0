#pragma once
// The stretched action row of a dialog: every line fills the row. Members share a line's width
// equally, except that one whose natural width exceeds the equal share keeps it and the others share
// the rest. Lines break where even the floors (each at least the equal share of the whole row) no
// longer fit side by side. Pure and stateless; runs on every layout and intrinsic-height query.

#include "vexa_core/component/contracts/dialog/core_dialog_stretch_action.h"
#include "vexa_core/component/contracts/dialog/core_dialog_stretch_cell.h"

#include <QList>

namespace varnel::vexa_core {

class CoreDialogActionsStretch {
public:
    // One cell per action, in input order. A line narrower than the row ends flush with its right
    // edge; an action wider than the row (a minWidth above the row width) sits alone on a line that
    // starts at a negative left. Right-to-left mirroring is the caller's.
    static QList<CoreDialogStretchCell> place(const QList<CoreDialogStretchAction>& actions, double spacing,
                                              double width);
};

} // namespace varnel::vexa_core
