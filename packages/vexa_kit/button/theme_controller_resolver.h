#pragma once
// Everything a theme controller draws for one size: the colour disc at rest and pressed, the
// spacing of the wrap, the three tile styles (selected, highlighted, at rest) its outlined
// containers take, and the label styles. There is no theme entry and no caller style for it.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/component/contracts/theme_controller/core_theme_controller_size.h"

namespace varnel::vexa_kit {

struct ResolvedThemeController {
    double discSize = 0;
    double pressedDiscSize = 0;
    double spacing = 0;
    double minCellWidth = 0;
    ToolkitBorderRadius discRadius;
    vexa_core::CoreOutlinedContainerStyle selectedTile;
    vexa_core::CoreOutlinedContainerStyle restTile;
    vexa_core::CoreOutlinedContainerStyle highlightTile;
    ToolkitTextStyle labelStyle;
    ToolkitTextStyle selectedLabelStyle;
    double labelGap = 0;
    double clickableDisabledOpacity = 1;
};

ResolvedThemeController resolveThemeController(const ThemeData& theme, vexa_core::CoreThemeControllerSize size);

} // namespace varnel::vexa_kit
