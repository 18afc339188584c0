#pragma once
// An avatar: a round or rounded tile showing initials, an icon or a child, at one of six sizes,
// optionally with a status badge. The tile resolves from its size row, then its shape row, then the
// caller's style.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/avatar/core_avatar_badge_placement.h"
#include "vexa_core/component/contracts/avatar/core_avatar_badge_style.h"
#include "vexa_core/component/contracts/avatar/core_avatar_shape.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/typography/core_text_style.h"

#include <map>

namespace varnel::vexa_core {

#define VARNEL_CORE_AVATAR_STYLE_FIELDS(X)                                                               \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(diameter, double, replace)                                                                         \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(badgePlacement, CoreAvatarBadgePlacement, replace)                                                 \
    X(fallbackTextStyle, CoreTextStyle, nested)                                                          \
    X(badgeStyle, CoreAvatarBadgeStyle, nested)                                                          \
    X(iconStyle, CoreIconStyle, nested)

struct CoreAvatarStyle {
    VARNEL_STYLE_RECORD(CoreAvatarStyle, VARNEL_CORE_AVATAR_STYLE_FIELDS)

    // Where a status badge goes: the point of the badge's own box that is placed (fractions, 0 being
    // left or top, 1 right or bottom) and the point on the avatar it is placed at, measured from the
    // avatar's top-left corner in the units of the diameter.
    struct BadgeAnchor {
        double alignX = 0;
        double alignY = 0;
        double x = 0;
        double y = 0;
        bool operator==(const BadgeAnchor&) const = default;
    };

    // Every size has a row: diameter, radius, initials role, icon size and badge.
    static const std::map<CoreComponentSize, CoreAvatarStyle>& defaultsBySize();
    static double diameterFor(CoreComponentSize size);
    static CoreTextStyle fallbackRoleFor(CoreComponentSize size);
    static CoreIconStyle childIconStyleFor(CoreComponentSize size);
    static CoreAvatarBadgeStyle badgeStyleFor(CoreComponentSize size);
    // A circle is fully round with its badge on the outline; a rounded tile keeps the size's radius
    // and puts its badge in the corner.
    static const CoreAvatarStyle& shapeDefaults(CoreAvatarShape shape);

    // `corner`: the badge's top-right corner `inset` inside the avatar's. `outline`: the badge's
    // centre on the circle of radius diameter/2 − inset round the centre, at 45° towards the top-right.
    static BadgeAnchor badgeAnchorFor(CoreAvatarBadgePlacement placement, double diameter, double inset);
};

void PrintTo(const CoreAvatarStyle::BadgeAnchor& anchor, std::ostream* out);

} // namespace varnel::vexa_core
