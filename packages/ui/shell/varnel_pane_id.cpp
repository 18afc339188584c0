/*
 * Holds each pane's starting and minimum share of its split: the columns start at 0.2 + 0.55 +
 * 0.25 and the rows at 0.7 + 0.3.
 */
#include "ui/shell/varnel_pane_id.h"

namespace varnel::ui {

double defaultFractionOf(VarnelPaneId pane)
{
    switch (pane) {
    case VarnelPaneId::navigation: return 0.2;
    case VarnelPaneId::workbench: return 0.55;
    case VarnelPaneId::editorStack: return 0.7;
    // The editor stack's complement, so the two rows add up to exactly 1.
    case VarnelPaneId::terminal: return 1 - 0.7;
    // The inspector shares the fallback return below with any value outside the enum.
    case VarnelPaneId::inspector: break;
    }
    return 0.25;
}

// The minimums total 0.61 across the columns and 0.4 down the rows.
double minimumFractionOf(VarnelPaneId pane)
{
    switch (pane) {
    case VarnelPaneId::navigation: return 0.12;
    case VarnelPaneId::workbench: return 0.34;
    case VarnelPaneId::editorStack: return 0.3;
    case VarnelPaneId::terminal: return 0.1;
    case VarnelPaneId::inspector: break;
    }
    return 0.15;
}

bool isOuterColumn(VarnelPaneId pane)
{
    return pane == VarnelPaneId::navigation || pane == VarnelPaneId::workbench || pane == VarnelPaneId::inspector;
}

} // namespace varnel::ui
