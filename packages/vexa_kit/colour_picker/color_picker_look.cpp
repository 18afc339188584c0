#include "vexa_kit/colour_picker/color_picker_look.h"


namespace varnel::vexa_kit {

ColorPickerStyle::ColorPickerStyle(QObject* parent) : DisplayStyleOf(parent) {}

QVariantList ColorPickerStyle::hueTrackColors()
{
    QVariantList colours;
    for (const QRgb rgb : {0xFFFF0000u, 0xFFFFFF00u, 0xFF00FF00u, 0xFF00FFFFu, 0xFF0000FFu, 0xFFFF00FFu, 0xFFFF0000u})
        colours << QColor::fromRgba(rgb);
    return colours;
}

SurfaceCorners ColorPickerStyle::handleCorners() const
{
    const double radius = value().handleSize / 2;
    return SurfaceCorners{ToolkitBorderRadius{radius, radius, radius, radius}};
}

SurfaceCorners ColorPickerStyle::swatchCorners() const
{
    const double radius = value().swatchRadius;
    return SurfaceCorners{ToolkitBorderRadius{radius, radius, radius, radius}};
}

// The records hold no theme value, so the views take them once; the theme reaches them through
// their own styles.
void ColorPickerStyle::styleTabs(ToggleGroupStyle* tabs) const
{
    if (tabs)
        tabs->setStyle(colorPickerTabsStyle());
}

void ColorPickerStyle::styleHexField(TextFieldStyle* field) const
{
    if (field)
        field->setStyle(colorPickerTextFieldStyle());
}

void ColorPickerStyle::stylePopover(PopoverHost* popover) const
{
    if (popover)
        popover->setStyle(colorPickerPopoverStyle());
}

void ColorPickerStyle::styleChannelField(TextFieldStyle* field) const
{
    if (!field)
        return;
    vexa_core::CoreTextFieldStyle centred = colorPickerTextFieldStyle();
    centred.textAlign = vexa_core::CoreTextAlign::center;
    // A channel cell is a fifth of the panel: the small field's own side padding would leave a
    // three-digit value too little room to be read.
    centred.padding = vexa_core::CoreEdgeInsets(4, 6, 4, 6);
    field->setStyle(centred);
}

ResolvedColorPicker ColorPickerStyle::resolve(const ThemeData& theme) const
{
    return resolveColorPicker(theme, style_);
}

} // namespace varnel::vexa_kit
