/*
 * Ignores the mode and answers true, so clipping stays on.
 */
#include "vexa_kit/convert/core_clip_mode_to_toolkit.h"

namespace varnel::vexa_kit {

bool CoreClipModeToToolkit::toValue(vexa_core::CoreClipMode)
{
    return true;
}

} // namespace varnel::vexa_kit
