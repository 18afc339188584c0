/*
 * Converts insets to scaled margins with their sides settled for the text direction.
 */
#include "vexa_kit/tabs/sidebar_insets.h"

#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"

namespace varnel::vexa_kit {

QMarginsF sidebarPadding(const vexa_core::CoreEdgeInsets& insets, const ThemeData& theme, bool rightToLeft)
{
    const ToolkitInsetsGeometry geometry = CoreEdgeInsetsToToolkit::toGeometry(insets, theme.geometry());
    QMarginsF m = geometry.margins;
    // Margins of 16 left and 8 right become 8 and 16; non-directional insets keep their sides.
    if (geometry.directional && rightToLeft)
        m = QMarginsF(m.right(), m.top(), m.left(), m.bottom());
    return m * theme.scaling();
}

} // namespace varnel::vexa_kit
