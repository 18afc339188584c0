/*
 * Expands the tree style's definitions from the field list in its header.
 */
#include "vexa_core/component/contracts/tree/core_tree_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreTreeStyle, VARNEL_CORE_TREE_STYLE_FIELDS)

} // namespace varnel::vexa_core
