#pragma once
// The file tree's look: its base tree style, which any caller's style is laid over, and the
// explorer's style over that (fixed rows in the mono face, no indentation, its own selection fill).

#include "vexa_core/component/contracts/tree/core_tree_style.h"

#include <optional>

namespace varnel::ui {

// Hovered rows in surface-container-high, 4 px of padding either side, label-medium text.
vexa_core::CoreTreeStyle varnelFileTreeBaseStyle();
// What the explorer gives as its style.
vexa_core::CoreTreeStyle varnelExplorerTreeStyle();
// `style` laid over the base style.
vexa_core::CoreTreeStyle varnelFileTreeStyle(const std::optional<vexa_core::CoreTreeStyle>& style);

} // namespace varnel::ui
