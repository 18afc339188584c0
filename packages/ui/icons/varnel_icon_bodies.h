#pragma once
// The Lucide icons the application registers in the kit's resolver at start, so they draw at once
// and never wait for the icon-set service: 24 by 24, stroked with width 2. The bodies are generated
// (scripts/varnel-icons.py) from the same pinned copy of the icon set as the kit's built-in ones.

#include "vexa_kit/icons/builtin_icons.h"

#include <span>

namespace varnel::ui {

// A name without its prefix "lucide", and its body.
using VarnelIconBody = vexa_kit::BuiltinIcon;

// The application's table, in registration order.
std::span<const VarnelIconBody> varnelIconTable();
// Icons named by the application's views that neither the table nor the kit's built-in set holds;
// registered after the table.
std::span<const VarnelIconBody> varnelAddedIcons();

} // namespace varnel::ui
