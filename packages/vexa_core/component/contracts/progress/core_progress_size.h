#pragma once
// The thicknesses of a progress bar, from 2 to 16.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreProgressSize, xs2, xs, sm, md, lg, xl)

} // namespace varnel::vexa_core
