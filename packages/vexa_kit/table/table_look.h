/*
 * Holds a table's resolved values as one comparable gadget, together with the style object that
 * offers them to QML. resolveTable fills the struct, and its getters reshape what QML reads: the
 * optional background becomes a plain colour, margins become single sides, and the glass layer
 * becomes a flag with blur and sheen. TableStyle takes the caller's style through setStyle, and
 * its resolve override produces the value for a given theme.
 */
#pragma once
// What a table draws: the box's background, border and corners, the line under each row, the cell
// fills at rest, under the pointer and when selected, and the header and body paddings and text.

#include "vexa_kit/display/display_glass.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/table/core_table_style.h"

#include <QColor>
#include <QMarginsF>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

// A default-constructed table has no background, zero widths, radius and paddings, and invalid
// colours until resolveTable fills it.
struct ResolvedTable {
    Q_GADGET
    Q_PROPERTY(QColor background READ backgroundOrTransparent)
    Q_PROPERTY(QColor dividerColor MEMBER dividerColor)
    Q_PROPERTY(double dividerWidth MEMBER dividerWidth)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double clipRadius READ clipRadius)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius READ corners)
    Q_PROPERTY(QColor rowColor MEMBER rowColor)
    Q_PROPERTY(QColor hoverColor MEMBER hoverColor)
    Q_PROPERTY(QColor selectedRowColor MEMBER selectedRowColor)
    Q_PROPERTY(double headerPaddingLeft READ headerPaddingLeft)
    Q_PROPERTY(double headerPaddingTop READ headerPaddingTop)
    Q_PROPERTY(double headerPaddingRight READ headerPaddingRight)
    Q_PROPERTY(double headerPaddingBottom READ headerPaddingBottom)
    Q_PROPERTY(double cellPaddingLeft READ cellPaddingLeft)
    Q_PROPERTY(double cellPaddingTop READ cellPaddingTop)
    Q_PROPERTY(double cellPaddingRight READ cellPaddingRight)
    Q_PROPERTY(double cellPaddingBottom READ cellPaddingBottom)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle headerText MEMBER headerText)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle bodyText MEMBER bodyText)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList castShadows READ castShadowList)
    Q_PROPERTY(bool glass READ glass)
    Q_PROPERTY(QVariant blur READ blurValue)
    Q_PROPERTY(QVariant sheen READ sheenValue)

public:
    // None: the table has no background of its own.
    std::optional<QColor> background;
    // Has already been through resolveSurfaceStroke, so it is ready to draw.
    QColor dividerColor;
    double dividerWidth = 0;
    // Also reduces clipRadius(): a radius of 8 with a border of 2 clips at 6, and a border wider
    // than the radius clips at 0.
    double borderWidth = 0;
    // Theme scaling is already included. One value serves all four corners, and corners() repeats
    // it for each.
    double radius = 0;
    // resolveTable sets this to transparent, so the box's background shows through cells at rest.
    QColor rowColor;
    QColor hoverColor;
    QColor selectedRowColor;
    // Both paddings are in physical left and right terms and already scaled.
    QMarginsF headerPadding;
    QMarginsF cellPadding;
    DisplayTextStyle headerText;
    DisplayTextStyle bodyText;
    QList<ToolkitBoxShadow> castShadows;
    // Stays at its default unless the style gives a visible background colour.
    DisplayGlass glassLayer;

    // A missing background and a transparent one look the same through this getter; code that has
    // to tell them apart reads the optional.
    QColor backgroundOrTransparent() const { return background.value_or(QColor(Qt::transparent)); }
    // The cells are clipped inside the border.
    double clipRadius() const { return std::max(0.0, radius - borderWidth); }
    double headerPaddingLeft() const { return headerPadding.left(); }
    double headerPaddingTop() const { return headerPadding.top(); }
    double headerPaddingRight() const { return headerPadding.right(); }
    double headerPaddingBottom() const { return headerPadding.bottom(); }
    double cellPaddingLeft() const { return cellPadding.left(); }
    double cellPaddingTop() const { return cellPadding.top(); }
    double cellPaddingRight() const { return cellPadding.right(); }
    double cellPaddingBottom() const { return cellPadding.bottom(); }
    BoxShadowList castShadowList() const { return {castShadows}; }
    SurfaceCorners corners() const { return {ToolkitBorderRadius{radius, radius, radius, radius}}; }
    bool glass() const { return glassLayer.drawn(); }
    QVariant blurValue() const { return glassLayer.blurValue(); }
    QVariant sheenValue() const { return glassLayer.sheenValue(); }
    // Compares member by member, so a newly added field takes part without further work.
    bool operator==(const ResolvedTable&) const = default;
};

// `depth` is the glass nesting where the table sits. InvalidArgumentError for directional padding.
ResolvedTable resolveTable(const ThemeData& theme, int depth, const std::optional<vexa_core::CoreTableStyle>& style);

// The parent matters here: resolve() takes the glass depth from it, so the same style can come out
// differently under another item.
class TableStyle : public ResolvedStyleOf<ResolvedTable> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedTable value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;
    // Passing nullopt drops the caller's style, and the fallbacks in resolveTable apply again.
    void setStyle(const std::optional<vexa_core::CoreTableStyle>& style) { update(style_, style); }

protected:
    ResolvedTable resolve(const ThemeData& theme) const override;

private:
    // Empty until setStyle gives one, which resolves to the default look.
    std::optional<vexa_core::CoreTableStyle> style_;
};

} // namespace varnel::vexa_kit

// Lets the struct travel in a QVariant. The macro has to stand at global scope, after the complete
// type.
Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedTable)
