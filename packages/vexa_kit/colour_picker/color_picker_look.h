#pragma once
// The colour picker's resolved style for QML, in the theme where it is declared. It also hands the
// picker's records to the kit views the panel is built from (the mode tabs and the text cells),
// whose caller styles are set from C++.

#include "vexa_kit/colour_picker/color_picker_style.h"
#include "vexa_kit/display/display_style.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/popover/popover_host.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/text_field/text_field_style.h"
#include "vexa_kit/toggle_group/toggle_group_look.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class ColorPickerStyle : public DisplayStyleOf<ResolvedColorPicker> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedColorPicker value READ value NOTIFY valueChanged)
    // The saturation and value area paints white to the pure hue across and clear to black down; the
    // hue track runs red, yellow, green, cyan, blue, magenta and red. The same in every theme.
    Q_PROPERTY(QColor areaStartColor READ areaStartColor CONSTANT)
    Q_PROPERTY(QColor areaTopColor READ areaTopColor CONSTANT)
    Q_PROPERTY(QColor areaBottomColor READ areaBottomColor CONSTANT)
    Q_PROPERTY(QVariantList hueTrackColors READ hueTrackColors CONSTANT)
    // A handle's outline, for its shadows: a circle of the handle's size.
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners handleCorners READ handleCorners NOTIFY valueChanged)
    // The swatch's outline, for its dashed painter.
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners swatchCorners READ swatchCorners NOTIFY valueChanged)

public:
    explicit ColorPickerStyle(QObject* parent = nullptr);

    static QColor areaStartColor() { return QColor(0xFF, 0xFF, 0xFF); }
    static QColor areaTopColor() { return QColor(0, 0, 0, 0); }
    static QColor areaBottomColor() { return QColor(0, 0, 0); }
    static QVariantList hueTrackColors();
    SurfaceCorners handleCorners() const;
    SurfaceCorners swatchCorners() const;

    // The caller's style, last in the chain; C++ owners set it.
    void setStyle(const std::optional<vexa_core::CoreColorPickerStyle>& style) { setInput(style_, style); }

    // The picker's popover: its panel's corners.
    Q_INVOKABLE void stylePopover(varnel::vexa_kit::PopoverHost* popover) const;
    Q_INVOKABLE void styleTabs(varnel::vexa_kit::ToggleGroupStyle* tabs) const;
    // The hex cell takes the picker's text-field record; a channel cell centres its text as well,
    // with narrower sides.
    Q_INVOKABLE void styleHexField(varnel::vexa_kit::TextFieldStyle* field) const;
    Q_INVOKABLE void styleChannelField(varnel::vexa_kit::TextFieldStyle* field) const;

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    ResolvedColorPicker resolve(const ThemeData& theme) const override;

private:
    std::optional<vexa_core::CoreColorPickerStyle> style_;
};

} // namespace varnel::vexa_kit
