#pragma once
// The capsule around a cluster of toolbar actions: the popup panel in a pill-shaped style, tight and
// shadowed on a glass theme, padded by 4 elsewhere; a caller's style wins field by field.
// `ToolbarGroupStyle` hands that style to the group's panel, which takes one from C++ only.

#include "vexa_kit/popup/popup_style.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/popup/core_popup_style.h"
#include "vexa_core/component/core_shadow_layer.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

// The theme draws its functional surfaces (bars, toolbars) as glass.
bool functionalSurfaceIsGlass(const ThemeData& theme);

// The two faint cast shadows under a glass toolbar capsule.
const vexa_core::CoreShadowLayers& toolbarGroupCastShadows();

struct ResolvedToolbarGroup {
    vexa_core::CorePopupStyle popupStyle;
    bool glass = false;
    bool operator==(const ResolvedToolbarGroup&) const = default;
};

ResolvedToolbarGroup resolveToolbarGroup(const ThemeData& theme, const std::optional<vexa_core::CorePopupStyle>& style);

class ToolbarGroupStyle : public ResolvedStyleOf<ResolvedToolbarGroup> {
    Q_OBJECT
    QML_ELEMENT
    // The look of the panel the group draws through.
    Q_PROPERTY(varnel::vexa_kit::PopupStyle* panel READ panel WRITE setPanel NOTIFY panelChanged)

public:
    explicit ToolbarGroupStyle(QObject* parent = nullptr);

    PopupStyle* panel() const { return panel_; }
    void setPanel(PopupStyle* panel);
    // The caller's style; C++ owners (the app bar) set it.
    void setStyle(const std::optional<vexa_core::CorePopupStyle>& style) { update(style_, style); }

signals:
    void panelChanged();

protected:
    ResolvedToolbarGroup resolve(const ThemeData& theme) const override { return resolveToolbarGroup(theme, style_); }

private:
    void handToPanel();

    QPointer<PopupStyle> panel_;
    std::optional<vexa_core::CorePopupStyle> style_;
};

} // namespace varnel::vexa_kit
