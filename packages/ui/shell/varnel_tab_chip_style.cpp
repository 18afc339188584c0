/*
 * Computes a tab chip's look from the theme and four inputs: variant, active, hovered and
 * closable. A table row per variant supplies the measures, while colours are resolved from theme
 * tokens according to state. The style object stores the inputs and feeds them to the resolver. It
 * also keeps a close button whose size depends on the variant alone, so that button is restyled
 * when the variant or the target changes and not when a flag does.
 */
#include "ui/shell/varnel_tab_chip_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/button/button_style.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/display/view_signal_handler.h"
#include "vexa_kit/interaction/stroke_width.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/typography/core_text_style_token.h"

#include <algorithm>

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorToken;
using vexa_core::CoreColorTokens;

// The variant's measures, in the order the table lists them.
struct TabChipRow {
    double minHeight;
    double paddingLeft;
    double paddingRightWithClose;
    double paddingRightWithoutClose;
    double spacing;
    double edgeWidth;
    double closeSize;
    double closeIconSize;
};

// The values are positional, so they must follow the field order of TabChipRow. The editor pads 8
// on the right either way; the panel pads 4 with a close button and 10 without.
constexpr TabChipRow kEditorChipRow{36, 12, 8, 8, 6, 1, 20, 12};
constexpr TabChipRow kPanelChipRow{32, 10, 4, 10, 4, 2, 26, 15};
constexpr double kEditorChipMarker = 2;
constexpr double kEditorChipTextSize = 12;
constexpr double kEditorChipLineHeight = 1.75;
constexpr double kChipCloseRestingOpacity = 0.55;

const TabChipRow& tabChipRowOf(VarnelTabChipVariant variant)
{
    // Returns a reference to a namespace constant, so callers may keep it beyond the call.
    return variant == VarnelTabChipVariant::editor ? kEditorChipRow : kPanelChipRow;
}

QColor tabChipColour(const vexa_kit::ThemeData& theme, const CoreColorToken& token)
{
    // The token is resolved through the theme's colour scheme, so the same token can give another
    // colour under another theme.
    return vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(token)));
}

vexa_core::CoreTextStyle tabChipLabelStyle(VarnelTabChipVariant variant, bool active)
{
    const CoreColor colour = CoreColor::fromToken(active ? CoreColorTokens::onSurface : CoreColorTokens::onSurfaceVariant);
    // The panel label names a text role and sets only its colour, whereas the editor label spells
    // out size, weight and the mono family.
    if (variant == VarnelTabChipVariant::panel)
        return {.role = vexa_core::CoreTextStyleToken::labelMedium, .color = colour};
    return {.fontSize = kEditorChipTextSize, .lineHeight = kEditorChipLineHeight, .fontWeight = 400,
            .fontFamily = VarnelFonts::monoFamily(), .color = colour};
}

} // namespace

VarnelTabChipLook resolveVarnelTabChip(const vexa_kit::ThemeData& theme, const VarnelTabChipInputs& inputs)
{
    const TabChipRow& row = tabChipRowOf(inputs.variant);
    const bool editor = inputs.variant == VarnelTabChipVariant::editor;
    const QColor transparent(Qt::transparent);
    VarnelTabChipLook look;
    look.minHeight = row.minHeight;
    look.paddingLeft = row.paddingLeft;
    look.paddingRight = inputs.closable ? row.paddingRightWithClose : row.paddingRightWithoutClose;
    look.spacing = row.spacing;
    look.labelStyle = {vexa_kit::CoreTextStyleToToolkit::toValue(tabChipLabelStyle(inputs.variant, inputs.active), theme)};
    // Active wins over hovered: a chip that is both gets the surface colour.
    look.background = inputs.active    ? tabChipColour(theme, CoreColorTokens::surface)
                      : inputs.hovered ? tabChipColour(theme, CoreColorTokens::surfaceContainerHigh)
                                       : transparent;
    look.edgeAtBottom = !editor;
    look.edgeWidth = vexa_kit::resolveStrokeWidth(row.edgeWidth, theme.geometry(), theme.scaling());
    // The editor's edge shows in every state. The panel's is coloured only when active, but its
    // width stays set, so activating a chip changes the colour and not the measure.
    if (editor)
        look.edgeColor = tabChipColour(theme, CoreColorTokens::outlineVariant);
    else
        look.edgeColor = inputs.active ? tabChipColour(theme, CoreColorTokens::primary) : transparent;
    // In every other case markerHeight keeps its default of 0, so no marker is drawn.
    if (editor && inputs.active) {
        look.markerHeight = vexa_kit::resolveStrokeWidth(kEditorChipMarker, theme.geometry(), theme.scaling());
        look.markerColor = tabChipColour(theme, CoreColorTokens::primary);
    } else {
        look.markerColor = transparent;
    }
    look.closeSize = row.closeSize;
    look.closeIconSize = row.closeIconSize;
    look.closeIconColor = tabChipColour(theme, CoreColorTokens::onSurfaceVariant);
    // The close icon is at full strength when the chip is active or hovered, and at 0.55
    // otherwise.
    look.closeOpacity = inputs.active || inputs.hovered ? 1.0 : kChipCloseRestingOpacity;
    return look;
}

vexa_core::CoreButtonStyle varnelTabChipCloseStyle(VarnelTabChipVariant variant)
{
    // Reads the same row as the look, so the button's fixed size and closeSize cannot drift apart.
    const TabChipRow& row = tabChipRowOf(variant);
    return vexa_core::CoreButtonStyle{.height = row.closeSize, .width = row.closeSize};
}

VarnelTabChipStyle::VarnelTabChipStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void VarnelTabChipStyle::setVariant(int variant)
{
    // QML passes a plain int, so it is clamped to the enum's range: -1 becomes panel (0) and 5
    // becomes editor (1).
    const auto next = VarnelTabChipVariant(std::clamp(variant, 0, enumCount<VarnelTabChipVariant>() - 1));
    if (next == inputs_.variant)
        return;
    update(inputs_.variant, next);
    // The variant must be stored first, because handOver reads it from inputs_.
    handOver();
    emit inputsChanged();
}

// The member pointer selects which flag to change, letting the active, hovered and closable
// setters share one comparison and one signal.
void VarnelTabChipStyle::change(bool VarnelTabChipInputs::*flag, bool on)
{
    if (inputs_.*flag == on)
        return;
    update(inputs_.*flag, on);
    emit inputsChanged();
}

void VarnelTabChipStyle::setCloseTarget(QQuickItem* button)
{
    if (closeTarget_ == button)
        return;
    // closeTarget_ is a QPointer and does not own the button; it turns null by itself when the
    // item is destroyed.
    closeTarget_ = button;
    handOver();
    emit inputsChanged();
}

bool VarnelTabChipStyle::handles(QObject* view, const QString& name) const { return vexa_kit::viewHandlesSignal(view, name); }

VarnelTabChipLook VarnelTabChipStyle::resolve(const vexa_kit::ThemeData& theme) const { return resolveVarnelTabChip(theme, inputs_); }

void VarnelTabChipStyle::handOver()
{
    // Without a kit style for the target nothing happens, and the next try comes only with a
    // variant change or a different target.
    if (auto* kit = vexa_kit::ButtonStyle::of(closeTarget_))
        kit->setStyle(varnelTabChipCloseStyle(inputs_.variant));
}

} // namespace varnel::ui
