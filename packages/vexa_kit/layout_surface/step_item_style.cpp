/*
 * Layers three sources of style for one step item: built-in base values, the defaults of the
 * status, and the caller's optional style, each merged over the one before. StepItemStyle passes
 * its status, its style and the application's layout direction to resolveStepItem, which keeps
 * nothing between calls.
 */
#include "vexa_kit/layout_surface/step_item_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/layout/gap_style.h"

#include "vexa_core/component/core_style.h"

#include <QGuiApplication>
#include <array>

namespace varnel::vexa_kit {

using namespace vexa_core;

ResolvedStepItem resolveStepItem(const ThemeData& theme, bool rightToLeft, CoreStepStatus status,
                                 const std::optional<CoreStepItemStyle>& style)
{
    // Indexed by the numeric status, so the order must follow CoreStepStatus: 0 gives the check, 3
    // the x. at() throws for a value past 3.
    static const std::array<const char*, 4> icons{"lucide:circle-check", "lucide:circle-dot", "lucide:circle",
                                                  "lucide:circle-x"};
    const CoreStepItemStyle chain = resolveStyleChain(CoreStepItemStyle{}, {std::nullopt, std::nullopt, style});
    const CoreStepItemStyle& row = CoreStepItemStyle::statusDefaults(status);
    const double s = theme.scaling();

    ResolvedStepItem r;
    r.iconName = QString::fromLatin1(icons.at(size_t(status)));
    // The base names only a size, so the colour dereferenced below has to come from the status
    // defaults or the caller's style.
    const CoreIconStyle icon = CoreIconStyle{.size = 16}.merge(row.iconStyle).merge(chain.iconStyle);
    r.iconSize = *icon.size;
    r.iconColor = CoreColorToToolkit::toValue(theme.colorScheme().resolve(*icon.color));
    r.titleStyle.style = CoreTextStyleToToolkit::toValue(
            CoreTextStyle{.role = CoreTextStyleToken::labelLarge}.merge(row.titleStyle).merge(chain.titleStyle), theme);
    r.noteStyle.style = CoreTextStyleToToolkit::toValue(
            CoreTextStyle{.role = CoreTextStyleToken::labelSmall}.merge(row.noteStyle).merge(chain.noteStyle), theme);
    r.gap = resolveGap(theme, CoreGapStyle{.size = 10}.merge(chain.gapStyle)).mainAxisExtent;
    r.noteGap = 10;
    // With neither a caller's height nor scaling other than 1 this is 32; at scaling 1.5 it is 48.
    r.minHeight = chain.minHeight.value_or(32) * s;
    const ToolkitInsetsGeometry padding =
            CoreEdgeInsetsToToolkit::toGeometry(chain.padding.value_or(CoreEdgeInsets(0, 6, 0, 6)), theme.geometry());
    QMarginsF margins = padding.margins;
    // Only directional insets are mirrored: left 4 and right 8 become left 8 and right 4. Absolute
    // insets keep their sides.
    if (padding.directional && rightToLeft)
        margins = QMarginsF(margins.right(), margins.top(), margins.left(), margins.bottom());
    r.padding = margins * s;
    return r;
}

StepItemStyle::StepItemStyle(QObject* parent) : ResolvedStyleOf<ResolvedStepItem>(parent) {}

void StepItemStyle::setStatus(Status status)
{
    if (status_ == status)
        return;
    // The new status is handed over before the signal, so a handler that reads status() gets the
    // new value.
    update(status_, status);
    emit inputsChanged();
}

ResolvedStepItem StepItemStyle::resolve(const ThemeData& theme) const
{
    return resolveStepItem(theme, QGuiApplication::layoutDirection() == Qt::RightToLeft, vexa_core::CoreStepStatus(int(status_)),
                           style_);
}

} // namespace varnel::vexa_kit
