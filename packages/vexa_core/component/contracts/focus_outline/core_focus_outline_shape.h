#pragma once
// With `circle` the focus ring and its band follow a stand-off circle around the child instead of the
// child's corner radii.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreFocusOutlineShape, rectangle, circle)

} // namespace varnel::vexa_core
