/*
 * Holds the avatar's size and shape defaults and works out where its status badge goes. The size
 * accessors each read one field of a row through `rowFor`, without checking that it is set, so a
 * row must keep filling all the fields that `sizeRow` fills. The badge placement is plain
 * arithmetic and reads neither table.
 */
#include "vexa_core/component/contracts/avatar/core_avatar_style.h"

#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreAvatarStyle, VARNEL_CORE_AVATAR_STYLE_FIELDS)

namespace {

// cos 45°, so the outline badge sits on the diagonal towards the top-right.
constexpr double diagonal = 0.7071067811865475;

CoreAvatarStyle sizeRow(double diameter, double corner, const CoreTextStyleToken& role, double iconSize,
                        double badgeSize, std::optional<double> badgeBorderWidth = std::nullopt)
{
    return CoreAvatarStyle{
            .diameter = diameter,
            .borderRadius = style_rows::radius(corner),
            .fallbackTextStyle = CoreTextStyle{.role = role},
            .badgeStyle = CoreAvatarBadgeStyle{.size = badgeSize, .borderWidth = badgeBorderWidth},
            .iconStyle = CoreIconStyle{.size = iconSize},
    };
}

// `at` throws `std::out_of_range` for a size without a row. The reference stays valid because the
// map is static.
const CoreAvatarStyle& rowFor(CoreComponentSize size) { return CoreAvatarStyle::defaultsBySize().at(size); }

} // namespace

const std::map<CoreComponentSize, CoreAvatarStyle>& CoreAvatarStyle::defaultsBySize()
{
    using Size = CoreComponentSize;
    using Token = CoreTextStyleToken;
    // Proportions hold down the table: the radius is a quarter of the diameter and the icon half
    // of it, as in 40, 10 and 20 for `md`. Only `xs` and `sm` pass a badge ring width; the others
    // leave it unset.
    static const std::map<Size, CoreAvatarStyle> rows{
            {Size::xs, sizeRow(24, 6, Token::labelXs, 12, 8, 1)},
            {Size::sm, sizeRow(32, 8, Token::labelMedium, 16, 10, 1)},
            {Size::md, sizeRow(40, 10, Token::labelXl, 20, 12)},
            {Size::lg, sizeRow(48, 12, Token::titleMedium, 24, 14)},
            {Size::xl, sizeRow(64, 16, Token::headlineSmall, 32, 16)},
            {Size::xl2, sizeRow(96, 24, Token::headlineLarge, 48, 20)},
    };
    return rows;
}

double CoreAvatarStyle::diameterFor(CoreComponentSize size) { return *rowFor(size).diameter; }

CoreTextStyle CoreAvatarStyle::fallbackRoleFor(CoreComponentSize size) { return *rowFor(size).fallbackTextStyle; }

CoreIconStyle CoreAvatarStyle::childIconStyleFor(CoreComponentSize size) { return *rowFor(size).iconStyle; }

CoreAvatarBadgeStyle CoreAvatarStyle::badgeStyleFor(CoreComponentSize size) { return *rowFor(size).badgeStyle; }

const CoreAvatarStyle& CoreAvatarStyle::shapeDefaults(CoreAvatarShape shape)
{
    // The pill radius replaces the size row's radius when merged over it. The rounded record
    // leaves its radius unset, which is what lets the size's own radius through.
    static const CoreAvatarStyle circle{.borderRadius = style_rows::radius(style_rows::pill),
                                        .badgePlacement = CoreAvatarBadgePlacement::outline};
    static const CoreAvatarStyle rounded{.badgePlacement = CoreAvatarBadgePlacement::corner};
    return shape == CoreAvatarShape::circle ? circle : rounded;
}

CoreAvatarStyle::BadgeAnchor CoreAvatarStyle::badgeAnchorFor(CoreAvatarBadgePlacement placement, double diameter,
                                                             double inset)
{
    // With diameter 40 and inset 4, r is 20 and b is 16. `corner` puts the badge's top-right at
    // (36, 4); `outline` puts its centre at about (31.3, 8.7). y grows downwards, hence the
    // subtraction, and a negative inset moves the badge outwards.
    const double r = diameter / 2;
    const double b = r - inset;
    if (placement == CoreAvatarBadgePlacement::corner)
        return BadgeAnchor{1, 0, r + b, r - b};
    return BadgeAnchor{0.5, 0.5, r + diagonal * b, r - diagonal * b};
}

// GoogleTest finds this overload through the argument's namespace and uses it to print an anchor
// when an assertion fails, so it has to stay in this namespace.
void PrintTo(const CoreAvatarStyle::BadgeAnchor& anchor, std::ostream* out)
{
    *out << "BadgeAnchor(" << varnel::realText(anchor.alignX).toStdString() << ", "
         << varnel::realText(anchor.alignY).toStdString() << ", " << varnel::realText(anchor.x).toStdString() << ", "
         << varnel::realText(anchor.y).toStdString() << ")";
}

} // namespace varnel::vexa_core
