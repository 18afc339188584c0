/*
 * Resolves the key caps at the glass depth of the style's parent, passed on as null when it is no
 * QQuickItem.
 */
#include "vexa_kit/display/kbd_look.h"

#include "vexa_kit/theme/surface_depth.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

ResolvedKbd KbdStyle::resolve(const ThemeData& theme) const
{
    return resolveKbd(theme, SurfaceDepth::of(qobject_cast<QQuickItem*>(parent())), style_);
}

} // namespace varnel::vexa_kit
