/*
 * Resolves the popup style of a toolbar group and keeps a panel supplied with it. The theme
 * decides between the glass and the padded defaults, and the caller's style is merged over them.
 * The style object passes the result on at two moments, when the resolved value changes and when
 * another panel is set, so the two may come in either order.
 */
#include "vexa_kit/progress/toolbar_group_style.h"

#include <limits>

namespace varnel::vexa_kit {

using namespace vexa_core;

bool functionalSurfaceIsGlass(const ThemeData& theme)
{
    return theme.functionalSurface() && theme.functionalSurface()->type == SurfaceType::glass;
}

const CoreShadowLayers& toolbarGroupCastShadows()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const CoreShadowLayers layers{
            CoreShadowLayer{.blurRadius = 4, .inset = false, .offsetX = 0, .offsetY = 2, .opacity = 0.05, .spreadRadius = -1},
            CoreShadowLayer{.blurRadius = 2, .inset = false, .offsetX = 0, .offsetY = 1, .opacity = 0.03, .spreadRadius = 0},
    };
    return layers;
}

ResolvedToolbarGroup resolveToolbarGroup(const ThemeData& theme, const std::optional<CorePopupStyle>& style)
{
    const bool glass = functionalSurfaceIsGlass(theme);
    CorePopupStyle defaults{.padding = glass ? CoreEdgeInsets() : CoreEdgeInsets(4, 4, 4, 4),
                            .borderRadius = CoreBorderRadius{9999, 9999, 9999, 9999},
                            .minWidth = 0,
                            .maxWidth = std::numeric_limits<double>::infinity(),
                            .spacing = 0};
    // Border width and shadows are set on glass only; elsewhere both fields stay unset in these
    // defaults.
    if (glass) {
        defaults.borderWidth = 0;
        defaults.boxShadow = toolbarGroupCastShadows();
    }
    return {defaults.merge(style), glass};
}

ToolbarGroupStyle::ToolbarGroupStyle(QObject* parent) : ResolvedStyleOf<ResolvedToolbarGroup>(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &ToolbarGroupStyle::handToPanel);
}

void ToolbarGroupStyle::setPanel(PopupStyle* panel)
{
    if (panel_ == panel)
        return;
    panel_ = panel;
    // The new panel gets its style before panelChanged goes out, so listeners find it already
    // styled.
    handToPanel();
    emit panelChanged();
}

void ToolbarGroupStyle::handToPanel()
{
    // The QPointer turns null when the panel is destroyed, and may also be null because none was
    // set.
    if (panel_)
        panel_->setStyle(value().popupStyle);
}

} // namespace varnel::vexa_kit
