#pragma once
// What an avatar tile draws: its scaled diameter, the outlined-container style of the tile, the icon
// size a child takes and the initials' text style; and the initials themselves.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/avatar/core_avatar_shape.h"
#include "vexa_core/component/contracts/avatar/core_avatar_style.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/size/core_component_size.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedAvatar {
    Q_GADGET
    Q_PROPERTY(double diameter MEMBER diameter)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)

public:
    double diameter = 0;
    vexa_core::CoreOutlinedContainerStyle containerStyle;
    // The icon theme's size for a child; its colour is inherited. Not scaled.
    double iconSize = 0;
    DisplayTextStyle textStyle;

    bool operator==(const ResolvedAvatar&) const = default;
};

ResolvedAvatar resolveAvatar(const ThemeData& theme, const std::optional<vexa_core::CoreAvatarStyle>& style,
                             vexa_core::CoreAvatarShape shape, vexa_core::CoreComponentSize size);

// The first two UTF-16 units of `name` ("?" without a name), untrimmed and in its own case. A cut
// that would leave half a surrogate pair in second place keeps the first unit only.
QString avatarInitials(const std::optional<QString>& name);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedAvatar)
