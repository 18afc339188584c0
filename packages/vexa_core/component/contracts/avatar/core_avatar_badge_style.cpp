/*
 * Expands the style definitions for the avatar badge's two fields, `size` and `borderWidth`.
 */
#include "vexa_core/component/contracts/avatar/core_avatar_badge_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE_WITHOUT_COPY(CoreAvatarBadgeStyle, VARNEL_CORE_AVATAR_BADGE_STYLE_FIELDS)

} // namespace varnel::vexa_core
