/*
 * Turns an optional list item style into numbers ready to draw: padding is converted, mirrored if
 * needed and scaled here, while each gap is taken from resolveGap as it comes.
 */
#include "vexa_kit/layout_surface/basic_style.h"

#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/layout/gap_style.h"

#include "vexa_core/component/core_style.h"

#include <QGuiApplication>

namespace varnel::vexa_kit {

using namespace vexa_core;

ResolvedBasic resolveBasic(const ThemeData& theme, bool rightToLeft, const std::optional<CoreBasicStyle>& style)
{
    const CoreBasicStyle chain = resolveStyleChain(CoreBasicStyle{}, {std::nullopt, style});
    ResolvedBasic r;
    const ToolkitInsetsGeometry padding =
            CoreEdgeInsetsToToolkit::toGeometry(chain.padding.value_or(CoreEdgeInsets{}), theme.geometry());
    QMarginsF margins = padding.margins;
    // Only directional insets swap sides: right to left, left 16 and right 8 become left 8 and
    // right 16.
    if (padding.directional && rightToLeft)
        margins = QMarginsF(margins.right(), margins.top(), margins.left(), margins.bottom());
    r.padding = margins * theme.scaling();
    const auto gap = [&](double size, const std::optional<CoreGapStyle>& own) {
        return resolveGap(theme, CoreGapStyle{.size = size}.merge(own)).mainAxisExtent;
    };
    r.leadingGap = gap(12, chain.leadingGapStyle);
    r.titleGap = gap(2, chain.titleGapStyle);
    r.trailingGap = gap(4, chain.trailingGapStyle);
    return r;
}

ResolvedBasic BasicStyle::resolve(const ThemeData& theme) const
{
    // The direction is the application's at the moment of resolving, not that of an item.
    return resolveBasic(theme, QGuiApplication::layoutDirection() == Qt::RightToLeft, style_);
}

} // namespace varnel::vexa_kit
