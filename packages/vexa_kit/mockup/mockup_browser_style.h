#pragma once
// The desktop browser window frame's fixed look under a theme: the shadowed window surface, the
// page's colour, corners and padding under the floating title bar, the bar's translucent tint, blur
// and bottom line, the three window dots and the thin frame outline with its inner top highlight.
// The preview's desktop frame reads the page's padding, radius and the body's border width from it.

#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/shape/core_border_radius.h"

#include <QColor>
#include <QList>
#include <QMarginsF>

namespace varnel::vexa_kit {

struct ResolvedMockupBrowser {
    vexa_core::CoreOutlinedContainerStyle bodyStyle;
    QColor contentColor;
    vexa_core::CoreBorderRadius contentRadius;
    QMarginsF contentPadding;
    ToolkitTextStyle contentTextStyle;
    double toolbarHeight = 0;
    QMarginsF toolbarPadding;
    QColor toolbarColor;
    QColor toolbarBorderColor;
    double toolbarBorderWidth = 0;
    double toolbarBlur = 0;
    vexa_core::CoreBorderRadius toolbarRadius;
    double toolbarSpacing = 0;
    double dotSize = 0;
    double dotSpacing = 0;
    vexa_core::CoreBorderRadius dotRadius;
    QColor closeDotColor;
    QColor minimizeDotColor;
    QColor zoomDotColor;
    vexa_core::CoreBorderRadius frameRadius;
    // The frame's outline, drawn with `frameRadius`.
    QColor frameBorderColor;
    double frameBorderWidth = 0;
    QList<ToolkitBoxShadow> frameShadows;
    bool operator==(const ResolvedMockupBrowser&) const = default;
};

ResolvedMockupBrowser resolveMockupBrowser(const ThemeData& theme);

} // namespace varnel::vexa_kit
