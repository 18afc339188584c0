/*
 * Builds the look of the disposition dialog from the theme and the text scale, along with a fixed
 * frame for its switch layout. Text styles name a role and a colour token, which the theme
 * resolves; the switch panel and file icon use constants instead. `VarnelDirtyDispositionStyle`
 * stores only the text scale and passes it on whenever `resolve` runs.
 */
#include "ui/disposition/varnel_dirty_disposition_style.h"

#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/typography/core_text_style_token.h"

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;
using vexa_core::CoreTextStyleToken;

// Written as 0xAARRGGBB, the order `QColor::fromRgba` reads; the leading FF makes both opaque.
// They stay the same under every theme.
constexpr quint32 kSwitchPanel = 0xFF272B31;
constexpr quint32 kAmber = 0xFFE7A719;

// The style holds tokens rather than values, so it needs `theme` to become a concrete display
// style.
vexa_kit::DisplayTextStyle roleText(const vexa_kit::ThemeData& theme, const CoreTextStyleToken& role, const vexa_core::CoreColorToken& color)
{
    const vexa_core::CoreTextStyle style{.role = role, .color = CoreColor::fromToken(color)};
    return {vexa_kit::CoreTextStyleToToolkit::toValue(style, theme)};
}

} // namespace

// Takes no theme or scale, which lets `switchDialogStyle` be a CONSTANT property. The empty shadow
// layers are set explicitly, unlike the fields left at their defaults.
vexa_core::CoreDialogStyle varnelSwitchDispositionFrame()
{
    return vexa_core::CoreDialogStyle{
            .panelBorderRadius = vexa_core::CoreBorderRadius{20, 20, 20, 20},
            .panelMaxWidth = 520,
            .panelBoxShadow = vexa_core::CoreShadowLayers{},
            .titleStyle = vexa_core::CoreTextStyle{.fontSize = 24},
    };
}

VarnelDirtyDispositionLook resolveVarnelDirtyDisposition(const vexa_kit::ThemeData& theme, double textScale)
{
    VarnelDirtyDispositionLook look;
    look.headingStyle = roleText(theme, CoreTextStyleToken::labelMedium, CoreColorTokens::onSurfaceVariant);
    look.rowStyle = roleText(theme, CoreTextStyleToken::bodySmall, CoreColorTokens::onSurface);
    look.failureMessageStyle = roleText(theme, CoreTextStyleToken::bodySmall, CoreColorTokens::onErrorContainer);
    look.switchTextStyle = roleText(theme, CoreTextStyleToken::bodyMedium, CoreColorTokens::onSurface);
    look.gap = 8;
    look.messageGap = 4;
    // Grows with both factors: text scale 1.5 and scaling 2 give 24 × 1.5 × 2 = 72.
    look.rowExtent = 24 * textScale * theme.scaling();
    look.listWidth = 560 * theme.scaling();
    // Follows the text scale alone: at 1.5 a row is 27 high, whatever the theme's scaling.
    look.switchRowHeight = 18 * textScale;
    look.switchRowGap = 8;
    look.switchPanelColor = QColor::fromRgba(kSwitchPanel);
    look.switchPanelRadius = 12;
    look.switchPanelPadding = 12;
    look.fileIconColor = QColor::fromRgba(kAmber);
    look.sessionIconColor = QColor::fromRgba(theme.colorScheme().onSurfaceVariant().value());
    look.switchButtonHeight = 40;
    look.switchContentFraction = 0.6;
    return look;
}

VarnelDirtyDispositionStyle::VarnelDirtyDispositionStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void VarnelDirtyDispositionStyle::setTextScale(double factor)
{
    // An unchanged factor returns before `update`, so bindings hear only real changes.
    if (textScale_ == factor)
        return;
    update(textScale_, factor);
    emit textScaleChanged();
}

QVariant VarnelDirtyDispositionStyle::switchDialogStyle() const { return QVariant::fromValue(varnelSwitchDispositionFrame()); }

VarnelDirtyDispositionLook VarnelDirtyDispositionStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelDirtyDisposition(theme, textScale_);
}

} // namespace varnel::ui
