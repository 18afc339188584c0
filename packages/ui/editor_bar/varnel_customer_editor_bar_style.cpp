/*
 * Supplies the editor bar's colours, text styles and kit style records, and repackages the rules
 * of VarnelCustomerEditorBar as maps, lists and variants for QML. Theme-dependent values go
 * through `resolve`; the style methods push fixed records into style objects that QML passes in.
 * Free functions build most of those records, so they can be had without a QML object.
 */
#include "ui/editor_bar/varnel_customer_editor_bar_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/button/button_style.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/display/avatar_look.h"
#include "vexa_kit/display/badge_look.h"
#include "vexa_kit/toggle_group/filter_look.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/avatar/core_avatar_style.h"

namespace varnel::ui {

namespace {

using vexa_core::CoreBorderRadius;
using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;
using vexa_core::CoreEdgeInsets;

constexpr double kControlHeight = 32;
constexpr double kActionRadius = 8;

vexa_core::CoreTextStyle interfaceText(double size, int weight)
{
    return {.fontSize = size, .fontWeight = weight, .fontFamily = VarnelFonts::interfaceFamily()};
}

CoreBorderRadius corners(double radius) { return CoreBorderRadius{radius, radius, radius, radius}; }

} // namespace

VarnelCustomerEditorBarLook resolveVarnelCustomerEditorBar(const vexa_kit::ThemeData& theme)
{
    VarnelCustomerEditorBarLook look;
    // A fixed opaque colour that does not follow the theme. fromRgba reads the top byte as alpha,
    // which the plain QRgb constructor of QColor would ignore.
    look.rule = QColor::fromRgba(0xFF31353C);
    look.appName = {vexa_kit::CoreTextStyleToToolkit::toValue(interfaceText(16, 700), theme)};
    look.avatarText = {vexa_kit::CoreTextStyleToToolkit::toValue(interfaceText(11, 500), theme)};
    return look;
}

vexa_core::CoreButtonStyle varnelCustomerEditorSwitcherStyle()
{
    return {.height = kControlHeight, .padding = CoreEdgeInsets(0, 0, 0, 0)};
}

vexa_core::CoreButtonStyle varnelCustomerEditorActionStyle(bool compact)
{
    // The compact form drops the padding and, below, takes its height as width, making a 32 by 32
    // square. In the wide form the width is left unset.
    vexa_core::CoreButtonStyle style{.borderRadius = corners(kActionRadius), .height = kControlHeight,
                                     .padding = compact ? CoreEdgeInsets(0, 0, 0, 0) : CoreEdgeInsets(12, 4, 12, 4),
                                     .labelStyle = interfaceText(13, 500)};
    if (compact)
        style.width = kControlHeight;
    return style;
}

vexa_core::CoreBadgeStyle varnelCustomerEditorBadgeStyle()
{
    // The same token colours the badge's foreground and its label, so the two stay matched.
    const CoreColor text = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant);
    vexa_core::CoreTextStyle label = interfaceText(11, 500);
    label.color = text;
    return {.backgroundColor = CoreColor::fromToken(CoreColorTokens::surfaceContainerHigh),
            .foregroundColor = text,
            .borderRadius = corners(4),
            .padding = CoreEdgeInsets(6, 0, 6, 0),
            .height = 20,
            .gapStyle = vexa_core::CoreGapStyle{.size = 4},
            .textStyle = label};
}

vexa_core::CoreFilterStyle varnelCustomerEditorFilterStyle()
{
    // The sizes depend on each other: items 26 high with an inset of 3 above and below come to 32,
    // the kControlHeight of the buttons. Change one and the filter no longer lines up with them.
    // The two background colours are fixed rather than theme tokens.
    vexa_core::CoreToggleGroupStyle group;
    group.backgroundColor = CoreColor(quint32(0xFF272B31));
    group.selectedItemColor = CoreColor(quint32(0xFF3C4249));
    group.borderRadius = corners(8);
    group.itemBorderRadius = corners(6);
    group.padding = CoreEdgeInsets(3, 3, 3, 3);
    group.itemPadding = CoreEdgeInsets(8, 0, 8, 0);
    group.itemHeight = 26;
    group.labelStyle = interfaceText(13, 500);
    // The selected label differs from the others only in weight, 600 against 500.
    group.selectedLabelStyle = interfaceText(13, 600);
    vexa_core::CoreFilterStyle filter;
    filter.toggleGroupStyle = group;
    filter.iconSize = 16;
    return filter;
}

VarnelCustomerEditorBarStyle::VarnelCustomerEditorBarStyle(QObject* parent) : ResolvedStyleOf(parent) {}

QVariantMap VarnelCustomerEditorBarStyle::layout(double width, double textScale) const
{
    // Turns the scale factor into the size the folding rules expect. A factor of 1.25 gives 16.25,
    // above 16 and so large; 1.2 gives 15.6, which is not.
    const VarnelCustomerEditorBarLayout bar = VarnelCustomerEditorBar::layout(width, 13 * textScale);
    return {{QStringLiteral("large"), bar.large},
            {QStringLiteral("compact"), bar.compact},
            {QStringLiteral("iconSegments"), bar.iconSegments},
            {QStringLiteral("padding"), bar.padding},
            {QStringLiteral("switcherMaxWidth"), bar.switcherMaxWidth}};
}

QVariantList VarnelCustomerEditorBarStyle::segments(bool codeAvailable) const
{
    QVariantList options;
    // The option's value is the mode's number, not its place in the list. Preview keeps the value
    // 2 even when code is left out and it comes second, so `Mode` here must keep the order of
    // VarnelCustomerEditorMode.
    for (const VarnelCustomerEditorSegment& segment : VarnelCustomerEditorBar::segments(codeAvailable))
        options.append(QVariantMap{{QStringLiteral("value"), int(segment.mode)},
                                   {QStringLiteral("label"), segment.label},
                                   {QStringLiteral("icon"), QStringLiteral("lucide:") + segment.icon}});
    return options;
}

QVariant VarnelCustomerEditorBarStyle::selectedValue(int mode, bool codeAvailable) const
{
    // The list is rebuilt here, so `codeAvailable` must be the same as in the call to `segments`,
    // or the result may name an option the filter lacks.
    const QList<VarnelCustomerEditorSegment> offered = VarnelCustomerEditorBar::segments(codeAvailable);
    const std::optional<qsizetype> index = VarnelCustomerEditorBar::selectedSegment(offered, VarnelCustomerEditorMode(mode));
    // Returns the mode's number, not the index. With code unavailable, mode 2 gives 2 although its
    // index is 1, while mode 1, like a number outside the enumeration, gives an invalid QVariant.
    return index ? QVariant(int(offered[*index].mode)) : QVariant();
}

void VarnelCustomerEditorBarStyle::styleSwitcher(QObject* buttonStyle) const
{
    // qobject_cast gives null for a null pointer or an object of another class, and the call then
    // changes nothing. styleAction, styleAvatar and styleBadge rely on the same check.
    if (auto* look = qobject_cast<vexa_kit::ButtonStyle*>(buttonStyle))
        look->setStyle(varnelCustomerEditorSwitcherStyle());
}

void VarnelCustomerEditorBarStyle::styleAction(QObject* buttonStyle, bool compact) const
{
    if (auto* look = qobject_cast<vexa_kit::ButtonStyle*>(buttonStyle))
        look->setStyle(varnelCustomerEditorActionStyle(compact));
}

void VarnelCustomerEditorBarStyle::styleAvatar(QObject* avatarStyle) const
{
    auto* look = qobject_cast<vexa_kit::AvatarStyle*>(avatarStyle);
    if (!look)
        return;
    vexa_core::CoreAvatarStyle style;
    style.diameter = 24;
    style.borderRadius = corners(6);
    // The same size and weight as `avatarText` in resolveVarnelCustomerEditorBar; change both
    // together to keep the initials alike.
    style.fallbackTextStyle = interfaceText(11, 500);
    look->setStyle(style);
}

void VarnelCustomerEditorBarStyle::styleBadge(QObject* badgeStyle) const
{
    if (auto* look = qobject_cast<vexa_kit::BadgeStyle*>(badgeStyle))
        look->setStyle(varnelCustomerEditorBadgeStyle());
}

void VarnelCustomerEditorBarStyle::styleFilter(QObject* filter) const
{
    // Unlike the other style methods, this one takes the filter view itself and looks for the
    // style object among its descendants. Both the type and the exact object name must match; with
    // a null filter or no match nothing is set.
    if (auto* look = filter ? filter->findChild<vexa_kit::FilterStyle*>(QStringLiteral("varnel.vexa_kit.filter.style")) : nullptr)
        look->setStyle(varnelCustomerEditorFilterStyle());
}

VarnelCustomerEditorBarLook VarnelCustomerEditorBarStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    // The look depends on the theme alone; the object adds no inputs of its own.
    return resolveVarnelCustomerEditorBar(theme);
}

} // namespace varnel::ui
