#pragma once
// How the board view arranges boards; prints as "FlexiBoardLayout.single".

#include "base/enum_text.h"

namespace varnel::flexi_board {

// single: the active board in one horizontally scrolling canvas; tabs: a tab strip above it;
// sideBySide: every board under its titled header; paged: the active board's columns one a page.
VARNEL_ENUM(FlexiBoardLayout, single, tabs, sideBySide, paged)

} // namespace varnel::flexi_board
