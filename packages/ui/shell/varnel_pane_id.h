#pragma once
// The panes of the workbench window, in display order: the outer columns navigation, workbench and
// inspector (left to right), and the workbench column's rows editorStack and terminal (top to
// bottom). Each has the share of its split it starts with and the least it may be dragged down to.

#include "base/enum_text.h"

#include <QHashFunctions>

namespace varnel::ui {

VARNEL_ENUM(VarnelPaneId, navigation, workbench, editorStack, terminal, inspector)

inline size_t qHash(VarnelPaneId pane, size_t seed = 0) { return ::qHash(int(pane), seed); }

// The fraction a pane starts with when the layout stores none for it.
double defaultFractionOf(VarnelPaneId pane);
// The least fraction a divider drag may leave the pane.
double minimumFractionOf(VarnelPaneId pane);
// navigation, workbench and inspector.
bool isOuterColumn(VarnelPaneId pane);

} // namespace varnel::ui
