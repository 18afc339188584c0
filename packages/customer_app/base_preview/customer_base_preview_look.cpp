/*
 * Fills the style objects of kit views with the sample's colours, sizes and text styles. Each
 * method casts the object it is given to the kit's style type, builds a complete record from the
 * palette and the small helpers, and sets it in one call. An object of another type, or null, is
 * left alone without an error. The methods keep no state, so a view whose look depends on an
 * argument, such as a selected chip, needs another call when that argument changes.
 */
#include "customer_app/base_preview/customer_base_preview_look.h"

#include "customer_app/base_preview/customer_base_preview_palette.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/button/button_style.h"
#include "vexa_kit/display/badge_look.h"
#include "vexa_kit/display/chip_look.h"
#include "vexa_kit/layout_surface/banner_style.h"
#include "vexa_kit/layout_surface/basic_style.h"
#include "vexa_kit/navigation_bar/navigation_bar_look.h"
#include "vexa_kit/progress/app_bar_look.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/text_field/text_field_style.h"
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"

namespace varnel::customer_app {

namespace {

using vexa_core::CoreBorderRadius;
using vexa_core::CoreColor;
using vexa_core::CoreEdgeInsets;
using vexa_core::CoreTextStyle;
using P = BasePreviewPalette;

// Carries the colour over as one 32-bit ARGB value, so its alpha is kept.
CoreColor core(const QColor& colour) { return CoreColor(colour.rgba()); }

CoreBorderRadius corners(double radius) { return CoreBorderRadius{radius, radius, radius, radius}; }

// Pretendard, as every text of the sample; letter spacing in em.
CoreTextStyle text(double size, int weight, double lineHeight, const QColor& colour, double letterSpacing = -0.01)
{
    // The spacing is relative to the size: the default of -0.01 tightens 14-pixel text by 0.14
    // pixels per letter.
    return CoreTextStyle{.fontSize = size,
                         .lineHeight = lineHeight,
                         .fontWeight = weight,
                         .letterSpacing = letterSpacing,
                         .fontFamily = ui::VarnelFonts::interfaceFamily(),
                         .color = core(colour)};
}

// Alpha zero. It is set explicitly where nothing should be painted, instead of leaving the field
// unset.
const CoreColor kClear(0x00000000);

} // namespace

// Any kind other than "primary" and "ghost" gets the outline look: surface fill, ink label and a
// border one pixel wide. Primary and ghost have neither a border colour nor a border width, so an
// outline button is the only one that draws an edge.
void CustomerBasePreviewLook::styleButton(QObject* buttonStyle, const QString& kind, double height, double paddingX, double paddingY,
                                          double radius, double labelSize) const
{
    auto* button = qobject_cast<vexa_kit::ButtonStyle*>(buttonStyle);
    if (!button)
        return;
    const bool primary = kind == u"primary";
    const bool ghost = kind == u"ghost";
    // Used for both the foreground and the label's text style below, so the two cannot drift
    // apart.
    const QColor label = primary ? P::onPrimary() : P::ink();
    vexa_core::CoreButtonStyle style{
            .backgroundColor = primary ? core(P::primary()) : ghost ? kClear : core(P::surface()),
            .foregroundColor = core(label),
            .borderColor = ghost || primary ? kClear : core(P::outline()),
            .borderWidth = ghost || primary ? 0.0 : 1.0,
            .borderRadius = corners(radius),
            .boxShadow = vexa_core::CoreShadowLayers{},
            .height = height,
            .gapStyle = vexa_core::CoreGapStyle{.size = 6},
            .labelStyle = text(labelSize, 500, 1.4, label),
    };
    // Only the horizontal padding decides. With paddingX -1 the field stays unset and paddingY is
    // ignored, whatever its value; with 16 and 0 the button gets 16 at the sides and none above or
    // below.
    if (paddingX >= 0)
        style.padding = CoreEdgeInsets(paddingX, paddingY, paddingX, paddingY);
    button->setStyle(style);
}

// The one side length is given as height, width and minimum width, so the button is square and no
// differing minimum width applies. The padding is an explicit zero, because an unset one would
// leave the kit's in force.
void CustomerBasePreviewLook::styleIconButton(QObject* buttonStyle, double side) const
{
    if (auto* button = qobject_cast<vexa_kit::ButtonStyle*>(buttonStyle))
        button->setStyle(vexa_core::CoreButtonStyle{.backgroundColor = kClear,
                                                    .foregroundColor = core(P::ink()),
                                                    .borderColor = kClear,
                                                    .borderWidth = 0,
                                                    .boxShadow = vexa_core::CoreShadowLayers{},
                                                    .height = side,
                                                    .width = side,
                                                    .minWidth = side,
                                                    .padding = CoreEdgeInsets(0, 0, 0, 0)});
}

// The text colour goes into the foreground and the text style alike. The height is fixed at 20
// with no vertical padding, so the 11-pixel label has the whole height to sit in.
void CustomerBasePreviewLook::styleBadge(QObject* badgeStyle, const QColor& background, const QColor& textColour) const
{
    if (auto* badge = qobject_cast<vexa_kit::BadgeStyle*>(badgeStyle))
        badge->setStyle(vexa_core::CoreBadgeStyle{.backgroundColor = core(background),
                                                  .foregroundColor = core(textColour),
                                                  .borderWidth = 0,
                                                  .borderRadius = corners(4),
                                                  .padding = CoreEdgeInsets(6, 0, 6, 0),
                                                  .height = 20,
                                                  .textStyle = text(11, 500, 1.4, textColour)});
}

// The minimum height of zero leaves the banner's height to its content and the padding of 20 on
// each side.
void CustomerBasePreviewLook::styleBanner(QObject* bannerStyle) const
{
    if (auto* banner = qobject_cast<vexa_kit::BannerStyle*>(bannerStyle))
        banner->setStyle(vexa_core::CoreBannerStyle{.backgroundColor = core(P::primaryContainer()),
                                                    .borderWidth = 0,
                                                    .borderRadius = corners(20),
                                                    .minHeight = 0,
                                                    .padding = CoreEdgeInsets(20, 20, 20, 20),
                                                    .gapStyle = vexa_core::CoreGapStyle{.size = 4}});
}

// Both states keep a border one pixel wide, and a selected chip paints it in its fill colour.
// Selecting a chip therefore changes colours only and does not shift its neighbours.
void CustomerBasePreviewLook::styleChip(QObject* chipStyle, bool selected) const
{
    auto* chip = qobject_cast<vexa_kit::ChipStyle*>(chipStyle);
    if (!chip)
        return;
    const QColor label = selected ? P::onPrimary() : P::muted();
    chip->setStyle(vexa_core::CoreChipStyle{.backgroundColor = core(selected ? P::primary() : P::surface()),
                                            .foregroundColor = core(label),
                                            .borderColor = core(selected ? P::primary() : P::outline()),
                                            .borderWidth = 1,
                                            .padding = CoreEdgeInsets(14, 2, 14, 2),
                                            .height = 40,
                                            .labelStyle = text(14, 500, 1.4, label)});
}

// The title padding is zero, so the bar's own 16 at each side is the only inset this style adds
// around the title.
void CustomerBasePreviewLook::styleAppBar(QObject* appBarStyle) const
{
    if (auto* bar = qobject_cast<vexa_kit::AppBarStyle*>(appBarStyle))
        bar->setStyle(vexa_core::CoreAppBarStyle{.backgroundColor = core(P::surface()),
                                                 .padding = CoreEdgeInsets(16, 0, 16, 0),
                                                 .height = 56,
                                                 .titleTextStyle = text(18, 600, 1.4, P::ink()),
                                                 .titlePadding = CoreEdgeInsets(0, 0, 0, 0)});
}

// Sets spacing only: 12 beside the leading and trailing parts, 2 between the title lines, and the
// outer padding. Colours and text styles are left unset.
void CustomerBasePreviewLook::styleBasic(QObject* basicStyle) const
{
    if (auto* basic = qobject_cast<vexa_kit::BasicStyle*>(basicStyle))
        basic->setStyle(vexa_core::CoreBasicStyle{.leadingGapStyle = vexa_core::CoreGapStyle{.size = 12},
                                                  .titleGapStyle = vexa_core::CoreGapStyle{.size = 2},
                                                  .padding = CoreEdgeInsets(16, 14, 16, 14),
                                                  .trailingGapStyle = vexa_core::CoreGapStyle{.size = 12}});
}

// The items' minimum height is what remains of a 64-pixel bar after the padding of 8 above and 3
// below, which is 53. Change the padding and this sum together, or the bar's height moves. The
// clear indicator leaves the selected tab marked by its label style: larger, heavier and in the
// primary colour.
void CustomerBasePreviewLook::styleNavigationBar(QObject* navigationBarStyle) const
{
    if (auto* bar = qobject_cast<vexa_kit::NavigationBarStyle*>(navigationBarStyle))
        bar->setStyle(vexa_core::CoreNavigationBarStyle{.backgroundColor = core(P::white()),
                                                        .padding = CoreEdgeInsets(12, 8, 12, 3),
                                                        .borderColor = core(P::outline()),
                                                        .borderWidth = 1,
                                                        .itemMinHeight = 64 - 8 - 3,
                                                        .iconStyle = vexa_core::CoreIconStyle{.size = 24},
                                                        .indicatorColor = kClear,
                                                        .selectedLabelStyle = text(14, 600, 1.6, P::primary(), 0),
                                                        .labelStyle = text(12, 400, 1.4, P::subtle())});
}

// The normal, focused and hover borders all take the fill colour, so the field shows no outline in
// these states. The width stays 1 with and without focus, so focusing does not move the text.
void CustomerBasePreviewLook::styleSearchField(QObject* textFieldStyle) const
{
    auto* field = qobject_cast<vexa_kit::TextFieldStyle*>(textFieldStyle);
    if (!field)
        return;
    vexa_core::CoreTextFieldStyle style;
    style.backgroundColor = core(P::container());
    style.borderColor = core(P::container());
    style.focusedBorderColor = core(P::container());
    style.hoverBorderColor = core(P::container());
    style.borderWidth = 1;
    style.focusedBorderWidth = 1;
    style.borderRadius = corners(12);
    style.height = 48;
    style.padding = CoreEdgeInsets(14, 10, 14, 10);
    style.featureGap = 8;
    style.iconStyle = vexa_core::CoreIconStyle{.size = 18};
    style.textStyle = text(14, 400, 1.4, P::ink());
    style.placeholderStyle = text(14, 400, 1.4, P::subtle());
    field->setStyle(style);
}

// The radius and padding arguments count only for the last branch; the named kinds use fixed
// values and ignore them.
void CustomerBasePreviewLook::styleContainer(QObject* outlinedContainerStyle, const QString& kind, double radius, double paddingX,
                                             double paddingY) const
{
    auto* container = qobject_cast<vexa_kit::OutlinedContainerStyle*>(outlinedContainerStyle);
    if (!container)
        return;
    vexa_core::CoreOutlinedContainerStyle style;
    // An empty shadow list and no elevation are set for every kind, so the containers are told
    // apart by fill and border alone.
    style.boxShadow = vexa_core::CoreShadowLayers{};
    style.elevation = vexa_core::CoreOutlinedContainerElevation::none;
    if (kind == u"tile" || kind == u"card") {
        style.backgroundColor = core(P::surface());
        style.borderColor = core(P::outline());
        style.borderWidth = 1;
        style.borderRadius = corners(16);
        style.padding = CoreEdgeInsets(0, 0, 0, 0);
        // A card holds rows that reach its edges, as its padding is zero, so they are clipped to
        // the rounded corners. A tile shares the rest of the look but sets no clipping.
        if (kind == u"card")
            style.clipBehavior = vexa_core::CoreClipBehavior::antiAlias;
    } else if (kind == u"mark") {
        style.backgroundColor = core(P::primary());
        style.borderWidth = 0;
        style.borderRadius = corners(10);
        style.padding = CoreEdgeInsets(8, 8, 8, 8);
    } else {
        // Reached by "hero" and by any unknown kind. With the default arguments this gives square
        // corners and no padding.
        style.backgroundColor = core(P::primaryContainer());
        style.borderWidth = 0;
        style.borderRadius = corners(radius);
        style.padding = CoreEdgeInsets(paddingX, paddingY, paddingX, paddingY);
    }
    container->setStyle(style);
}

} // namespace varnel::customer_app
