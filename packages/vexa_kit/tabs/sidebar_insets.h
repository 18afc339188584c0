#pragma once
// The sidebar's direction-aware padding: start and end placed for the text direction, then scaled.

#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/spacing/core_edge_insets.h"

#include <QMarginsF>

namespace varnel::vexa_kit {

QMarginsF sidebarPadding(const vexa_core::CoreEdgeInsets& insets, const ThemeData& theme, bool rightToLeft);

} // namespace varnel::vexa_kit
