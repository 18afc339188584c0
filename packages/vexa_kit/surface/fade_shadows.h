#pragma once
// A surface's shadows at a fade progress: every alpha multiplied by it. The list itself (shared, not
// copied) when there is no fade, the fade is complete or there is nothing to fade.

#include "vexa_kit/convert/toolkit_box_shadow.h"

#include <QList>
#include <optional>

namespace varnel::vexa_kit {

QList<ToolkitBoxShadow> fadeShadows(const QList<ToolkitBoxShadow>& shadows, std::optional<double> progress);

} // namespace varnel::vexa_kit
