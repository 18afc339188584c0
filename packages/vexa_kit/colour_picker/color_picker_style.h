/*
 * Carries a finished look as one plain value that QML can read. resolveColorPicker fills it from a
 * theme and the caller's style, and ColorPickerStyle offers it to QML as its value property.
 * Measures and colours are exposed as properties, while the records for the text fields, popover
 * and tabs have none and are reached from C++. The value has no link back to the theme, so it is
 * replaced whole when its inputs change.
 */
#pragma once
// What the colour picker and its panel draw: sizes, colours and text styles for the present theme.
// Only the two widths come from the caller's style; every other value is the picker's own. Borders
// follow the kit's stroke rule, so a theme's minimum stroke raises every one of them.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/text_field/text_field_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/color_picker/core_color_picker_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/contracts/popover/core_popover_style.h"
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"
#include "vexa_core/component/contracts/toggle_group/core_toggle_group_style.h"
#include "vexa_core/spacing/core_edge_insets.h"

#include <QColor>
#include <QMetaType>
#include <optional>

namespace varnel::vexa_kit {

// A new field takes up to three edits: the member, its property line if QML is to read it, and a
// line in resolveColorPicker, without which it stays at its default.
struct ResolvedColorPicker {
    // A gadget has no signals, so QML follows changes through the object that holds the value. The
    // macro leaves private access behind, hence the public label below.
    Q_GADGET
    Q_PROPERTY(double swatchSize MEMBER swatchSize)
    Q_PROPERTY(double hexFieldWidth MEMBER hexFieldWidth)
    Q_PROPERTY(double swatchRadius MEMBER swatchRadius)
    Q_PROPERTY(double dashLength MEMBER dashLength)
    Q_PROPERTY(double dashGap MEMBER dashGap)
    Q_PROPERTY(QColor outlineColor MEMBER outlineColor)
    Q_PROPERTY(double swatchBorderWidth MEMBER swatchBorderWidth)
    Q_PROPERTY(QColor triggerBackground MEMBER triggerBackground)
    Q_PROPERTY(QColor triggerBorderColor MEMBER triggerBorderColor)
    Q_PROPERTY(double triggerBorderWidth MEMBER triggerBorderWidth)
    Q_PROPERTY(double triggerRadius MEMBER triggerRadius)
    Q_PROPERTY(double triggerSpacing MEMBER triggerSpacing)
    Q_PROPERTY(double triggerMinWidth MEMBER triggerMinWidth)
    // The trigger's padding laid out left to right.
    Q_PROPERTY(varnel::vexa_kit::TextFieldInsets triggerInsets READ triggerInsets)
    Q_PROPERTY(double chevronSize READ chevronSize)
    Q_PROPERTY(QColor chevronColor MEMBER chevronColor)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle hexTextStyle MEMBER hexTextStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle placeholderStyle MEMBER placeholderStyle)
    Q_PROPERTY(double panelWidth MEMBER panelWidth)
    Q_PROPERTY(double panelSpacing MEMBER panelSpacing)
    Q_PROPERTY(double areaRadius MEMBER areaRadius)
    Q_PROPERTY(double hueTrackHeight MEMBER hueTrackHeight)
    Q_PROPERTY(double hueTrackRadius MEMBER hueTrackRadius)
    Q_PROPERTY(double handleSize MEMBER handleSize)
    Q_PROPERTY(QColor handleBorderColor MEMBER handleBorderColor)
    Q_PROPERTY(double handleBorderWidth MEMBER handleBorderWidth)
    Q_PROPERTY(QColor hueHandleBorderColor MEMBER hueHandleBorderColor)
    Q_PROPERTY(double hueHandleBorderWidth MEMBER hueHandleBorderWidth)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList handleShadows MEMBER handleShadows)
    Q_PROPERTY(double inputSpacing MEMBER inputSpacing)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle inputLabelStyle MEMBER inputLabelStyle)
    Q_PROPERTY(double recentSwatchSize MEMBER recentSwatchSize)
    Q_PROPERTY(double recentSpacing MEMBER recentSpacing)
    Q_PROPERTY(double recentSwatchRadius MEMBER recentSwatchRadius)
    Q_PROPERTY(QColor selectedColor MEMBER selectedColor)
    Q_PROPERTY(double recentBorderWidth MEMBER recentBorderWidth)
    Q_PROPERTY(double recentSelectedBorderWidth MEMBER recentSelectedBorderWidth)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle recentTitleStyle MEMBER recentTitleStyle)

public:
    // Lengths start at 0, so an unresolved record has no size. Once resolved, sizes and spacings
    // already contain the scaling: 32 at 1.25 is stored as 40, and scaling it again would give 50.
    double swatchSize = 0;
    double hexFieldWidth = 0;
    double swatchRadius = 0;
    // The dash is 3 and the gap 2 before scaling, so the pattern repeats every 5.
    double dashLength = 0;
    double dashGap = 0;
    QColor outlineColor;
    double swatchBorderWidth = 0;
    QColor triggerBackground;
    QColor triggerBorderColor;
    double triggerBorderWidth = 0;
    double triggerRadius = 0;
    // Start and end, not left and right.
    vexa_core::CoreEdgeInsets triggerPadding;
    double triggerSpacing = 0;
    double triggerMinWidth = 0;
    DisplayTextStyle hexTextStyle;
    DisplayTextStyle placeholderStyle;
    // Its size is before scaling: the icon view scales it.
    vexa_core::CoreIconStyle chevronStyle;
    // The chevron's colour in the theme it was resolved for.
    QColor chevronColor;
    vexa_core::CoreTextFieldStyle textFieldStyle;
    vexa_core::CorePopoverStyle popoverStyle;
    double panelWidth = 0;
    double panelSpacing = 0;
    vexa_core::CoreToggleGroupStyle tabsStyle;
    // Resolved from 8 without the scaling, so it does not grow with the panel around it.
    double areaRadius = 0;
    double hueTrackHeight = 0;
    double hueTrackRadius = 0;
    double handleSize = 0;
    QColor handleBorderColor;
    double handleBorderWidth = 0;
    // Kept apart from the area handle's border, though both resolve to the same white and width.
    QColor hueHandleBorderColor;
    double hueHandleBorderWidth = 0;
    BoxShadowList handleShadows;
    double inputSpacing = 0;
    DisplayTextStyle inputLabelStyle;
    double recentSwatchSize = 0;
    double recentSpacing = 0;
    double recentSwatchRadius = 0;
    QColor selectedColor;
    double recentBorderWidth = 0;
    double recentSelectedBorderWidth = 0;
    DisplayTextStyle recentTitleStyle;

    // Worked out from triggerPadding on each read, so there is no second copy to keep in step.
    TextFieldInsets triggerInsets() const
    {
        return TextFieldInsets{triggerPadding.left(), triggerPadding.top(), triggerPadding.right(), triggerPadding.bottom()};
    }
    // Before scaling, as chevronStyle is: 16 after resolveColorPicker, and 0 when no size was set.
    double chevronSize() const { return chevronStyle.size.value_or(0); }

    // Compares member by member, so a new field takes part by itself, provided that its type can
    // be compared.
    bool operator==(const ResolvedColorPicker&) const = default;
};

// The records the picker hands to the views it is built from; they hold no theme value.
vexa_core::CoreToggleGroupStyle colorPickerTabsStyle();
vexa_core::CoreTextFieldStyle colorPickerTextFieldStyle();
vexa_core::CorePopoverStyle colorPickerPopoverStyle();

// The result rests on the two arguments alone; a null style gives the default widths.
ResolvedColorPicker resolveColorPicker(const ThemeData& theme,
                                       const std::optional<vexa_core::CoreColorPickerStyle>& style);

} // namespace varnel::vexa_kit

// Stands outside the namespace, as the macro requires, and lets the value travel in a QVariant.
Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedColorPicker)
